#pragma once

// The station's legal record of every punch: an append-only journal (DIARIO_PONTO) in the
// shared database, numbered 1, 2, 3 ... without gaps (NSR) and chained by SHA-256, beside
// the employer (EMPREGADOR) and the employees' documents (EMPREGADOS). The database refuses
// to change or delete a journal row.

#include "attendance/RegistrosAfd.h"
#include "store/Consulta.h"

#include <QList>
#include <functional>
#include <optional>

class TPonto;

// Brings the station's own tables up to date on the station's connection
// (GaranteEsquemaEstacao): remembered per connection, so later calls cost nothing.
// Raises ErroBanco.
void GaranteDiario();

// Runs corpo as one transaction in which the journal may be appended to.
void TransacaoDoDiario(const std::function<void()>& corpo);

// Appends the row with the next NSR and, for a punch, its chain hash; to be called inside
// a transaction (the punch's, or TransacaoDoDiario), which also serialises the append
// against every other station. A punch (type 7) without cpf takes the employee's CPF as
// EMPREGADOS holds it now, if any. Fills in nsr, gravacao, estacao and hash.
void AcrescentaAoDiario(RegistroDiario& registro);

// The journal row of a punch that SalvaPonto has just stored, in its transaction. A punch
// run again after a lost connection (repetida) may find its row already there, when the
// first run's commit went through and only its answer was lost: then nothing is added.
void RegistraMarcacaoNoDiario(const TPonto& ponto, bool repetida = false);

// The station's name in the journal: the registry value "Estacao", or the host name.
QString NomeDaEstacao();

// Reads the journal in NSR order from nsrInicial, a block at a time, handing each row to
// trata; rows whose day (punch day for type 7, recording day otherwise) lies outside
// [inicio, fim] are skipped when the dates are given. Stops when trata answers false.
void PercorreDiario(qint64 nsrInicial, const std::optional<QDate>& inicio, const std::optional<QDate>& fim,
                    const std::function<bool(const RegistroDiario&)>& trata);
// The hash of the last punch before nsr (empty when none).
QString HashAnterior(qint64 nsr);
// The punches of one employee recorded from desde on, in NSR order.
QList<RegistroDiario> MarcacoesDesde(int codUsuario, const QDateTime& desde);

struct Empregador {
    int tipoDocumento = 1;  // 1 CNPJ, 2 CPF
    QString documento;
    QString cnoCaepf;
    QString nome;
    QString local;
    QString registroPrograma;
    int tipoDocumentoDesenvolvedor = 1;
    QString documentoDesenvolvedor;
    QString cpfResponsavel;
};
std::optional<Empregador> LeEmpregador();

struct Empregado {
    int codUsuario = 0;
    QString cpf;
    QDate admissao;
    QString cargo;
};
std::optional<Empregado> LeEmpregado(int codUsuario);

// A text of the journal's tables, to be bound: as typed, but for control characters,
// which become blanks.
Parametro TextoDoRegistro(const QString& texto);
Parametro TextoOuNuloDoRegistro(const QString& texto);  // NULL for the empty text
