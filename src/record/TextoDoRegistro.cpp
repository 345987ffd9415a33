#include "record/TextoDoRegistro.h"

Parametro TextoDoRegistro(const QString& texto) {
    QString saida = texto;
    for (QChar& c : saida)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    return ParamTexto(saida);
}

Parametro TextoOuNuloDoRegistro(const QString& texto) {
    return texto.isEmpty() ? ParamNulo(TipoCampo::Texto) : TextoDoRegistro(texto);
}
