#include "store/uAtualizaSQL.h"

#include "settings/uUtil.h"
#include "data/TabelasVesk.h"
#include "store/uPellarDB.h"

#include <QPair>

namespace {

// The columns that the rebuild carries over: all of the current layout after TURNO.
QList<ColunaPontoconf> Copiadas() { return DescricaoPontoconf(LayoutVesk::Atual()).mid(1); }

// A value read as text, as the insert writes it: booleans bare, times quoted.
QString ValorInserido(const ColunaPontoconf& coluna, const QString& texto) {
    return coluna.logica() ? texto : QLatin1Char('\'') + texto + QLatin1Char('\'');
}

// Empty booleans (at the start, in the middle, at the end) and empty times become NULL,
// and the Portuguese boolean words the engine's own words.
QString NormalizaValores(QString sql) {
    static const QList<QPair<QString, QString>> trocas = {
        {QStringLiteral("(,"), QStringLiteral("(NULL,")},   {QStringLiteral(",,"), QStringLiteral(",NULL,")},
        {QStringLiteral(",)"), QStringLiteral(",NULL)")},   {QStringLiteral("''"), QStringLiteral("NULL")},
        {QStringLiteral(",,"), QStringLiteral(",NULL,")},   {QStringLiteral("VERDADEIRO"), QStringLiteral("TRUE")},
        {QStringLiteral("FALSO"), QStringLiteral("FALSE")},
    };
    for (const auto& [padrao, novo] : trocas) sql = SubstituiTexto(padrao, novo, sql);
    return sql;
}

// "UPDATE PONTOCONF SET DOMINGO = False, SEGUNDA = True, ..." in the statement's order,
// Sunday first.
QString AtribuiDiasUteis(const std::array<bool, 7>& diasUteis) {
    QStringList atribuicoes;
    for (int dia = 0; dia < 7; ++dia) atribuicoes << DiaColuna(dia) + QStringLiteral(" = ") + SQLLogico(diasUteis[dia]);
    return QStringLiteral("UPDATE PONTOCONF SET ") + atribuicoes.join(QStringLiteral(", "));
}

}  // namespace

// The text the station has always sent, spacing and all: the flag columns of
// DescricaoPontoconf, in column order.
QString SQLAdicionaDiasUteis() {
    return QStringLiteral(
        "ALTER TABLE PONTOCONF ADD SEGUNDA BOOLEAN, ADD TERCA BOOLEAN,ADD QUARTA BOOLEAN, ADD QUINTA BOOLEAN, "
        "ADD SEXTA BOOLEAN,ADD SABADO BOOLEAN, ADD DOMINGO BOOLEAN, ADD FERIADOS BOOLEAN");
}

QString SQLMarcaDiasUteis(const std::array<bool, 7>& diasUteis) {
    return AtribuiDiasUteis(diasUteis) + QStringLiteral(", FERIADOS = TRUE");
}

std::array<bool, 7> DiasUteisDosTotais(const TotaisDoTurno& totais) {
    std::array<bool, 7> dias{};
    for (int dia = 0; dia < 7; ++dia) dias[dia] = DiaUtilPeloTotal(totais[dia]);
    return dias;
}

QString SQLMarcaDiasUteisDosTotais(const TotaisDoTurno& totais) {
    QStringList condicoes;
    for (int dia = 0; dia < 7; ++dia) {
        const QString coluna = ColunaPontoconf{ColunaPontoconf::Papel::Total, dia}.nome();
        condicoes << coluna + (totais[dia] ? QStringLiteral(" = ") + SQLHora(*totais[dia]) : QStringLiteral(" IS NULL"));
    }
    return AtribuiDiasUteis(DiasUteisDosTotais(totais)) + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
}

QString SQLCriaPontoConf() { return CriacaoPontoconf(LayoutVesk::Atual()); }

QStringList ColunasCopiadasPontoConf() {
    QStringList colunas;
    for (const ColunaPontoconf& coluna : Copiadas()) colunas << coluna.nome();
    return colunas;
}

QString SQLInserePontoConf(const QStringList& textos) {
    const QList<ColunaPontoconf> colunas = Copiadas();
    QStringList nomes, valores;
    for (int i = 0; i < colunas.size(); ++i) {
        nomes << colunas[i].nome();
        valores << ValorInserido(colunas[i], textos.value(i));
    }
    return NormalizaValores(QStringLiteral("INSERT INTO PONTOCONF(") + nomes.join(QStringLiteral(", ")) +
                            QStringLiteral(") VALUES (") + valores.join(QLatin1Char(',')) + QLatin1Char(')'));
}
