#include "store/uAtualizaSQL.h"

#include "settings/uUtil.h"
#include "store/uPellarDB.h"

#include <QPair>

namespace {

// The weekday groups of PONTOCONF run from Monday to Sunday.
const QStringList DiasDoLayout = {QStringLiteral("SEGUNDA"), QStringLiteral("TERCA"),  QStringLiteral("QUARTA"),
                                  QStringLiteral("QUINTA"),  QStringLiteral("SEXTA"),  QStringLiteral("SABADO"),
                                  QStringLiteral("DOMINGO")};

using Coluna = QPair<QString, QString>;  // name, type

QList<Coluna> LayoutPontoConf() {
    QList<Coluna> colunas = {{QStringLiteral("TURNO"), QStringLiteral("AUTOINC")}};
    for (const QString& dia : DiasDoLayout) {
        colunas.append({dia, QStringLiteral("BOOLEAN")});
        for (int k = 1; k <= 4; ++k) colunas.append({QStringLiteral("HORA%1_%2").arg(k).arg(dia), QStringLiteral("TIME")});
        colunas.append({QStringLiteral("TOTAL_") + dia, QStringLiteral("TIME")});
    }
    colunas.append({QStringLiteral("TOLERA_ACIMA"), QStringLiteral("TIME")});
    colunas.append({QStringLiteral("TOLERA_ABAIXO"), QStringLiteral("TIME")});
    colunas.append({QStringLiteral("FERIADOS"), QStringLiteral("BOOLEAN")});
    return colunas;
}

// A value read as text, as the insert writes it: booleans bare, times quoted.
QString ValorInserido(const QString& coluna, const QString& texto) {
    return ColunaLogicaPontoConf(coluna) ? texto : QLatin1Char('\'') + texto + QLatin1Char('\'');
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
    for (int dia = 0; dia < 7; ++dia) atribuicoes << NomeDiaPontoConf(dia) + QStringLiteral(" = ") + SQLLogico(diasUteis[dia]);
    return QStringLiteral("UPDATE PONTOCONF SET ") + atribuicoes.join(QStringLiteral(", "));
}

}  // namespace

QString NomeDiaPontoConf(int diaSemana) { return DiasDoLayout[(diaSemana + 6) % 7]; }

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
    for (int dia = 0; dia < 7; ++dia) dias[dia] = totais[dia].value_or(0) != 0;
    return dias;
}

QString SQLMarcaDiasUteisDosTotais(const TotaisDoTurno& totais) {
    QStringList condicoes;
    for (int dia = 0; dia < 7; ++dia) {
        const QString coluna = QStringLiteral("TOTAL_") + NomeDiaPontoConf(dia);
        condicoes << coluna + (totais[dia] ? QStringLiteral(" = ") + SQLHora(*totais[dia]) : QStringLiteral(" IS NULL"));
    }
    return AtribuiDiasUteis(DiasUteisDosTotais(totais)) + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
}

QString SQLCriaPontoConf() {
    QStringList colunas;
    for (const auto& [nome, tipo] : LayoutPontoConf()) colunas << nome + QLatin1Char(' ') + tipo;
    return QStringLiteral("CREATE TABLE PONTOCONF(") + colunas.join(QLatin1Char(',')) + QStringLiteral(",PRIMARY KEY(TURNO))");
}

QStringList ColunasCopiadasPontoConf() {
    QStringList colunas;
    for (const auto& coluna : LayoutPontoConf().mid(1)) colunas << coluna.first;
    return colunas;
}

bool ColunaLogicaPontoConf(const QString& coluna) {
    return coluna == QLatin1String("FERIADOS") || DiasDoLayout.contains(coluna);
}

QString SQLInserePontoConf(const QStringList& textos) {
    const QStringList colunas = ColunasCopiadasPontoConf();
    QStringList valores;
    for (int i = 0; i < colunas.size(); ++i) valores << ValorInserido(colunas[i], textos.value(i));
    return NormalizaValores(QStringLiteral("INSERT INTO PONTOCONF(") + colunas.join(QStringLiteral(", ")) +
                            QStringLiteral(") VALUES (") + valores.join(QLatin1Char(',')) + QLatin1Char(')'));
}
