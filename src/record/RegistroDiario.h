#pragma once

// A row of the punch journal (DIARIO_PONTO): the model shared by the station and vesk-admin.

#include <QByteArrayView>
#include <QString>

struct RegistroDiario {
    qint64 nsr = 0;
    int tipo = 0;            // 2 employer, 5 employee, 7 punch
    QString operacao;        // "I", "A", "E" (types 2 and 5)
    int codUsuario = 0;
    QString cpf;             // the employee's, as known then; empty when unknown
    QString nome;            // employee (5) or employer (2)
    QString dataHora;        // punch (7): "AAAA-MM-DDThh:mm:ss-0300"
    QString dia;             // "AAAA-MM-DD": the punch's day (7), else the recording's
    QString gravacao;        // when the row was written, same form
    QString estacao;
    QString coletor;         // "03": desktop program
    bool offline = false;
    int tipoDocumento = 0;   // employer (2): 1 CNPJ, 2 CPF
    QString documento;
    QString cnoCaepf;
    QString local;
    QString cpfResponsavel;  // types 2 and 5
    QString hash;            // type 7: SHA-256 of fields 1-7 as the AFD writes them and the previous punch's hash
    int marcacao = -1;       // type 7: the slot punched (0..5), not part of the AFD
    QString hashDiario;      // the journal's own chain over every column (empty for rows older than it)
};

// The same row as the engine hands it over, its texts the engine's UTF-8 bytes (empty for
// NULL): valid only while that row is being read. The AFD of a million punches is written
// from these without a copy of any value.
struct VistaDiario {
    qint64 nsr = 0;
    int tipo = 0;
    QByteArrayView operacao;
    int codUsuario = 0;
    QByteArrayView cpf, nome, dataHora, dia, gravacao, estacao, coletor;
    bool offline = false;
    int tipoDocumento = 0;
    QByteArrayView documento, cnoCaepf, local, cpfResponsavel, hash;
    int marcacao = -1;
    QByteArrayView hashDiario;
};
