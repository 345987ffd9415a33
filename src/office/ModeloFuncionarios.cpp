#include "office/ModeloFuncionarios.h"

#include "Descricoes.h"
#include "record/Documentos.h"

namespace {

QString Situacao(const Funcionario& f) {
    if (f.desligamento.isValid()) return QStringLiteral("Desligado em %1").arg(DataCurta(f.desligamento));
    return QStringLiteral("Ativo");
}

}  // namespace

void ModeloFuncionarios::Define(QList<Funcionario> funcionarios) {
    beginResetModel();
    funcionarios_ = std::move(funcionarios);
    endResetModel();
}

int ModeloFuncionarios::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : static_cast<int>(funcionarios_.size()); }

int ModeloFuncionarios::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : Colunas; }

QVariant ModeloFuncionarios::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || papel != Qt::DisplayRole) return {};
    const Funcionario& f = funcionarios_.at(indice.row());
    switch (indice.column()) {
    case Codigo: return f.usuario.Codigo;
    case Nome: return f.usuario.Nome;
    case Tipo: return NomeTipo(f.usuario.Tipo);
    case Turno: return f.usuario.Turno ? QString::number(*f.usuario.Turno) : QString();
    case Cpf: return CpfFormatado(f.Cpf());
    case Admissao: return f.empregado && f.empregado->admissao.isValid() ? DataCurta(f.empregado->admissao) : QString();
    case Cargo: return f.empregado ? f.empregado->cargo : QString();
    case Situacao: return ::Situacao(f);
    default: return {};
    }
}

QVariant ModeloFuncionarios::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    static const QStringList titulos{QStringLiteral("Código"), QStringLiteral("Nome"),     QStringLiteral("Tipo"),
                                     QStringLiteral("Turno"),  QStringLiteral("CPF"),      QStringLiteral("Admissão"),
                                     QStringLiteral("Cargo"),  QStringLiteral("Situação")};
    return titulos.value(secao);
}

void FiltroFuncionarios::DefineTexto(const QString& texto) {
    texto_ = texto.trimmed();
    invalidateRowsFilter();
}

void FiltroFuncionarios::DefineTipo(std::optional<int> tipo) {
    tipo_ = tipo;
    invalidateRowsFilter();
}

void FiltroFuncionarios::DefineTurno(std::optional<int> turno) {
    turno_ = turno;
    invalidateRowsFilter();
}

bool FiltroFuncionarios::filterAcceptsRow(int linha, const QModelIndex&) const {
    const Funcionario& f = static_cast<const ModeloFuncionarios*>(sourceModel())->Do(linha);
    if (tipo_ && f.usuario.Tipo != *tipo_) return false;
    if (turno_ && f.usuario.Turno.value_or(SemTurno) != *turno_) return false;
    if (texto_.isEmpty()) return true;
    const QString digitos = SoDigitos(texto_);
    return QString::number(f.usuario.Codigo).startsWith(texto_) || f.usuario.Nome.contains(texto_, Qt::CaseInsensitive) ||
           (!digitos.isEmpty() && f.Cpf().contains(digitos));
}

// The codes compared as numbers, as the base class compares the integers the column shows,
// without making a value of every row for each comparison: the list opens sorted by code.
bool FiltroFuncionarios::lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const {
    if (esquerda.column() != ModeloFuncionarios::Codigo || direita.column() != ModeloFuncionarios::Codigo)
        return QSortFilterProxyModel::lessThan(esquerda, direita);
    const auto* modelo = static_cast<const ModeloFuncionarios*>(sourceModel());
    return modelo->Do(esquerda.row()).usuario.Codigo < modelo->Do(direita.row()).usuario.Codigo;
}
