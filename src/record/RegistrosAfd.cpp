#include "record/RegistrosAfd.h"

#include "settings/Digitos.h"

#include <QCryptographicHash>
#include <charconv>
#include <cstring>

namespace Afd {

const char* const LinhaAssinatura = "ASSINATURA_DIGITAL_EM_ARQUIVO_P7S";

namespace {

// The fields are written from UTF-8 bytes: ASCII ones (nearly all) byte by byte, the
// others through their characters.
bool Ascii(QByteArrayView texto) {
    for (const char c : texto)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Control characters become blanks, characters outside ISO-8859-1 "?".
char Latin1(char16_t u) {
    if (u < 0x20 || (u >= 0x7F && u < 0xA0)) return ' ';
    if (u > 0xFF) return '?';
    return static_cast<char>(u);
}

// The record being written, field after field, each of its fixed width.
class Escrita {
public:
    explicit Escrita(char* destino) : inicio_(destino), fim_(destino) {}

    // The digits 0-9 only (no byte of another character's UTF-8 is one), right-aligned and
    // zero-filled, the last ones kept when there are more than the width; without a digit,
    // blanks (an optional number that does not exist). The server's chain (EsquemaEstacao)
    // writes it the same.
    Escrita& Numero(QByteArrayView utf8, int largura) {
        int n = 0;
        for (qsizetype i = utf8.size(); i-- > 0 && n < largura;)
            if (utf8[i] >= '0' && utf8[i] <= '9') fim_[largura - ++n] = utf8[i];
        std::memset(fim_, n == 0 ? ' ' : '0', static_cast<size_t>(largura - n));
        return Avanca(largura);
    }

    Escrita& Numero(qint64 valor, int largura) {
        char texto[24];
        const auto fim = std::to_chars(texto, texto + sizeof texto, valor).ptr;
        return Numero(QByteArrayView(texto, fim - texto), largura);
    }

    // Left-aligned, blank-filled, cut at the width; characters outside ISO-8859-1 (each
    // half of a pair beyond the 16-bit range) and control characters become "?" and blanks.
    // The server's chain (EsquemaEstacao) writes every field of a punch as this does.
    Escrita& Alfa(QByteArrayView utf8, int largura) {
        qsizetype n = 0;
        if (Ascii(utf8)) {
            for (; n < largura && n < utf8.size(); ++n) fim_[n] = Latin1(static_cast<unsigned char>(utf8[n]));
        } else {
            const QString texto = QString::fromUtf8(utf8);
            for (; n < largura && n < texto.size(); ++n) fim_[n] = Latin1(texto[n].unicode());
        }
        std::memset(fim_ + n, ' ', static_cast<size_t>(largura - n));
        return Avanca(largura);
    }

    // A date-time field: always 24 characters; to the minute (its seconds written "00"),
    // unless comSegundos.
    Escrita& DataHora(QByteArrayView utf8, bool comSegundos = false) {
        char* campo = fim_;
        Alfa(utf8, 24);
        const qsizetype caracteres = Ascii(utf8) ? utf8.size() : QString::fromUtf8(utf8).size();
        if (!comSegundos && caracteres == 24) campo[17] = campo[18] = '0';
        return *this;
    }

    Escrita& Literal(QByteArrayView texto) {
        std::memcpy(fim_, texto.data(), static_cast<size_t>(texto.size()));
        return Avanca(texto.size());
    }

    Escrita& Brancos(int largura) {
        std::memset(fim_, ' ', static_cast<size_t>(largura));
        return Avanca(largura);
    }

    // The CRC of everything written so far, computed on those bytes.
    Escrita& Crc() { return Literal(TextoCrc(QByteArrayView(inicio_, fim_ - inicio_))); }

    qsizetype Tamanho() const { return fim_ - inicio_; }

private:
    Escrita& Avanca(qsizetype largura) {
        fim_ += largura;
        return *this;
    }

    char* const inicio_;
    char* fim_;
};

QByteArrayView CpfOuZero(QByteArrayView cpf) { return cpf.isEmpty() ? QByteArrayView("0") : cpf; }

qsizetype EscreveEmpregador(const VistaDiario& r, char* destino) {
    return Escrita(destino)
        .Numero(r.nsr, 9).Literal("2").DataHora(r.gravacao).Numero(r.cpfResponsavel, 14).Numero(r.tipoDocumento, 1)
        .Numero(r.documento, 14).Numero(r.cnoCaepf, 14).Alfa(r.nome, 150).Alfa(r.local, 100).Crc()
        .Tamanho();
}

qsizetype EscreveEmpregado(const VistaDiario& r, char* destino) {
    return Escrita(destino)
        .Numero(r.nsr, 9).Literal("5").DataHora(r.gravacao).Alfa(r.operacao, 1).Numero(CpfOuZero(r.cpf), 12)
        .Alfa(r.nome, 52).Brancos(4)  // further identification of the employee: none
        .Numero(r.cpfResponsavel, 11).Crc()
        .Tamanho();
}

// Fields 1 to 7 of a punch record.
Escrita EscreveCorpo(const VistaDiario& r, char* destino, bool comSegundos) {
    Escrita escrita(destino);
    escrita.Numero(r.nsr, 9).Literal("7").DataHora(r.dataHora, comSegundos).Numero(CpfOuZero(r.cpf), 12)
        .DataHora(r.gravacao, comSegundos).Alfa(r.coletor, 2).Literal(r.offline ? "1" : "0");
    return escrita;
}

qsizetype EscreveMarcacao(const VistaDiario& r, char* destino) {
    return EscreveCorpo(r, destino, false).Alfa(r.hash, 64).Tamanho();
}

// The texts of a RegistroDiario in UTF-8, and the view of them the records are written from.
class VistaDeRegistro {
public:
    explicit VistaDeRegistro(const RegistroDiario& r) {
        vista_.nsr = r.nsr;
        vista_.tipo = r.tipo;
        vista_.operacao = Texto(r.operacao);
        vista_.codUsuario = r.codUsuario;
        vista_.cpf = Texto(r.cpf);
        vista_.nome = Texto(r.nome);
        vista_.dataHora = Texto(r.dataHora);
        vista_.gravacao = Texto(r.gravacao);
        vista_.coletor = Texto(r.coletor);
        vista_.offline = r.offline;
        vista_.tipoDocumento = r.tipoDocumento;
        vista_.documento = Texto(r.documento);
        vista_.cnoCaepf = Texto(r.cnoCaepf);
        vista_.local = Texto(r.local);
        vista_.cpfResponsavel = Texto(r.cpfResponsavel);
        vista_.hash = Texto(r.hash);
        vista_.marcacao = r.marcacao;
    }
    VistaDeRegistro(const VistaDeRegistro&) = delete;
    VistaDeRegistro& operator=(const VistaDeRegistro&) = delete;

    const VistaDiario& operator*() const { return vista_; }

private:
    QByteArrayView Texto(const QString& texto) { return textos_[usados_++] = texto.toUtf8(); }

    QByteArray textos_[11];
    int usados_ = 0;
    VistaDiario vista_;
};

// A record of at most maximo bytes made by escreve(destino), which answers its length.
template <class Escreve>
QByteArray Registro(qsizetype maximo, Escreve escreve) {
    QByteArray registro(maximo, Qt::Uninitialized);
    registro.truncate(escreve(registro.data()));
    return registro;
}

QByteArray Registro(const RegistroDiario& r, qsizetype (*escreve)(const VistaDiario&, char*)) {
    const VistaDeRegistro vista(r);
    return Registro(TamanhoMaximo, [&](char* destino) { return escreve(*vista, destino); });
}

QString Hash(const RegistroDiario& r, bool comSegundos, const QString& hashAnterior) {
    const VistaDeRegistro vista(r);
    char corpo[TamanhoMarcacao];
    const qsizetype tamanho = EscreveCorpo(*vista, corpo, comSegundos).Tamanho();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(corpo, tamanho));
    QByteArray anterior(hashAnterior.size(), Qt::Uninitialized);
    Escrita(anterior.data()).Alfa(hashAnterior.toUtf8(), static_cast<int>(hashAnterior.size()));
    hash.addData(anterior);
    return QString::fromLatin1(hash.result().toHex());
}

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
    return Registro(TamanhoCabecalho, [&c](char* destino) {
        return Escrita(destino)
            .Literal("000000000" "1").Numero(c.tipoDocumento, 1).Numero(c.documento.toUtf8(), 14)
            .Numero(c.cnoCaepf.toUtf8(), 14).Alfa(c.nome.toUtf8(), 150).Numero(c.registroPrograma.toUtf8(), 17)
            .Alfa(c.inicio.toString(QStringLiteral("yyyy-MM-dd")).toUtf8(), 10)
            .Alfa(c.fim.toString(QStringLiteral("yyyy-MM-dd")).toUtf8(), 10)
            .DataHora(c.geracao.isValid() ? DataHora(c.geracao).toUtf8() : QByteArray())
            .Literal("003").Numero(c.tipoDocumentoDesenvolvedor, 1).Numero(c.documentoDesenvolvedor.toUtf8(), 14)
            .Brancos(30)  // model of a device-based recorder: none here
            .Crc()
            .Tamanho();
    });
}

QByteArray Empregador(const RegistroDiario& r) { return Registro(r, EscreveEmpregador); }

QByteArray Empregado(const RegistroDiario& r) { return Registro(r, EscreveEmpregado); }

QByteArray CorpoMarcacao(const RegistroDiario& r) {
    return Registro(r, [](const VistaDiario& vista, char* destino) { return EscreveCorpo(vista, destino, false).Tamanho(); });
}

QByteArray Marcacao(const RegistroDiario& r) { return Registro(r, EscreveMarcacao); }

QByteArray Trailer(const ContagemAfd& contagem) {
    return Registro(TamanhoTrailer, [&contagem](char* destino) {
        return Escrita(destino)
            .Literal("999999999").Numero(contagem.tipo2, 9).Numero(qint64{0}, 9).Numero(qint64{0}, 9).Numero(contagem.tipo5, 9)
            .Numero(qint64{0}, 9).Numero(contagem.tipo7, 9).Literal("9")
            .Tamanho();
    });
}

qsizetype EscreveLinha(const VistaDiario& r, char* destino) {
    switch (r.tipo) {
    case 2: return EscreveEmpregador(r, destino);
    case 5: return EscreveEmpregado(r, destino);
    default: return EscreveMarcacao(r, destino);
    }
}

QByteArray Linha(const RegistroDiario& r) { return Registro(r, EscreveLinha); }

QString HashMarcacao(const RegistroDiario& r, const QString& hashAnterior) { return Hash(r, false, hashAnterior); }

QString HashMarcacaoComSegundos(const RegistroDiario& r, const QString& hashAnterior) {
    return Hash(r, true, hashAnterior);
}

QString NomeArquivo(const QString& registroPrograma, const QString& documento) {
    // A number not yet given is written as zeros, not blanks, in a file name.
    const auto digitos = [](const QString& numero, int largura) {
        char campo[17];
        Escrita(campo).Numero(numero.isEmpty() ? QByteArray("0") : numero.toUtf8(), largura);
        return QString::fromLatin1(campo, largura);
    };
    return QStringLiteral("AFD") + digitos(registroPrograma, 17) + digitos(documento, 14) + QStringLiteral("REP_P.txt");
}

}  // namespace Afd
