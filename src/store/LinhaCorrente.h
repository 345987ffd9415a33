#pragma once

// The row a read is on, its columns read by position straight from the engine's own
// buffers: texts as the engine's UTF-8 bytes, numbers as numbers, no value copied. It is
// valid only while it is handed over. Readings of a NULL (and, as numbers, of an empty text): 0, false, the empty text. A
// value that does not read as the kind asked raises ErroBanco naming the value and the
// column, as Linha does.

#include <QByteArrayView>
#include <QDate>
#include <QString>

class LinhaCorrente {
public:
    bool Nulo(int coluna) const { return Forma(coluna) == FormaValor::Nulo; }
    qint64 Inteiro(int coluna) const;
    bool Logico(int coluna) const;
    // ISO dates and date-times, Brazilian short dates, and numbers of days since 30
    // December 1899, as Linha reads them; NULL and the empty text read as no date.
    QDate Data(int coluna) const;
    // The value as the engine writes it in text (a number in decimal digits); empty for NULL.
    QByteArrayView Texto(int coluna) const { return TextoDoMotor(coluna); }

protected:
    enum class FormaValor { Nulo, Inteiro, Real, Logico, Texto };

    LinhaCorrente() = default;
    ~LinhaCorrente() = default;
    LinhaCorrente(const LinhaCorrente&) = delete;
    LinhaCorrente& operator=(const LinhaCorrente&) = delete;

    virtual FormaValor Forma(int coluna) const = 0;
    virtual qint64 InteiroDoMotor(int coluna) const = 0;  // of the Inteiro and Logico forms
    virtual double RealDoMotor(int coluna) const = 0;
    virtual QByteArrayView TextoDoMotor(int coluna) const = 0;
    virtual QString NomeDaColuna(int coluna) const = 0;

private:
    [[noreturn]] void Recusa(int coluna, const QString& oque) const;
};
