#pragma once

// DIARIO_PONTO: the append-only journal of the legal record, numbered 1, 2, 3 ... without
// gaps (NSR) and chained by SHA-256 over its punch rows.

#include "record/RegistroDiario.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <functional>
#include <optional>

class Conexao;
class LinhaCorrente;

class RepositorioDiario {
public:
    // Serialises the appends of every station on the shared server (the punch's own lock
    // is per employee and day; this one is taken last, just before the append, and held
    // until the commit). SQLite's write transactions are serialised already.
    static constexpr qint64 ChaveDoDiario = -1447382859;

    explicit RepositorioDiario(Conexao& conexao) : conexao_(conexao) {}

    // Appends the row with the next NSR, for a punch its chain hash, and its own chain's hash, serialised
    // against every other station; inside a transaction (the punch's) it becomes part of
    // it. A punch (type 7) without cpf takes the employee's CPF as EMPREGADOS holds it
    // now, if any. Fills in nsr, dia, gravacao, estacao, hash and hashDiario.
    void Acrescenta(RegistroDiario& registro) const;

    // The row of this punch (employee, moment and slot) if the station already journalled it.
    std::optional<RegistroDiario> MarcacaoGravada(const RegistroDiario& marcacao) const;

    // Reads the journal in NSR order from nsrInicial, a block at a time, handing each row
    // to trata; rows whose day (punch day for type 7, recording day otherwise) lies outside
    // [inicio, fim] are skipped when the dates are given. Stops when trata answers false.
    void Percorre(qint64 nsrInicial, const std::optional<QDate>& inicio, const std::optional<QDate>& fim,
                  const std::function<bool(const RegistroDiario&)>& trata) const;
    // The same, each row handed as the engine holds it (the AFD's read).
    void PercorreLinhas(qint64 nsrInicial, const std::optional<QDate>& inicio, const std::optional<QDate>& fim,
                        const std::function<bool(const VistaDiario&)>& trata) const;
    // The whole journal in NSR order, each row with the body its own chain covers as
    // stored (CorpoDoDiario), for vesk-admin verificar.
    void PercorreComCorpo(const std::function<bool(const RegistroDiario&, const QByteArray& corpo)>& trata) const;
    // The punches of one employee recorded from desde on, in NSR order.
    QList<RegistroDiario> MarcacoesDesde(int codUsuario, const QDateTime& desde) const;

private:
    void AcrescentaJaBloqueado(RegistroDiario& registro) const;
    void PercorreGravadas(qint64 nsrInicial, const std::optional<QDate>& inicio, const std::optional<QDate>& fim,
                          const std::function<bool(const LinhaCorrente&, const VistaDiario&)>& trata) const;
    // The hash of the last punch before nsr (empty when none).
    QString HashAnterior(qint64 nsr) const;

    Conexao& conexao_;
};
