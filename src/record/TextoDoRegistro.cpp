#include "record/TextoDoRegistro.h"

#include <algorithm>

QString TextoGravado(const QString& texto) {
    const auto controle = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; };
    if (std::none_of(texto.cbegin(), texto.cend(), controle)) return texto;  // as almost every text: no copy
    QString saida = texto;
    std::replace_if(saida.begin(), saida.end(), controle, QChar(u' '));
    return saida;
}

Parametro TextoDoRegistro(const QString& texto) { return ParamTexto(TextoGravado(texto)); }

Parametro TextoOuNuloDoRegistro(const QString& texto) {
    return texto.isEmpty() ? ParamNulo(TipoCampo::Texto) : TextoDoRegistro(texto);
}
