#include "store/uPellarDB.h"

QString AjustaSQL(const QString& sql) { return sql; }

QString SQLData(TDateTime data) {
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(data, ano, mes, dia);
    return QString::asprintf("'%02d/%02d/%04d'", mes, dia, ano);
}

QString SQLHora(TDateTime hora) { return QLatin1Char('\'') + TimeToStr(hora) + QLatin1Char('\''); }

QString SQLLogico(bool valor) { return valor ? QStringLiteral("True") : QStringLiteral("False"); }

QString SQLInteiro(qint64 valor) { return QString::number(valor); }
