#include "attendance/uResumoMes.h"

#include "settings/Falhas.h"
#include "attendance/uTotaisPeriodo.h"
#include "settings/Relogio.h"
#include "settings/uFormatos.h"
#include "data/RepositorioPontos.h"
#include "store/Banco.h"
#include "attendance/uUsuario.h"

#include <QDate>
#include <array>

namespace {

const QString Quebra = QStringLiteral("\r\n");

void FiltraSo(TRelPontosPar& par, bool TRelPontosPar::*filtro, int codUsuario) {
    par.CodUsuario = codUsuario;
    par.Dia = par.Semana = par.Mes = par.Periodo = false;
    par.*filtro = true;
}

// Today's row: the weekday and date, then the four punches of the normal shift.
QString ParteDeHoje(const FonteResumo& fonte, const QDate& hoje) {
    const std::vector<DiaPonto> dias = RepositorioPontos(fonte.banco.conexao()).Le(MontaConsultaPontos(fonte.filtro));
    if (dias.empty()) return {};
    const DiaPonto& dia = dias.front();
    auto linha = [&dia](const char* rotulo, MarcacaoDoDia marcacao) {
        return QLatin1String(rotulo) + TimeToStr(dia.Marcacao(marcacao).value_or(0)) + Quebra;
    };
    return NomeDiaSemana(hoje) + QStringLiteral("  ") + DateToStr(hoje) + Quebra +
           linha("Entra1: ", MarcacaoDoDia::Entrada1) + linha("Saida1: ", MarcacaoDoDia::Saida1) +
           linha("Entra2: ", MarcacaoDoDia::Entrada2) + linha("Saida2: ", MarcacaoDoDia::Saida2);
}

// The period that begins in the month of `mes` begins on day n, or, when that month has
// no day n, on the first day of the next month: consecutive periods neither overlap nor
// leave a day out.
QDate InicioNoMes(QDate mes, int n) {
    const QDate primeiro(mes.year(), mes.month(), 1);
    return n <= primeiro.daysInMonth() ? primeiro.addDays(n - 1) : primeiro.addMonths(1);
}

QString Totais(const FonteResumo& fonte) {
    QString total, debito, credito;
    CalculaTotaisPeriodo(fonte.banco, fonte.escala, fonte.filtro, total, debito, credito);
    return QStringLiteral("Creditos: ") + credito + QStringLiteral(" horas") + Quebra + QStringLiteral("Debitos: ") +
           debito + QStringLiteral(" horas") + Quebra + QStringLiteral("Total: ") + total + QStringLiteral(" horas");
}

QString MontaResumo(const FonteResumo& fonte, int codUsuario) {
    const QDate hoje = Date();
    TRelPontosPar& par = fonte.filtro;
    FiltraSo(par, &TRelPontosPar::Dia, codUsuario);
    QString texto = ParteDeHoje(fonte, hoje);
    if (!fonte.usuarioAtual) throw Erro(QStringLiteral("Nenhum usuário escolhido."));
    FiltraSo(par, &TRelPontosPar::Periodo, fonte.usuarioAtual->Codigo);
    par.DataDe = InicioPeriodoResumo(hoje, fonte.iniciaMes).left(TRelPontosPar::TamanhoData);
    par.DataAte = DateToStr(hoje).left(TRelPontosPar::TamanhoData);
    texto += Quebra + par.DataDe + QStringLiteral(" à ") + par.DataAte + Quebra;
    return texto + Totais(fonte);
}

}  // namespace

QString NomeDiaSemana(const QDate& data) {
    static const std::array<QString, 7> nomes = {QStringLiteral("Domingo"), QStringLiteral("Segunda"),
                                                 QStringLiteral("Terça"),   QStringLiteral("Quarta"),
                                                 QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                                                 QStringLiteral("Sábado")};
    return nomes[DayOfWeek(data) - 1];
}

QString InicioPeriodoResumo(const QDate& data, const QString& iniciaMes) {
    const int n = StrToInt(iniciaMes);
    QDate inicio = data;  // a day below 1 is no date: the period keeps no lower bound
    if (n >= 1) {
        inicio = InicioNoMes(data, n);
        if (inicio > data) inicio = InicioNoMes(data.addMonths(-1), n);
    }
    const QString dia = n < 1 || inicio.day() == n ? iniciaMes : QString::number(inicio.day());
    return dia + QLatin1Char('/') + QString::number(inicio.month()) + QLatin1Char('/') + QString::number(inicio.year());
}

QString ResumoMes(const FonteResumo& fonte, int codUsuario) {
    return RelancaComo(QStringLiteral("Erro ao montar resumo."), [&] { return MontaResumo(fonte, codUsuario); });
}
