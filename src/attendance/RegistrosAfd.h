#pragma once

// The records of the AFD (Arquivo Fonte de Dados) of a program-based time recorder, as
// the journal keeps them: fixed-width ISO-8859-1 lines, a CRC-16/KERMIT on the header,
// employer and employee records, a SHA-256 chain on the punch records.

#include <QByteArray>
#include <QDateTime>
#include <QString>

// One row of the journal (DIARIO_PONTO).
struct RegistroDiario {
    qint64 nsr = 0;
    int tipo = 0;            // 2 employer, 5 employee, 7 punch
    QString operacao;        // "I", "A", "E" (types 2 and 5)
    int codUsuario = 0;
    QString cpf;             // the employee's, as known then; empty when unknown
    QString nome;            // employee (5) or employer (2)
    QString dataHora;        // punch (7): "AAAA-MM-DDThh:mm:ss-0300"
    QString gravacao;        // when the row was written, same form
    QString estacao;
    QString coletor;         // "03": desktop program
    bool offline = false;
    int tipoDocumento = 0;   // employer (2): 1 CNPJ, 2 CPF
    QString documento;
    QString cnoCaepf;
    QString local;
    QString cpfResponsavel;  // types 2 and 5
    QString hash;            // type 7: SHA-256 of fields 1-7 and the previous punch's hash
    int marcacao = -1;       // type 7: the slot punched (0..5), not part of the AFD
};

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

// Lower-case hex SHA-256 of fields 1-7 followed by the previous punch record's hash.
QString HashMarcacao(const RegistroDiario& r, const QString& hashAnterior);

// "AFD" + registration number + CNPJ/CPF + "REP_P.txt".
QString NomeArquivo(const QString& registroPrograma, const QString& documento);

}  // namespace Afd
