#include "record/TextoDoRegistro.h"

QString TextoGravado(const QString& texto) {
    QString saida = texto;
    for (QChar& c : saida)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    return saida;
}

Parametro TextoDoRegistro(const QString& texto) { return ParamTexto(TextoGravado(texto)); }

Parametro TextoOuNuloDoRegistro(const QString& texto) {
    return texto.isEmpty() ? ParamNulo(TipoCampo::Texto) : TextoDoRegistro(texto);
}
