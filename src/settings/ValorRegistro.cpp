#include "ValorRegistro.h"

#include "Erro.h"

#include <QByteArray>
#include <QList>

namespace {

constexpr uint TipoTexto = 1;           // REG_SZ
constexpr uint TipoTextoExpansivel = 2; // REG_EXPAND_SZ
constexpr uint TipoDoubleWord = 4;      // REG_DWORD
constexpr uint TipoBinario = 3;         // REG_BINARY, written as plain "hex:"

bool DigitosHex(QStringView texto, qsizetype maximo) {
    if (texto.isEmpty() || texto.size() > maximo) return false;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'))) return false;
    }
    return true;
}

uint NumeroHex(QStringView texto) { return texto.toUInt(nullptr, 16); }

// "41,00,42,00" into its bytes; an empty list is no bytes.
bool LeBytes(QStringView lista, QByteArray& bytes, QString& causa) {
    bytes.clear();
    if (lista.trimmed().isEmpty()) return true;
    for (QStringView parte : lista.split(QLatin1Char(','))) {
        parte = parte.trimmed();
        if (!DigitosHex(parte, 2)) {
            causa = parte.isEmpty() ? QStringLiteral("lista de bytes incompleta")
                                    : QStringLiteral("byte hexadecimal inválido \"%1\"").arg(parte.left(10));
            return false;
        }
        bytes.append(static_cast<char>(NumeroHex(parte)));
    }
    return true;
}

QString TextoUtf16LE(const QByteArray& bytes) {
    QString texto(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i)
        texto[i] = QChar(static_cast<char16_t>(static_cast<uchar>(bytes[2 * i]) |
                                               static_cast<uchar>(bytes[2 * i + 1]) << 8));
    return texto;
}

QString DescricaoDoTipo(ValorRegistro::Tipo tipo) {
    switch (tipo) {
    case ValorRegistro::Tipo::Texto: return QStringLiteral("texto");
    case ValorRegistro::Tipo::TextoExpansivel: return QStringLiteral("texto expansível");
    case ValorRegistro::Tipo::DoubleWord: return QStringLiteral("número (dword)");
    default: return QStringLiteral("dado binário ou de outro tipo");
    }
}

}  // namespace

bool LeEntreAspas(QStringView linha, qsizetype& pos, QString& texto, QString& causa) {
    if (pos >= linha.size() || linha[pos] != QLatin1Char('"')) {
        causa = QStringLiteral("falta a aspa de abertura");
        return false;
    }
    QString lido;
    for (qsizetype i = pos + 1; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (c == QLatin1Char('"')) {
            texto = lido;
            pos = i + 1;
            return true;
        }
        if (c != QLatin1Char('\\')) {
            lido += c;
            continue;
        }
        if (++i == linha.size()) break;
        if (linha[i] != QLatin1Char('\\') && linha[i] != QLatin1Char('"')) {
            causa = QStringLiteral("sequência de escape inválida \"\\%1\"").arg(linha[i]);
            return false;
        }
        lido += linha[i];
    }
    causa = QStringLiteral("falta a aspa de fechamento (linha truncada)");
    return false;
}

ValorRegistro ValorRegistro::Danificado(const QString& nome, const QString& causa) {
    ValorRegistro valor(nome, Tipo::Danificado);
    valor.causa_ = causa;
    return valor;
}

ValorRegistro ValorRegistro::DeDados(const QString& nome, const QString& dados) {
    const QString d = dados.trimmed();
    if (d.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        QString texto, causa;
        if (!LeEntreAspas(d, pos, texto, causa)) return Danificado(nome, causa);
        if (pos != d.size()) return Danificado(nome, QStringLiteral("há texto depois da aspa de fechamento"));
        ValorRegistro valor(nome, Tipo::Texto);
        valor.texto_ = texto;
        return valor;
    }
    if (d.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QStringView numero = QStringView(d).mid(6).trimmed();
        if (!DigitosHex(numero, 8))
            return Danificado(nome, QStringLiteral("número dword inválido: esperados de 1 a 8 dígitos hexadecimais"));
        ValorRegistro valor(nome, Tipo::DoubleWord);
        valor.numero_ = NumeroHex(numero);
        return valor;
    }
    if (!d.startsWith(QLatin1String("hex"), Qt::CaseInsensitive))
        return Danificado(nome, QStringLiteral("dados em formato desconhecido"));

    qsizetype pos = 3;
    uint tipo = TipoBinario;
    if (pos < d.size() && d[pos] == QLatin1Char('(')) {
        const qsizetype fecha = d.indexOf(QLatin1Char(')'), pos);
        const QStringView numero = fecha < 0 ? QStringView() : QStringView(d).mid(pos + 1, fecha - pos - 1);
        if (!DigitosHex(numero, 8)) return Danificado(nome, QStringLiteral("tipo hexadecimal inválido"));
        tipo = NumeroHex(numero);
        pos = fecha + 1;
    }
    if (pos >= d.size() || d[pos] != QLatin1Char(':'))
        return Danificado(nome, QStringLiteral("falta \":\" depois do tipo hexadecimal"));
    QByteArray bytes;
    QString causa;
    if (!LeBytes(QStringView(d).mid(pos + 1), bytes, causa)) return Danificado(nome, causa);

    ValorRegistro valor(nome, Tipo::Outro);
    if (tipo == TipoTexto || tipo == TipoTextoExpansivel) {
        if (bytes.size() % 2 != 0)
            return Danificado(nome, QStringLiteral("texto UTF-16 com número ímpar de bytes"));
        valor.tipo_ = tipo == TipoTexto ? Tipo::Texto : Tipo::TextoExpansivel;
        valor.texto_ = TextoUtf16LE(bytes);
    } else if (tipo == TipoDoubleWord) {
        if (bytes.size() != 4)
            return Danificado(nome, QStringLiteral("número dword com %1 bytes em vez de 4").arg(bytes.size()));
        valor.tipo_ = Tipo::DoubleWord;
        for (int i = 3; i >= 0; --i) valor.numero_ = valor.numero_ << 8 | static_cast<uchar>(bytes[i]);
    }
    return valor;
}

QString ValorRegistro::ComoTexto() const {
    if (tipo_ != Tipo::Texto && tipo_ != Tipo::TextoExpansivel) RecusaLeitura(QStringLiteral("texto"));
    const qsizetype zero = texto_.indexOf(QChar(0));
    return zero < 0 ? texto_ : texto_.left(zero);
}

qint32 ValorRegistro::ComoInteiro() const {
    if (tipo_ != Tipo::DoubleWord) RecusaLeitura(DescricaoDoTipo(Tipo::DoubleWord));
    return static_cast<qint32>(numero_);
}

void ValorRegistro::RecusaLeitura(const QString& esperado) const {
    if (tipo_ == Tipo::Danificado)
        throw Erro(QStringLiteral("O valor '%1' está danificado no arquivo de registro: %2").arg(nome_, causa_));
    throw Erro(QStringLiteral("Tipo de dado inválido para '%1': esperado %2, encontrado %3")
                   .arg(nome_, esperado, DescricaoDoTipo(tipo_)));
}
