#include "store/uAtualiza.h"

#include "record/TabelasDoRegistro.h"
#include "attendance/uPontos.h"
#include "data/TabelasVesk.h"
#include "store/uAtualizaComandos.h"
#include "store/uAtualizaSQL.h"
#include "users/uUsuario.h"

namespace {

// The scheduled totals of every old shift, in the table's order.
QList<TotaisDoTurno> TotaisDosTurnos(TXTable& tabela) {
    QList<TotaisDoTurno> turnos;
    tabela.TableName = QStringLiteral("PONTOCONF");
    tabela.Open();
    for (; !tabela.IsEmpty() && !tabela.Eof(); tabela.Next()) {
        TotaisDoTurno totais;
        for (int dia = 0; dia < 7; ++dia) {
            const TField total = tabela.FieldByName(ColunaPontoconf{ColunaPontoconf::Papel::Total, dia}.nome());
            if (!total.IsNull()) totais[dia] = total.AsDateTime();
        }
        turnos << totais;
    }
    tabela.Close();
    return turnos;
}

// Every row gets the first shift's flags (none for an empty table) and FERIADOS; then each
// shift that works on other weekdays gets its own flags, from its own totals.
void AdicionaDiasUteis(TXQuery& consulta, TXTable& tabela) {
    ExecutaComando(consulta, SQLAdicionaDiasUteis());
    const QList<TotaisDoTurno> turnos = TotaisDosTurnos(tabela);
    const std::array<bool, 7> primeiro = turnos.isEmpty() ? std::array<bool, 7>{} : DiasUteisDosTotais(turnos.first());
    ExecutaComando(consulta, SQLMarcaDiasUteis(primeiro));
    QStringList proprias;
    for (const TotaisDoTurno& totais : turnos) {
        if (DiasUteisDosTotais(totais) == primeiro) continue;
        const QString sql = SQLMarcaDiasUteisDosTotais(totais);
        if (!proprias.contains(sql)) proprias << sql;  // shifts of equal totals: one statement
    }
    for (const QString& sql : proprias) ExecutaComando(consulta, sql);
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
