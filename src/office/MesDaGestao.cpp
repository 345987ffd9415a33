#include "office/MesDaGestao.h"

#include "attendance/uResumoMes.h"
#include "settings/Falhas.h"
#include "settings/uFormatos.h"
#include "store/Banco.h"


namespace {

QDate InicioDoPeriodo(const QDate& dia, const QString& iniciaMes) { return ParaQDate(StrToDate(InicioPeriodoResumo(dia, iniciaMes))); }

}  // namespace

PeriodoMes PeriodoDoMes(const QDate& mes, const QString& iniciaMes) {
    const QDate primeiro(mes.year(), mes.month(), 1);
    // A day below 1 leaves the summary without a lower bound; the month is then the calendar's.
    const QString inicio = StrToInt(iniciaMes) < 1 ? QStringLiteral("1") : iniciaMes;
    return {InicioDoPeriodo(primeiro, inicio), InicioDoPeriodo(primeiro.addMonths(1), inicio).addDays(-1)};
}

MesApurado ApuraMesDaGestao(TDatabase& banco, const PeriodoMes& periodo, std::optional<int> codigo) {
    return ApuraMes(banco, periodo.de, periodo.ate, codigo, TratamentosGravados(banco));
}

FonteMes::FonteMes(TDatabase& banco) : banco_(banco) {
    try {
        CarregaFeriados(banco_, escala_);
    } catch (const std::exception& e) {
        falhaFeriados_ = MensagemDe(e);
    }
    CarregaTurnos(banco_, escala_);
    CarregaUsuarios(banco_, escala_, usuarios_);
}

QList<const TUsuario*> FonteMes::Funcionarios() const {
    QList<const TUsuario*> funcionarios;
    for (int i = 0; i < usuarios_.lista->Count(); ++i)
        if (usuarios_.lista->Item(i)->MarcaPonto()) funcionarios << usuarios_.lista->Item(i);
    return funcionarios;
}

// As the filter dialog's "De" asks for it; the totals start empty, as in a new report
// window: a period without punches prints none.
RelatorioPreparado FonteMes::Prepara(RelatorioPontos& relatorio, const TUsuario& usuario, const PeriodoMes& periodo) {
    relatorio.TotalHoras.clear();
    relatorio.DebitoHoras.clear();
    relatorio.CreditoHoras.clear();
    filtro_ = TRelPontosPar();
    filtro_.CodUsuario = usuario.Codigo;
    filtro_.Periodo = true;
    filtro_.DataDe = DateToStr(periodo.de);
    filtro_.DataAte = DateToStr(periodo.ate);
    relatorio.Abre({banco_, escala_, usuarios_, filtro_});
    return relatorio.Prepara();
}

MesDoFuncionario FonteMes::Mes(const TUsuario& usuario, const PeriodoMes& periodo) {
    RelatorioPontos relatorio;
    Prepara(relatorio, usuario, periodo);
    return {usuario.Codigo, usuario.Nome, std::move(relatorio.pontos), relatorio.TotalHoras, relatorio.DebitoHoras,
            relatorio.CreditoHoras};
}

QStringList ExportaRelatoriosDoMes(FonteMes& fonte, const QList<const TUsuario*>& funcionarios, const PeriodoMes& periodo,
                                   const DescricaoFormato& formato, const QString& pasta, const AvancoPorEmpregado& avanco) {
    GravacaoAParte gravacao(pasta);
    RelatorioPontos relatorio;
    for (qsizetype i = 0; i < funcionarios.size(); ++i) {
        const TUsuario& usuario = *funcionarios[i];
        if (avanco && !avanco(static_cast<int>(i), usuario.Nome)) return {};
        ExportaRelatorio(fonte.Prepara(relatorio, usuario, periodo), formato.formato,
                         gravacao.Caminho(ArquivoDoRelatorio(usuario, formato.extensao)));
    }
    if (avanco && !avanco(static_cast<int>(funcionarios.size()), QString())) return {};
    return gravacao.Conclui();
}
