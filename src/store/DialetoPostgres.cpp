#include "store/Dialeto.h"

#include "store/LexicoSql.h"

// PostgreSQL reads the dates (DateStyle ISO, MDY), the booleans and the multi-ADD ALTER
// as the program writes them; only AUTOINC needs a name of its own.

QString TraduzParaPostgres(const QString& sql) {
    if (!sql.contains(QLatin1StringView("AUTOINC"), Qt::CaseInsensitive)) return sql;
    QString saida;
    saida.reserve(sql.size());
    for (const PecaSql& peca : SeparaPecas(sql))
        saida += PalavraIgual(peca, QLatin1StringView("AUTOINC")) ? QStringView(u"SERIAL") : peca.texto;
    return saida;
}
