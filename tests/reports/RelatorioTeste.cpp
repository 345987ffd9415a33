#include "RelatorioTeste.h"

#include "Cadastros.h"
#include "data/EsquemaVesk.h"
#include "attendance/uPontos.h"
#include "reports/Exportacao.h"
#include "store/Banco.h"
#include "store/uPellarDB.h"
#include "attendance/uUsuario.h"

#include <QPrintPreviewWidget>

namespace {

QString Literal(const std::optional<TDateTime>& hora) { return hora ? SQLHora(*hora) : QStringLiteral("NULL"); }

QString InsertDe(const PontoTeste& p) {
    QStringList valores{SQLInteiro(p.usuario), QStringLiteral("1"), SQLData(p.data),
                        SQLInteiro(p.diaSemana.value_or(DayOfWeek(p.data)))};
    for (const auto& hora : p.horas) valores << Literal(hora);
    valores << Literal(p.total) << Literal(p.credito) << Literal(p.debito) << SQLLogico(p.atrasado)
            << SQLLogico(p.adiantado);
    return QStringLiteral(
               "INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,DIA_SEMANA,ENTRADA1,SAIDA1,ENTRADA2,SAIDA2,EXTRA1,EXTRA2,"
               "TOTAL_DIA,CREDITO,DEBITO,ATRASADO,ADIANTADO) VALUES (%1)")
        .arg(valores.join(QLatin1Char(',')));
}

}  // namespace

TDateTime Dia(int ano, int mes, int dia) { return EncodeDate(ano, mes, dia); }

TDateTime Hora(int hora, int minuto) { return EncodeTime(hora, minuto, 0); }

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
    for (TDateTime dia = inicio; pontos.size() < quantos; ++dia)
        if (DayOfWeek(dia) != 1 && DayOfWeek(dia) != 7) pontos << DiaNormal(dia, usuario);
    return pontos;
}

QString NomeDoDia(TDateTime data) {
    static const QStringList nomes{QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                                   QStringLiteral("Quarta"),  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                                   QStringLiteral("Sábado")};
    return nomes[ParaQDate(data).dayOfWeek() % 7];
}

RelatorioTeste::RelatorioTeste(BaseTeste& base, TDateTime agora) : base_(base), relogio_(agora) {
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
    for (const PontoTeste& ponto : pontos) base_.executa(InsertDe(ponto));
}

void RelatorioTeste::Filtra(int usuario, bool mes) {
    filtro = TRelPontosPar();
    filtro.CodUsuario = usuario;
    filtro.Mes = mes;
    filtro.Periodo = !mes;
}

CapturaPrevia::CapturaPrevia(const QString& pasta, ExibicaoVisualizacao extra) : pasta_(pasta), extra_(std::move(extra)) {
    DefineExibicaoVisualizacao([this](TfrmVisualizacao& janela) { Captura(janela); });
}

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
            if (banda.banda->tipo == TipoBanda::Titulo) previa.titulo = banda.textos;
            if (banda.banda->tipo == TipoBanda::Detalhe) previa.detalhes << banda.textos;
            if (banda.banda->tipo == TipoBanda::Sumario) previa.sumario = banda.textos;
        }
    previas << previa;
    if (extra_) extra_(janela);
}

QString PastaSaida() { return QStringLiteral(PASTA_SAIDA_TESTE); }
