#include "store/uPellarDB.h"

QString AjustaSQL(const QString& sql) { return sql; }

namespace {

// The literal '<a><s><b><s><c>' with two-digit a and b and c of `digitosC` digits: written
// by hand, as every statement of a punch carries several of them.
QString Literal(int a, int b, int c, int digitosC, char separador) {
    char texto[16];
    char* p = texto;
    const auto digitos = [&p](int valor, int quantos) {
        for (int i = quantos - 1; i >= 0; --i, valor /= 10) p[i] = static_cast<char>('0' + valor % 10);
        p += quantos;
    };
    *p++ = '\'';
    digitos(a, 2);
    *p++ = separador;
    digitos(b, 2);
    *p++ = separador;
    digitos(c, digitosC);
    *p++ = '\'';
    return QString::fromLatin1(texto, p - texto);
}

}  // namespace

QString SQLData(TDateTime data) {
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(data, ano, mes, dia);
    if (ano < 1 || ano > 9999) return QString::asprintf("'%02d/%02d/%04d'", mes, dia, ano);
    return Literal(mes, dia, ano, 4, '/');
}

QString SQLHora(TDateTime hora) {
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(hora, h, m, s, ms);
    return Literal(h, m, s, 2, ':');
}

QString SQLLogico(bool valor) { return valor ? QStringLiteral("True") : QStringLiteral("False"); }

QString SQLInteiro(qint64 valor) { return QString::number(valor); }
