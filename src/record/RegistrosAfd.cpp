#include "record/RegistrosAfd.h"

#include "settings/Digitos.h"

#include <QCryptographicHash>

namespace Afd {

const char* const LinhaAssinatura = "ASSINATURA_DIGITAL_EM_ARQUIVO_P7S";

namespace {

// The digits 0-9 only, right-aligned and zero-filled; an empty value fills with blanks (an
// optional number that does not exist). The server's chain (EsquemaEstacao) writes it the same.
QByteArray Numero(const QString& texto, int largura) {
    QByteArray digitos;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') digitos += static_cast<char>(c.unicode());
    if (digitos.isEmpty()) return QByteArray(largura, ' ');
    if (digitos.size() > largura) digitos = digitos.right(largura);
    return QByteArray(largura - digitos.size(), '0') + digitos;
}

QByteArray Numero(qint64 valor, int largura) { return Numero(QString::number(valor), largura); }

// Left-aligned, blank-filled, cut at the width; characters outside ISO-8859-1 (each half
// of a pair beyond the 16-bit range) and control characters become "?" and blanks. The
// server's chain (EsquemaEstacao) writes every field of a punch as these functions do.
QByteArray Alfa(const QString& texto, int largura) {
    QByteArray saida;
    saida.reserve(largura);
    for (QChar c : texto) {
        if (saida.size() == largura) break;
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0)) saida += ' ';
        else if (u > 0xFF) saida += '?';
        else saida += static_cast<char>(u);
    }
    return saida + QByteArray(largura - saida.size(), ' ');
}

// A date-time field: always 24 characters, to the minute (its seconds written "00").
QByteArray CampoDataHora(const QString& texto) {
    QByteArray campo = Alfa(texto, 24);
    if (texto.size() == 24) campo.replace(17, 2, "00");
    return campo;
}

QByteArray ComCrc(QByteArray corpo) { return corpo + TextoCrc(corpo); }

}  // namespace

quint16 Crc16Kermit(QByteArrayView dados) {
    quint16 crc = 0;
    for (const char byte : dados) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<quint16>((crc >> 1) ^ 0x8408) : static_cast<quint16>(crc >> 1);
    }
    return crc;
}

QByteArray TextoCrc(QByteArrayView dados) {
    return QByteArray::number(Crc16Kermit(dados), 16).toUpper().rightJustified(4, '0');
}

// Written digit by digit: a punch formats two of these, and the locale's formatter cost
// more than the rest of the journal row.
QString DataHora(const QDateTime& momento) {
    const QDate data = momento.date();
    const QTime hora = momento.time();
    const int deslocamento = momento.offsetFromUtc() / 60;
    char texto[24] = {0, 0, 0, 0, '-', 0, 0, '-', 0, 0, 'T', 0, 0, ':', 0, 0, ':', 0, 0, deslocamento < 0 ? '-' : '+'};
    EscreveDigitos(texto, data.year(), 4);
    EscreveDigitos(texto + 5, data.month(), 2);
    EscreveDigitos(texto + 8, data.day(), 2);
    EscreveDigitos(texto + 11, hora.hour(), 2);
    EscreveDigitos(texto + 14, hora.minute(), 2);
    EscreveDigitos(texto + 17, hora.second(), 2);
    EscreveDigitos(texto + 20, std::abs(deslocamento) / 60, 2);
    EscreveDigitos(texto + 22, std::abs(deslocamento) % 60, 2);
    return QString::fromLatin1(texto, sizeof texto);
}

