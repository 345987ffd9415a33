#pragma once

// Fixed-width decimal fields written straight into a buffer: the dates and times of the
// statements and of the legal record, many per punch, without a formatter's cost.

// Writes valor (not negative) as exactly largura digits, zero-filled on the left; answers
// the position after them.
inline char* EscreveDigitos(char* destino, long long valor, int largura) {
    for (int i = largura - 1; i >= 0; --i) {
        destino[i] = static_cast<char>('0' + valor % 10);
        valor /= 10;
    }
    return destino + largura;
}
