#include "store/uAtualiza.h"

#include "attendance/DiarioPonto.h"
#include "attendance/uPontos.h"
#include "store/uAtualizaComandos.h"
#include "store/uAtualizaSQL.h"
#include "users/uUsuario.h"

namespace {

// A weekday is a working day of the first shift when its scheduled total is not zero;
// an empty table gives no working day.
std::array<bool, 7> DiasUteisDoPrimeiroTurno(TXTable& tabela) {
    std::array<bool, 7> dias{};
    tabela.TableName = QStringLiteral("PONTOCONF");
    tabela.Open();
    if (!tabela.IsEmpty())
        for (int dia = 0; dia < 7; ++dia)
            dias[dia] = tabela.FieldByName(QStringLiteral("TOTAL_") + NomeDiaPontoConf(dia)).AsDateTime() != 0;
    tabela.Close();
    return dias;
}

void AdicionaDiasUteis(TXQuery& consulta, TXTable& tabela) {
    ExecutaComando(consulta, SQLAdicionaDiasUteis());
    ExecutaComando(consulta, SQLMarcaDiasUteis(DiasUteisDoPrimeiroTurno(tabela)));
}

void AdicionaTurnoPontos(TXQuery& consulta) {
    ExecutaComando(consulta, SQLAdicionaTurnoPontos);
    ExecutaComando(consulta, SQLTurnoUmPontos);
}

// The inserts that carry every old row over, in the old order: the first becomes
// shift 1, the next ones 2, 3 ...
QStringList InsercoesDosTurnosAntigos(TXQuery& antigos) {
    const QStringList colunas = ColunasCopiadasPontoConf();
    QStringList insercoes;
    for (; !antigos.Eof(); antigos.Next()) {
        QStringList textos;
        for (const QString& coluna : colunas) textos << antigos.FieldByName(coluna).AsString();
        insercoes << SQLInserePontoConf(textos);
    }
    return insercoes;
}

// The old rows are read whole before the drop; drop, create and inserts are one
// transaction, so no schedule can be lost between them.
void RecriaPontoConf(TXQuery& antigos, TXQuery& consulta) {
    AbreComando(antigos, SQLSelecionaPontoConf);
    const QStringList insercoes = InsercoesDosTurnosAntigos(antigos);
    antigos.Close();
    ExecutaComando(consulta, SQLApagaPontoConf);
    ExecutaComando(consulta, SQLCriaPontoConf());
    for (const QString& insercao : insercoes) ExecutaComando(consulta, insercao);
}

void AdicionaTurnoUsuarios(TXQuery& consulta) {
    ExecutaComando(consulta, SQLAdicionaTurnoUsuarios);
    ExecutaComando(consulta, SQLTurnoUmUsuarios);
}

}  // namespace

void IniciaPontos() {
    CarregaFeriados();
    AtualizaBaseDados();
    GaranteDiario();
    CarregaTurnos();
}

void IniciaUsuarios() {
    AtualizaUsuarios();
    CarregaUsuarios();
}

// The new punch column alone does not call for the completion box.
void AtualizaBaseDados() {
    TXQuery q1;
    TXQuery q2;
    TXTable tabela;
    ExecutaComAvisoDeConclusao([&](bool& concluida) {
        if (ExecutaPassoAtualizacao(q1, SondaDiasUteis, [&] { AdicionaDiasUteis(q1, tabela); })) concluida = true;
        ExecutaPassoAtualizacao(q1, SondaTurnoPontos, [&] { AdicionaTurnoPontos(q1); });
        if (ExecutaPassoAtualizacao(q1, SondaTurnoPontoConf, [&] { RecriaPontoConf(q1, q2); })) concluida = true;
    });
}

void AtualizaUsuarios() {
    TXQuery consulta;
    ExecutaComAvisoDeConclusao([&](bool& concluida) {
        concluida = ExecutaPassoAtualizacao(consulta, SondaTurnoUsuarios, [&] { AdicionaTurnoUsuarios(consulta); });
    });
}
