/*
 * Builds the database rows and loaded objects that report tests work on, and records what a
 * preview would have shown. PontoTeste values, written by hand or made by DiaNormal and DiasUteis,
 * pass through DiaDe into the repository, and Filtra then chooses which of them a report covers.
 * CapturaPrevia hooks itself in as the handler that receives preview windows, so it must exist
 * before the report is previewed.
 */
#include "RelatorioTeste.h"

#include "Cadastros.h"
#include "data/EsquemaVesk.h"
#include "attendance/uPontos.h"
#include "data/RepositorioPontos.h"
#include "reports/Exportacao.h"
#include "store/Banco.h"
#include "attendance/uUsuario.h"

#include <QPrintPreviewWidget>
#include <cmath>

namespace {

// Hours such as 08:00, a third of a day, have no exact binary fraction, so the product is rounded;
// truncating could lose a millisecond. An empty time stays empty and doesn't become midnight.
std::optional<qint64> Ms(const std::optional<TDateTime>& hora) {
    return hora ? std::optional<qint64>(std::llround(TimeOf(*hora) * MSegPorDia)) : std::nullopt;
}

DiaPonto DiaDe(const PontoTeste& p) {
    DiaPonto dia;
    dia.CodUsuario = p.usuario;
    dia.Turno = 1;
    dia.Data = ParaQDate(p.data);
    dia.DiaSemana = p.diaSemana.value_or(DayOfWeek(p.data));
    for (size_t m = 0; m < p.horas.size(); ++m) dia.Marcacoes[m] = Ms(p.horas[m]);
    dia.TotalDia = Ms(p.total);
    dia.Credito = Ms(p.credito);
    dia.Debito = Ms(p.debito);
    dia.Atrasado = p.atrasado;
    dia.Adiantado = p.adiantado;
    return dia;
}

}  // namespace

TDateTime Dia(int ano, int mes, int dia) { return EncodeDate(ano, mes, dia); }

TDateTime Hora(int hora, int minuto) { return EncodeTime(hora, minuto, 0); }

// The total and the credit are fixed figures, not worked out from the marks: 4 h plus 4 h 15 min
// make 08:15, 15 min over an eight-hour day.
PontoTeste DiaNormal(TDateTime data, int usuario) {
    PontoTeste ponto;
    ponto.usuario = usuario;
    ponto.data = data;
    ponto.horas = {Hora(8, 0), Hora(12, 0), Hora(13, 0), Hora(17, 15), std::nullopt, std::nullopt};
    ponto.total = Hora(8, 15);
    ponto.credito = Hora(0, 15);
    return ponto;
}

QList<PontoTeste> DiasUteis(TDateTime inicio, int quantos, int usuario) {
    QList<PontoTeste> pontos;
    // Days 1 and 7 are Sunday and Saturday. Three days from a Friday give Friday, Monday and
    // Tuesday.
    for (TDateTime dia = inicio; pontos.size() < quantos; ++dia)
        if (DayOfWeek(dia) != 1 && DayOfWeek(dia) != 7) pontos << DiaNormal(dia, usuario);
    return pontos;
}

QString NomeDoDia(TDateTime data) {
    static const QStringList nomes{QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                                   QStringLiteral("Quarta"),  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                                   QStringLiteral("Sábado")};
    // QDate counts Monday as 1 to Sunday as 7; the remainder moves Sunday to 0, the head of the
    // list.
    return nomes[ParaQDate(data).dayOfWeek() % 7];
}

RelatorioTeste::RelatorioTeste(BaseTeste& base, TDateTime agora) : base_(base), relogio_(agora) {
    // The order matters: the tables come first, the shift before the user who holds its code, and
    // the loading after both, or the loaded lists would lack them.
    CriaTabelasVesk(base.conexao());
    TUsuario usuario;
    usuario.Codigo = CodigoUsuario;
    usuario.Login = QStringLiteral("maria");
    usuario.Nome = NomeUsuario;
    usuario.Categoria = 0;
    usuario.Tipo = 1;
    usuario.Turno = AdicionaTurnoComercial(base.conexao());
    AdicionaUsuario(base.conexao(), usuario);
    CarregaFeriados(base.banco(), escala);
    CarregaTurnos(base.banco(), escala);
    CarregaUsuarios(base.banco(), escala, usuarios);
    usuarios.atual = usuarios.lista->LocalizaCodigo(CodigoUsuario);
}

void RelatorioTeste::Insere(const QList<PontoTeste>& pontos) {
    const RepositorioPontos repositorio(base_.conexao());
    for (const PontoTeste& ponto : pontos) repositorio.Insere(DiaDe(ponto));
}

void RelatorioTeste::Filtra(int usuario, bool mes) {
    // Starting from a fresh filter keeps settings of an earlier call from leaking into this one.
    filtro = TRelPontosPar();
    filtro.CodUsuario = usuario;
    filtro.Mes = mes;
    filtro.Periodo = !mes;
}

CapturaPrevia::CapturaPrevia(const QString& pasta, ExibicaoVisualizacao extra) : pasta_(pasta), extra_(std::move(extra)) {
    DefineExibicaoVisualizacao([this](TfrmVisualizacao& janela) { Captura(janela); });
}

// The handler holds a pointer to this object, so it must not outlive it. An empty handler is set;
// one that was there before isn't brought back.
CapturaPrevia::~CapturaPrevia() { DefineExibicaoVisualizacao({}); }

void CapturaPrevia::Captura(TfrmVisualizacao& janela) {
    const RelatorioPreparado& relatorio = janela.Relatorio();
    PreviaCapturada previa;
    previa.pdf = QStringLiteral("%1/previa-%2.pdf").arg(pasta_).arg(previas.size() + 1);
    janela.Salva(previa.pdf, FormatoExportacao::Pdf);
    previa.paginas = static_cast<int>(relatorio.paginas.size());
    janela.Previa()->updatePreview();
    previa.paginasDaPrevia = janela.Previa()->pageCount();
    previa.textoPagina = janela.TextoPagina();
    for (const PaginaImpressa& pagina : relatorio.paginas)
        for (const BandaImpressa& banda : pagina.bandas) {
            // The title and the summary keep the texts of the last such band, while detail bands
            // add up over the pages in print order.
            if (banda.banda->tipo == TipoBanda::Titulo) previa.titulo = banda.textos;
            if (banda.banda->tipo == TipoBanda::Detalhe) previa.detalhes << banda.textos;
            if (banda.banda->tipo == TipoBanda::Sumario) previa.sumario = banda.textos;
        }
    previas << previa;
    // Runs after the capture is stored, so extra_ can already find it at the end of previas.
    if (extra_) extra_(janela);
}

QString PastaSaida() { return QStringLiteral(PASTA_SAIDA_TESTE); }
