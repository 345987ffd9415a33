/*
 * Exposes a vector of DiaPonto as report rows. IndiceColuna turns a column name into a position,
 * and Texto and Valor read the current row at that position, so the Coluna values and the list in
 * Nomes must keep the same order. The rows are held by reference and must outlive the source.
 */
#include "reports/FontePontos.h"

#include "settings/Erro.h"
#include "settings/uFormatos.h"

#include <QStringList>

namespace {

// TotalDia is computed from the punch count so that the punches occupy the positions from 4 on.
// Nomes lists six of them, which puts TOTAL_DIA at 10; another count would shift every later
// column away from its name.
enum Coluna { CodUsuario, Data, DiaSemana, Turno, PrimeiraMarcacao, TotalDia = PrimeiraMarcacao + QuantidadeMarcacoes,
              Credito, Debito, Atrasado, Adiantado, Colunas };

const QStringList& Nomes() {
    static const QStringList nomes = {QStringLiteral("COD_USUARIO"), QStringLiteral("DATA"), QStringLiteral("DIA_SEMANA"),
                                      QStringLiteral("TURNO"),       QStringLiteral("ENTRADA1"), QStringLiteral("SAIDA1"),
                                      QStringLiteral("ENTRADA2"),    QStringLiteral("SAIDA2"), QStringLiteral("EXTRA1"),
                                      QStringLiteral("EXTRA2"),      QStringLiteral("TOTAL_DIA"), QStringLiteral("CREDITO"),
                                      QStringLiteral("DEBITO"),      QStringLiteral("ATRASADO"), QStringLiteral("ADIANTADO")};
    return nomes;
}

// Serves the time columns only. Anything not named falls through to the punches, as in ENTRADA2,
// position 6, which reads Marcacoes[2], so the callers must deal with the other columns first.
const std::optional<qint64>& Hora(const DiaPonto& dia, int coluna) {
    switch (coluna) {
    case TotalDia: return dia.TotalDia;
    case Credito: return dia.Credito;
    case Debito: return dia.Debito;
    default: return dia.Marcacoes[static_cast<size_t>(coluna - PrimeiraMarcacao)];
    }
}

template <typename T, typename Texto>
QString TextoOuVazio(const std::optional<T>& valor, Texto texto) {
    return valor ? texto(*valor) : QString();
}

template <typename T>
QVariant ValorOuNulo(const std::optional<T>& valor) {
    return valor ? QVariant::fromValue(*valor) : QVariant();
}

QString Logico(bool valor) { return valor ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

int FontePontos::IndiceColuna(const QString& nome) const {
    // The listed names are in capitals, so capitalising the request makes the search ignore case.
    const int indice = static_cast<int>(Nomes().indexOf(nome.toUpper()));
    if (indice < 0) throw Erro(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
    return indice;
}

QString FontePontos::Texto(int coluna) const {
    const DiaPonto& dia = dias_[linha_];
    auto numero = [](int valor) { return QString::number(valor); };
    auto hora = [](qint64 ms) { return TimeToStr(ms); };
    switch (coluna) {
    case CodUsuario: return numero(dia.CodUsuario);
    case Data: return dia.Data.isValid() ? DateToStr(dia.Data) : QString();
    case DiaSemana: return TextoOuVazio(dia.DiaSemana, numero);
    case Turno: return TextoOuVazio(dia.Turno, numero);
    case Atrasado: return TextoOuVazio(dia.Atrasado, Logico);
    case Adiantado: return TextoOuVazio(dia.Adiantado, Logico);
    default: return TextoOuVazio(Hora(dia, coluna), hora);
    }
}

// Times stay as milliseconds here, so they order as numbers, while a missing value or an invalid
// date becomes a null QVariant. As in Texto, the cursor must be on a row.
QVariant FontePontos::Valor(int coluna) const {
    const DiaPonto& dia = dias_[linha_];
    switch (coluna) {
    case CodUsuario: return dia.CodUsuario;
    case Data: return dia.Data.isValid() ? QVariant(dia.Data) : QVariant();
    case DiaSemana: return ValorOuNulo(dia.DiaSemana);
    case Turno: return ValorOuNulo(dia.Turno);
    case Atrasado: return ValorOuNulo(dia.Atrasado);
    case Adiantado: return ValorOuNulo(dia.Adiantado);
    default: return ValorOuNulo(Hora(dia, coluna));
    }
}
