#pragma once

// TRATAMENTOS: the treatments of the punches, appended only (the database refuses to
// change or delete a row), numbered 1, 2, 3 ... Read with what the journal DIARIO_PONTO
// holds, for the treatments' checks (RegistraTratamento). A treatment is in force unless a
// cancellation undoes it; a cancellation itself is never in force.

#include "record/Tratamento.h"

#include <QList>
#include <optional>

class Conexao;

class RepositorioTratamentos {
public:
    // Serialises the look-then-append of the treatments on every office and vesk-admin.
    static constexpr qint64 ChaveDosTratamentos = 0x5452415441;  // "TRATA"

    explicit RepositorioTratamentos(Conexao& conexao) : conexao_(conexao) {}

    // Appends the row with the id after the last; in the caller's serialised transaction.
    void Insere(Tratamento& tratamento) const;

    std::optional<Tratamento> Le(qint64 id) const;
    std::optional<qint64> CancelamentoDe(qint64 id) const;  // the cancellation that undoes it
    // Every treatment of the employee (0: of all) whose day lies in the period (an open
    // end when not given), cancellations included, in id order.
    QList<Tratamento> Lista(int codUsuario, const std::optional<QDate>& inicio, const std::optional<QDate>& fim) const;
    // The employee's treatments in force whose day lies in [inicio, fim], in id order.
    QList<Tratamento> EmVigor(int codUsuario, const QDate& inicio, const QDate& fim) const;

    // The employee and the day of the journal's punch of that NSR.
    std::optional<std::pair<int, QDate>> MarcacaoDoDiario(qint64 nsr) const;
    // The disregard in force of that punch.
    std::optional<qint64> DesconsideracaoDe(qint64 nsr) const;
    // The employee's marks in that minute: punched, or included and in force.
    int MarcacoesNoMinuto(int codUsuario, const QDateTime& momento) const;
    // The employee's marks of the day that count: punched and not disregarded, or included.
    int MarcacoesDoDia(int codUsuario, const QDate& data) const;

private:
    Conexao& conexao_;
};