QDateTime Momento(const QString& dataHora) {
    if (dataHora.size() != 24) return {};
    QDateTime momento = QDateTime::fromString(dataHora.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    bool okHoras = false, okMinutos = false;
    const int horas = dataHora.mid(20, 2).toInt(&okHoras), minutos = dataHora.mid(22, 2).toInt(&okMinutos);
    const QChar sinal = dataHora[19];
    if (!momento.isValid() || !okHoras || !okMinutos || (sinal != u'+' && sinal != u'-')) return {};
    momento.setOffsetFromUtc((sinal == u'-' ? -1 : 1) * (horas * 3600 + minutos * 60));
    return momento;
}

QByteArray Cabecalho(const CabecalhoAfd& c) {
    QByteArray corpo = "000000000" "1";
    corpo += Numero(c.tipoDocumento, 1);
    corpo += Numero(c.documento, 14);
    corpo += Numero(c.cnoCaepf, 14);
    corpo += Alfa(c.nome, 150);
    corpo += Numero(c.registroPrograma, 17);
    corpo += Alfa(c.inicio.toString(QStringLiteral("yyyy-MM-dd")), 10);
    corpo += Alfa(c.fim.toString(QStringLiteral("yyyy-MM-dd")), 10);
    corpo += CampoDataHora(c.geracao.isValid() ? DataHora(c.geracao) : QString());
    corpo += "003";
    corpo += Numero(c.tipoDocumentoDesenvolvedor, 1);
    corpo += Numero(c.documentoDesenvolvedor, 14);
    corpo += QByteArray(30, ' ');  // model of a device-based recorder: none here
    return ComCrc(corpo);
}

QByteArray Empregador(const RegistroDiario& r) {
    QByteArray corpo = Numero(r.nsr, 9) + '2';
    corpo += CampoDataHora(r.gravacao);
    corpo += Numero(r.cpfResponsavel, 14);
    corpo += Numero(r.tipoDocumento, 1);
    corpo += Numero(r.documento, 14);
    corpo += Numero(r.cnoCaepf, 14);
    corpo += Alfa(r.nome, 150);
    corpo += Alfa(r.local, 100);
    return ComCrc(corpo);
}

QByteArray Empregado(const RegistroDiario& r) {
    QByteArray corpo = Numero(r.nsr, 9) + '5';
    corpo += CampoDataHora(r.gravacao);
    corpo += Alfa(r.operacao, 1);
    corpo += Numero(r.cpf.isEmpty() ? QStringLiteral("0") : r.cpf, 12);
    corpo += Alfa(r.nome, 52);
    corpo += QByteArray(4, ' ');  // further identification of the employee: none
    corpo += Numero(r.cpfResponsavel, 11);
    return ComCrc(corpo);
}

namespace {

// Fields 1 to 7 of a punch record; the date-time fields as campoDataHora writes them.
QByteArray Corpo(const RegistroDiario& r, QByteArray (*campoDataHora)(const QString&)) {
    QByteArray corpo = Numero(r.nsr, 9) + '7';
    corpo += campoDataHora(r.dataHora);
    corpo += Numero(r.cpf.isEmpty() ? QStringLiteral("0") : r.cpf, 12);
    corpo += campoDataHora(r.gravacao);
    corpo += Alfa(r.coletor, 2);
    corpo += r.offline ? '1' : '0';
    return corpo;
}

QByteArray CampoComSegundos(const QString& texto) { return Alfa(texto, 24); }

QString Hash(const QByteArray& corpo, const QString& hashAnterior) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(corpo);
    hash.addData(Alfa(hashAnterior, static_cast<int>(hashAnterior.size())));
    return QString::fromLatin1(hash.result().toHex());
}

}  // namespace

QByteArray CorpoMarcacao(const RegistroDiario& r) { return Corpo(r, CampoDataHora); }

QByteArray Marcacao(const RegistroDiario& r) { return CorpoMarcacao(r) + Alfa(r.hash, 64); }

QByteArray Trailer(const ContagemAfd& contagem) {
    return "999999999" + Numero(contagem.tipo2, 9) + Numero(0, 9) + Numero(0, 9) + Numero(contagem.tipo5, 9) +
           Numero(0, 9) + Numero(contagem.tipo7, 9) + '9';
}

QByteArray Linha(const RegistroDiario& r) {
    switch (r.tipo) {
    case 2: return Empregador(r);
    case 5: return Empregado(r);
    default: return Marcacao(r);
    }
}

QString HashMarcacao(const RegistroDiario& r, const QString& hashAnterior) { return Hash(CorpoMarcacao(r), hashAnterior); }

QString HashMarcacaoComSegundos(const RegistroDiario& r, const QString& hashAnterior) {
    return Hash(Corpo(r, CampoComSegundos), hashAnterior);
}

QString NomeArquivo(const QString& registroPrograma, const QString& documento) {
    // A number not yet given is written as zeros, not blanks, in a file name.
    const auto digitos = [](const QString& numero, int largura) {
        return QString::fromLatin1(Numero(numero.isEmpty() ? QStringLiteral("0") : numero, largura));
    };
    return QStringLiteral("AFD") + digitos(registroPrograma, 17) + digitos(documento, 14) + QStringLiteral("REP_P.txt");
}

}  // namespace Afd
