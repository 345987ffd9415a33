#pragma once

// The records of the AFD (Arquivo Fonte de Dados) of a program-based time recorder, as
// the journal keeps them: fixed-width ISO-8859-1 lines, a CRC-16/KERMIT on the header,
// employer and employee records, a SHA-256 chain on the punch records. Every date-time
// field is written to the minute: "AAAA-MM-ddThh:mm:00-0300".

#include "record/RegistroDiario.h"

#include <QByteArray>
#include <QDateTime>

// The employer's header data of an AFD.
struct CabecalhoAfd {
    int tipoDocumento = 1;
    QString documento;
    QString cnoCaepf;
    QString nome;
    QString registroPrograma;  // registration number of the program (17)
    QDate inicio, fim;
    QDateTime geracao;
    int tipoDocumentoDesenvolvedor = 1;
    QString documentoDesenvolvedor;
};

struct ContagemAfd {
    qint64 tipo2 = 0, tipo5 = 0, tipo7 = 0;
};

namespace Afd {

constexpr int TamanhoCabecalho = 302, TamanhoEmpregador = 331, TamanhoEmpregado = 118, TamanhoMarcacao = 137,
              TamanhoTrailer = 64;
constexpr int TamanhoMaximo = TamanhoEmpregador;  // of the records of a journal row
extern const char* const LinhaAssinatura;  // the last line: the signature goes in a .p7s file

quint16 Crc16Kermit(QByteArrayView dados);
// Four upper-case hex digits.
QByteArray TextoCrc(QByteArrayView dados);

// "2026-03-09T08:03:12-0300": the moment in local time with its offset from UTC.
QString DataHora(const QDateTime& momento);
// The moment that such a text names; invalid for any other text.
QDateTime Momento(const QString& dataHora);

QByteArray Cabecalho(const CabecalhoAfd& c);
QByteArray Empregador(const RegistroDiario& r);
QByteArray Empregado(const RegistroDiario& r);
// Fields 1 to 7 of a punch record, the part its hash covers.
QByteArray CorpoMarcacao(const RegistroDiario& r);
QByteArray Marcacao(const RegistroDiario& r);
QByteArray Trailer(const ContagemAfd& contagem);
// The record of a journal row of any type (without line end).
QByteArray Linha(const RegistroDiario& r);
// The same written at destino, which has room for TamanhoMaximo bytes; answers its length.
qsizetype EscreveLinha(const VistaDiario& r, char* destino);

// Lower-case hex SHA-256 of fields 1-7 followed by the previous punch record's hash.
QString HashMarcacao(const RegistroDiario& r, const QString& hashAnterior);
// The same over fields 1-7 with the seconds of their date-times, as the punches recorded
// before the AFD wrote them to the minute were chained.
QString HashMarcacaoComSegundos(const RegistroDiario& r, const QString& hashAnterior);

// "AFD" + registration number + CNPJ/CPF + "REP_P.txt".
QString NomeArquivo(const QString& registroPrograma, const QString& documento);

}  // namespace Afd
