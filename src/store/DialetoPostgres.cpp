#include "store/Dialeto.h"

#include "store/LexicoSql.h"

// PostgreSQL reads the dates (DateStyle ISO, MDY), the booleans and the multi-ADD ALTER
// as the program writes them; only AUTOINC needs a name of its own.

namespace {

// A cheap look for the word before splitting the statement: most statements lack it.
bool PodeTerAutoinc(const QString& sql) {
    constexpr char16_t Palavra[] = u"AUTOINC";
    constexpr qsizetype Tamanho = 7;
    for (qsizetype i = 0; i + Tamanho <= sql.size(); ++i) {
        qsizetype j = 0;
        while (j < Tamanho && (sql[i + j].unicode() & ~0x20) == Palavra[j]) ++j;
        if (j == Tamanho) return true;
    }
    return false;
}

}  // namespace

QString TraduzParaPostgres(const QString& sql) {
    if (!PodeTerAutoinc(sql)) return sql;
    QString saida;
    saida.reserve(sql.size());
    for (const PecaSql& peca : SeparaPecas(sql))
        saida += PalavraIgual(peca, QLatin1StringView("AUTOINC")) ? QStringView(u"SERIAL") : peca.texto;
    return saida;
}
