#pragma once

// One value of the registry file of earlier releases and the syntax of its data, as the
// registry-export format "REGEDIT4" writes it after the name:
//
//   "texto"                   plain string, with the escapes \\ and \"
//   dword:0000000a            double word, up to 8 hex digits
//   hex(1):41,00,00,00        plain string as UTF-16LE bytes
//   hex(2):25,00,48,00,00,00  expandable string as UTF-16LE bytes
//   hex(4):0a,00,00,00        double word as 4 little-endian bytes
//   hex:01,02 / hex(N):...    any other type

#include <QString>
#include <QStringView>

class ValorRegistro {
public:
    enum class Tipo { Texto, TextoExpansivel, DoubleWord, Outro, Danificado };

    // From the data written after "=" in the file: a damaged value, with its cause,
    // when they cannot be understood.
    static ValorRegistro DeDados(const QString& nome, const QString& dados);
    static ValorRegistro Danificado(const QString& nome, const QString& causa);

    const QString& Nome() const { return nome_; }
    Tipo TipoDoValor() const { return tipo_; }

    // The text of a plain or expandable string, cut at its first zero character.
    // Raises Erro for a value of another type or a damaged one.
    QString ComoTexto() const;
    // The number of a double word. Raises Erro for any other type or a damaged value.
    qint32 ComoInteiro() const;

private:
    ValorRegistro(const QString& nome, Tipo tipo) : nome_(nome), tipo_(tipo) {}
    [[noreturn]] void RecusaLeitura(const QString& esperado) const;

    QString nome_;
    Tipo tipo_;
    QString texto_;    // Texto and TextoExpansivel, uncut
    quint32 numero_ = 0;
    QString causa_;    // of the damage
};

// Reads a quoted registry string starting at linha[pos] (a double quote) and leaves pos
// after the closing quote. False, with the cause in Portuguese, when it is not one.
bool LeEntreAspas(QStringView linha, qsizetype& pos, QString& texto, QString& causa);
