#include "data/RepositorioTurnos.h"

#include "settings/Erro.h"
#include "store/Conexao.h"
#include "store/Insercao.h"
#include "store/Linha.h"

namespace {

using Papel = ColunaPontoconf::Papel;

// The columns in the order they are read (which matters only when a value is unreadable:
// what came before it stays read): for each weekday, Sunday first, HORA1..HORA4, TOTAL and
// the working-day flag; then the tolerances, FERIADOS and TURNO.
QList<ColunaPontoconf> ColunasLidas(const LayoutVesk& layout) {
    QList<ColunaPontoconf> lidas;
    for (int w = 0; w < 7; ++w) {
        for (int k = 0; k < 4; ++k) lidas.append({Papel::Hora, w, k});
        lidas.append({Papel::Total, w});
        if (layout.pontoconfComDiasUteis) lidas.append({Papel::DiaUtil, w});
    }
    lidas.append({Papel::ToleraAcima});
    lidas.append({Papel::ToleraAbaixo});
    if (layout.pontoconfComDiasUteis) lidas.append({Papel::Feriados});
    if (layout.pontoconfComTurno) lidas.append({Papel::Turno});
    return lidas;
}

QString Selecao(const QList<ColunaPontoconf>& colunas, const LayoutVesk& layout) {
    QStringList nomes;
    for (const ColunaPontoconf& coluna : colunas) nomes << coluna.nome();
    return QStringLiteral("SELECT %1 FROM PONTOCONF%2")
        .arg(nomes.join(QStringLiteral(", ")), layout.pontoconfComTurno ? QStringLiteral(" ORDER BY TURNO") : QString());
}

void LeColuna(const Linha& linha, int c, const ColunaPontoconf& coluna, TPontoConf& turno) {
    switch (coluna.papel) {
    case Papel::Hora: turno.Dias[coluna.dia].horas[coluna.hora] = linha.Hora(c); break;
    case Papel::Total: turno.Dias[coluna.dia].total = linha.Hora(c); break;
    case Papel::DiaUtil: turno.Dias[coluna.dia].util = linha.Logico(c); break;
    case Papel::ToleraAcima: turno.ToleraAcima = linha.Hora(c); break;
    case Papel::ToleraAbaixo: turno.ToleraAbaixo = linha.Hora(c); break;
    case Papel::Feriados:
        turno.Feriados = linha.Nulo(c) ? std::nullopt : std::optional<bool>(linha.Logico(c));
        break;
    case Papel::Turno: turno.Turno = static_cast<int>(linha.Inteiro(c)); break;
    }
}

Parametro ValorDaColuna(const TPontoConf& turno, const ColunaPontoconf& coluna) {
    auto hora = [](const std::optional<qint64>& valor) { return ParamOuNulo(valor, ParamHora, TipoCampo::Hora); };
    switch (coluna.papel) {
    case Papel::DiaUtil: return ParamLogico(turno.Dias[coluna.dia].util);
    case Papel::Hora: return hora(turno.Dias[coluna.dia].horas[coluna.hora]);
    case Papel::Total: return hora(turno.Dias[coluna.dia].total);
    case Papel::ToleraAcima: return hora(turno.ToleraAcima);
    case Papel::ToleraAbaixo: return hora(turno.ToleraAbaixo);
    case Papel::Feriados: return ParamOuNulo(turno.Feriados, ParamLogico, TipoCampo::Logico);
    case Papel::Turno: break;
    }
    return ParamNulo(TipoCampo::Inteiro);
}

// The columns written, less TURNO (the table numbers its rows itself), and their values.
void ColunasGravadas(const TPontoConf& turno, const LayoutVesk& layout, QStringList& nomes, Parametros& valores) {
    for (const ColunaPontoconf& coluna : DescricaoPontoconf(layout)) {
        if (coluna.papel == Papel::Turno) continue;
        nomes << coluna.nome();
        valores.push_back(ValorDaColuna(turno, coluna));
    }
}

}  // namespace

void RepositorioTurnos::Le(const std::function<TPontoConf&(int turno)>& destino) const {
    const QList<ColunaPontoconf> colunas = ColunasLidas(layout_);
    const auto resultado = conexao_.Consulta(Selecao(colunas, layout_));
    for (int l = 0; l < resultado->linhas; ++l) {
        const Linha linha(*resultado, l);
        const int numero = layout_.pontoconfComTurno ? static_cast<int>(linha.Inteiro(static_cast<int>(colunas.size()) - 1))
                                                     : l + 1;
        TPontoConf& turno = destino(numero);
        for (int c = 0; c < colunas.size(); ++c) LeColuna(linha, c, colunas[c], turno);
        turno.Turno = numero;
        // A layout without working-day flags: the station takes them from the totals.
        if (!layout_.pontoconfComDiasUteis)
            for (DiaDoTurno& dia : turno.Dias) dia.util = DiaUtilPeloTotal(dia.total);
    }
}

std::vector<TPontoConf> RepositorioTurnos::LeTodos() const {
    std::vector<TPontoConf> turnos;
    Le([&turnos](int) -> TPontoConf& { return turnos.emplace_back(); });
    return turnos;
}

int RepositorioTurnos::Insere(const TPontoConf& turno) const {
    QStringList nomes;
    Parametros valores;
    ColunasGravadas(turno, layout_, nomes, valores);
    conexao_.Executa(ComandoInsert(QStringLiteral("PONTOCONF"), nomes), valores);
    const auto numero = conexao_.Consulta(layout_.pontoconfComTurno ? QStringLiteral("SELECT MAX(TURNO) FROM PONTOCONF")
                                                                     : QStringLiteral("SELECT COUNT(*) FROM PONTOCONF"));
    return static_cast<int>(Linha(*numero, 0).Inteiro(0));
}

void RepositorioTurnos::Atualiza(const TPontoConf& turno) const {
    if (!layout_.pontoconfComTurno)
        throw Erro(QStringLiteral("A tabela PONTOCONF tem o layout antigo, sem TURNO: seus turnos não têm número "
                                  "e não podem ser alterados um a um."));
    QStringList nomes;
    Parametros valores;
    ColunasGravadas(turno, layout_, nomes, valores);
    QStringList atribuicoes;
    for (qsizetype i = 0; i < nomes.size(); ++i) atribuicoes << QStringLiteral("%1 = $%2").arg(nomes[i]).arg(i + 1);
    valores.push_back(ParamInteiro(turno.Turno));
    const QString comando = QStringLiteral("UPDATE PONTOCONF SET %1 WHERE TURNO = $%2")
                                .arg(atribuicoes.join(QStringLiteral(", ")))
                                .arg(valores.size());
    if (conexao_.Executa(comando, valores) == 0)
        throw Erro(QStringLiteral("Não existe o turno %1: nada foi alterado.").arg(turno.Turno));
}

bool RepositorioTurnos::Existe(int turno) const {
    const auto resultado = conexao_.Consulta(QStringLiteral("SELECT COUNT(*) FROM PONTOCONF WHERE TURNO = $1"),
                                             {ParamInteiro(turno)});
    return Linha(*resultado, 0).Inteiro(0) > 0;
}

void RepositorioTurnos::Remove(int turno) const {
    conexao_.Executa(QStringLiteral("DELETE FROM PONTOCONF WHERE TURNO = $1"), {ParamInteiro(turno)});
}
