#pragma once

// The employees' table of the office (code, name, type, shift, CPF, admission, role,
// situation) and its filter: a text found in the code, the name or the CPF, a type and a
// shift.

#include "office/CadastroFuncionarios.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

class ModeloFuncionarios : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Codigo, Nome, Tipo, Turno, Cpf, Admissao, Cargo, Situacao, Colunas };

    using QAbstractTableModel::QAbstractTableModel;

    void Define(QList<Funcionario> funcionarios);
    const Funcionario& Do(int linha) const { return funcionarios_.at(linha); }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QList<Funcionario> funcionarios_;
};

class FiltroFuncionarios : public QSortFilterProxyModel {
    Q_OBJECT
public:
    static constexpr int SemTurno = 0;  // DefineTurno: the users without a shift

    using QSortFilterProxyModel::QSortFilterProxyModel;

    void DefineTexto(const QString& texto);
    void DefineTipo(std::optional<int> tipo);    // none: every type
    void DefineTurno(std::optional<int> turno);  // none: every shift; SemTurno: without one

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override;
    bool lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const override;

private:
    QString texto_;
    std::optional<int> tipo_;
    std::optional<int> turno_;
};
