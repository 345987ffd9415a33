// The punch report of 10,000 rows of one user on SQLite: the whole path from the query to
// the saved file, in each format, and each export alone; against a plain QPdfWriter table
// (one drawText per cell, the lower bound of a PDF of those rows), the raw sqlite3 query
// reading every column as text, and libxlsxwriter writing the spreadsheet's typed cells
// alone. And vesk-admin relatorio for 500 employees over one month, per employee, against
// one such report saved from the preview.

#include "Cadastros.h"
#include "data/EsquemaVesk.h"
#include "attendance/uPontos.h"
#include "data/RepositorioPontos.h"
#include "reports/Exportacao.h"
#include "reports/FonteRelatorio.h"
#include "reports/GradeRelatorio.h"
#include "reports/ValorCelula.h"
#include "windows/frRelPontos.h"
#include "windows/frVisualizacao.h"
#include "store/Banco.h"
#include "attendance/uUsuario.h"

#include <QApplication>
#include <QPdfWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <map>
#include <stdexcept>
#include <xlsxwriter.h>

namespace {

constexpr int Linhas = 10000;
constexpr int Usuario = 7;

// A new SQLite data folder with the server system's tables, open as the station opens it.
void CriaPasta(TDatabase& banco, const QString& pasta) {
    CriaBaseSqlite(pasta);
    banco.DefinePasta(pasta);
    banco.Open();
    CriaTabelasVesk(banco.conexao());
}

// The day's row of a punch 08:00-12:00, 13:00-17:15 (15 minutes of credit), late on one
// day of each week.
void InsereDia(const RepositorioPontos& pontos, int usuario, const QDate& data) {
    constexpr qint64 Hora = 3600000;
    DiaPonto dia;
    dia.CodUsuario = usuario;
    dia.Turno = 1;
    dia.Data = data;
    dia.DiaSemana = data.dayOfWeek() % 7 + 1;
    dia.Marcacoes = {8 * Hora, 12 * Hora, 13 * Hora, 17 * Hora + Hora / 4, std::nullopt, std::nullopt};
    dia.TotalDia = 8 * Hora + Hora / 4;
    dia.Credito = Hora / 4;
    dia.Atrasado = QDate(1899, 12, 30).daysTo(data) % 7 == 3;
    dia.Adiantado = false;
    pontos.Insere(dia);
}

// A data folder whose PONTOS holds one row a day for user 7 from 1 January 2000.
class BaseRelatorio {
public:
    BaseRelatorio() {
        CriaPasta(banco, pasta_.path());
        TUsuario usuario;
        usuario.Codigo = Usuario;
        usuario.Login = QStringLiteral("maria");
        usuario.Nome = QStringLiteral("MARIA DA SILVA");
        usuario.Categoria = 0;
        usuario.Tipo = 1;
        usuario.Turno = AdicionaTurnoComercial(banco.conexao());
        AdicionaUsuario(banco.conexao(), usuario);
        TransacaoCadastro(banco.conexao(), [this] {
            const RepositorioPontos pontos(banco.conexao());
            for (int i = 0; i < Linhas; ++i) InsereDia(pontos, Usuario, QDate(2000, 1, 1).addDays(i));
        });
        CarregaFeriados(banco, escala);
        CarregaTurnos(banco, escala);
        CarregaUsuarios(banco, escala, usuarios);
        usuarios.atual = usuarios.lista->LocalizaCodigo(Usuario);
        filtro.CodUsuario = Usuario;
        filtro.Periodo = true;
    }

    DadosRelatorio dados() { return {banco, escala, usuarios, filtro}; }

    QString Arquivo(const QString& extensao) const { return pasta_.filePath(QStringLiteral("relatorio.") + extensao); }
    QString ArquivoSqlite() const { return pasta_.filePath(QStringLiteral("vesk.sqlite")); }

    TRelPontosPar filtro;

private:
    QTemporaryDir pasta_;
    TDatabase banco;
    Escala escala;
    UsuariosEstacao usuarios;
};

BaseRelatorio& Base() {
    static BaseRelatorio base;
    return base;
}

constexpr int Funcionarios = 500;

// A second data folder: 500 employees of the name list, each with the rows of March 2000
// that user 7 of the first folder also has, one page each.
class BaseLote {
public:
    BaseLote() {
        TDatabase banco;
        CriaPasta(banco, pasta_.path());
        Conexao& conexao = banco.conexao();
        const int turno = AdicionaTurnoComercial(conexao);
        TransacaoCadastro(conexao, [&conexao, turno] {
            const RepositorioPontos pontos(conexao);
            for (int f = 0; f < Funcionarios; ++f) {
                TUsuario usuario;
                usuario.Codigo = 1000 + f;
                usuario.Login = QStringLiteral("f%1").arg(f);
                usuario.Nome = QStringLiteral("FUNCIONÁRIO %1").arg(f);
                usuario.Categoria = 0;
                usuario.Tipo = 4;
                usuario.Turno = turno;
                AdicionaUsuario(conexao, usuario);
                for (int d = 1; d <= 31; ++d) InsereDia(pontos, usuario.Codigo, QDate(2000, 3, d));
            }
        });
    }

    QString Pasta() const { return pasta_.path(); }
    QString Saida() const { return pasta_.filePath(QStringLiteral("relatorios")); }

private:
    QTemporaryDir pasta_;
};

BaseLote& Lote() {
    static BaseLote base;
    return base;
}

const DescricaoFormato& Descricao(FormatoExportacao formato) {
    for (const DescricaoFormato& descricao : FormatosExportacao())
        if (descricao.formato == formato) return descricao;
    throw std::logic_error("formato desconhecido");
}

// MostraRelatorio as the filter dialog calls it, the preview saving the file at once.
void Relatorio(benchmark::State& estado, FormatoExportacao formato) {
    const QString arquivo = Base().Arquivo(Descricao(formato).extensao);
    int paginas = 0;
    DefineExibicaoVisualizacao([&](TfrmVisualizacao& janela) {
        paginas = static_cast<int>(janela.Relatorio().paginas.size());
        janela.Salva(arquivo, formato);
    });
    for (auto _ : estado) MostraRelatorio(Base().dados());
    DefineExibicaoVisualizacao({});
    estado.counters["paginas"] = paginas;
}

// The export alone, of a report prepared once.
void Exportacao(benchmark::State& estado, FormatoExportacao formato) {
    const QString arquivo = Base().Arquivo(Descricao(formato).extensao);
    TfrmRelPontos janela;
    janela.Abre(Base().dados());
    const RelatorioPreparado relatorio = janela.Prepara();
    for (auto _ : estado) ExportaRelatorio(relatorio, formato, arquivo);
}

// Only the query and the pages laid out, with the rules (the totals query among them).
void Preparacao(benchmark::State& estado) {
    TfrmRelPontos janela;
    const DadosRelatorio dados = Base().dados();
    for (auto _ : estado) {
        janela.Abre(dados);
        benchmark::DoNotOptimize(janela.Prepara().paginas.size());
    }
}

// The raw query: the report's SELECT through sqlite3, every column read as text.
QList<QStringList> ConsultaBruta() {
    sqlite3* banco = nullptr;
    if (sqlite3_open_v2(qPrintable(Base().ArquivoSqlite()), &banco, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(banco));
    sqlite3_stmt* consulta = nullptr;
    const char* sql = "SELECT * FROM PONTOS WHERE COD_USUARIO = 7 ORDER BY DATA";
    if (sqlite3_prepare_v2(banco, sql, -1, &consulta, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(banco));
    QList<QStringList> linhas;
    while (sqlite3_step(consulta) == SQLITE_ROW) {
        QStringList linha;
        for (int c = 0; c < sqlite3_column_count(consulta); ++c)
            linha << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(consulta, c)));
        linhas << linha;
    }
    sqlite3_finalize(consulta);
    sqlite3_close(banco);
    return linhas;
}

void ReferenciaConsulta(benchmark::State& estado) {
    for (auto _ : estado) benchmark::DoNotOptimize(ConsultaBruta().size());
}

// A plain table of the same rows: 13 columns, 55 lines a page, one drawText per cell.
void ReferenciaPdf(benchmark::State& estado) {
    const QList<QStringList> linhas = ConsultaBruta();
    const QString arquivo = Base().Arquivo(QStringLiteral("referencia.pdf"));
    for (auto _ : estado) {
        QPdfWriter pdf(arquivo);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QPainter pintor(&pdf);
        pintor.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
        const double linha = pdf.height() / 56.0, coluna = pdf.width() / 13.0;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (i > 0 && i % 55 == 0) pdf.newPage();
            const double y = (i % 55 + 1) * linha;
            for (int c = 0; c < 13; ++c) pintor.drawText(QPointF(c * coluna, y), linhas[i].value(c + 2));
        }
    }
}

// libxlsxwriter alone writing the spreadsheet export's cells: the same sheet, formats,
// column widths, print setup and typed values, taken from the report beforehand.
struct CelulaBruta {
    lxw_row_t linha;
    lxw_col_t coluna;
    size_t formato;
    bool texto;
    double numero;
    QByteArray utf8;
};

struct FormatoBruto {
    QByteArray fonte;
    double pontos;
    lxw_color_t cor;
    bool negrito;
    const char* numerico;
};

void ReferenciaPlanilha(benchmark::State& estado) {
    TfrmRelPontos janela;
    janela.Abre(Base().dados());
    const RelatorioPreparado relatorio = janela.Prepara();
    const GradeRelatorio grade = GradeDoRelatorio(relatorio);
    std::vector<CelulaBruta> celulas;
    std::vector<FormatoBruto> formatos;
    std::map<std::pair<const ItemRelatorio*, TipoValor>, size_t> indices;
    for (size_t l = 0; l < grade.linhas.size(); ++l)
        for (const CelulaGrade& celula : grade.linhas[l].celulas) {
            if (celula.texto.isEmpty()) continue;
            const ValorCelula valor = celula.item->somenteTexto ? ValorCelula{} : LeValorCelula(celula.texto);
            const auto [achado, novo] = indices.try_emplace({celula.item, valor.tipo}, formatos.size());
            if (novo) {
                const char* numericos[] = {nullptr, "dd/mm/yyyy", "hh:mm:ss", "dd/mm/yyyy hh:mm:ss", nullptr, "[$-416]0.00"};
                formatos.push_back({celula.item->fonte.families().value(0).toUtf8(), celula.item->fonte.pointSizeF(),
                                    static_cast<lxw_color_t>(celula.item->cor.rgb() & 0xFFFFFF), celula.item->fonte.bold(),
                                    numericos[static_cast<int>(valor.tipo)]});
            }
            celulas.push_back({static_cast<lxw_row_t>(l), static_cast<lxw_col_t>(celula.coluna), achado->second,
                               valor.tipo == TipoValor::Texto, valor.numero, celula.texto.toUtf8()});
        }
    const QByteArray arquivo = QFile::encodeName(Base().Arquivo(QStringLiteral("referencia.xlsx")));
    for (auto _ : estado) {
        lxw_workbook_options opcoes{};
        opcoes.constant_memory = LXW_TRUE;
        lxw_workbook* pasta = workbook_new_opt(arquivo.constData(), &opcoes);
        lxw_worksheet* folha = workbook_add_worksheet(pasta, "Relatório");
        std::vector<lxw_format*> prontos;
        for (const FormatoBruto& f : formatos) {
            lxw_format* formato = workbook_add_format(pasta);
            format_set_font_name(formato, f.fonte.constData());
            format_set_font_size(formato, f.pontos);
            format_set_font_color(formato, f.cor);
            if (f.negrito) format_set_bold(formato);
            if (f.numerico) format_set_num_format(formato, f.numerico);
            format_set_align(formato, LXW_ALIGN_LEFT);
            prontos.push_back(formato);
        }
        for (lxw_col_t c = 0; c < static_cast<lxw_col_t>(grade.colunas); ++c) worksheet_set_column(folha, c, c, 10, nullptr);
        worksheet_set_paper(folha, 9);
        worksheet_fit_to_pages(folha, 1, 0);
        worksheet_repeat_rows(folha, static_cast<lxw_row_t>(grade.linhaCabecalhos), static_cast<lxw_row_t>(grade.linhaCabecalhos));
        for (const CelulaBruta& c : celulas) {
            if (c.texto)
                worksheet_write_string(folha, c.linha, c.coluna, c.utf8.constData(), prontos[c.formato]);
            else
                worksheet_write_number(folha, c.linha, c.coluna, c.numero, prontos[c.formato]);
        }
        if (workbook_close(pasta) != LXW_NO_ERROR) throw std::runtime_error("workbook_close");
    }
    estado.counters["celulas"] = static_cast<double>(celulas.size());
}

// One employee's month (user 7, March 2000) saved from the preview's Save: the Save alone,
// of a report laid out once, or the whole way a clerk went for each employee before the
// batch (the filter's query, the pages laid out, the preview, the Save).
void SalvarDaPrevia(benchmark::State& estado, FormatoExportacao formato, bool comPrevia) {
    TRelPontosPar& filtro = Base().filtro;
    const TRelPontosPar anterior = filtro;
    filtro.DataDe = QStringLiteral("01/03/2000");
    filtro.DataAte = QStringLiteral("31/03/2000");
    const QString arquivo = Base().Arquivo(QStringLiteral("mes.") + Descricao(formato).extensao);
    if (comPrevia) {
        DefineExibicaoVisualizacao([&](TfrmVisualizacao& janela) { janela.Salva(arquivo, formato); });
        for (auto _ : estado) MostraRelatorio(Base().dados());
    } else {
        DefineExibicaoVisualizacao([&](TfrmVisualizacao& janela) {
            for (auto _ : estado) janela.Salva(arquivo, formato);
        });
        MostraRelatorio(Base().dados());
    }
    DefineExibicaoVisualizacao({});
    filtro = anterior;
}

// vesk-admin relatorio for the 500 employees over March 2000, as a clerk runs it; the
// time of one employee is the counter "por_funcionario".
void LoteVeskAdmin(benchmark::State& estado, const char* formato) {
    for (auto _ : estado) {
        QProcess processo;
        processo.start(QStringLiteral(VESK_ADMIN),
                       {QStringLiteral("relatorio"), Lote().Pasta(), QStringLiteral("--de"), QStringLiteral("01/03/2000"),
                        QStringLiteral("--ate"), QStringLiteral("31/03/2000"), QStringLiteral("--formato"),
                        QString::fromLatin1(formato), QStringLiteral("--saida"), Lote().Saida()});
        if (!processo.waitForFinished(600000) || processo.exitCode() != 0)
            throw std::runtime_error(processo.readAllStandardError().toStdString());
    }
    estado.counters["por_funcionario"] =
        benchmark::Counter(static_cast<double>(estado.iterations()) * Funcionarios, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Registra() {
    const struct {
        const char* nome;
        FormatoExportacao formato;
    } formatos[] = {{"pdf", FormatoExportacao::Pdf},           {"texto", FormatoExportacao::Texto},
                    {"csv", FormatoExportacao::Csv},           {"html", FormatoExportacao::Html},
                    {"planilha", FormatoExportacao::Planilha}, {"rtf", FormatoExportacao::Rtf}};
    for (const auto& f : formatos)
        benchmark::RegisterBenchmark((std::string("Relatorio/") + f.nome).c_str(), Relatorio, f.formato)
            ->Unit(benchmark::kMillisecond);
    for (const auto& f : formatos)
        benchmark::RegisterBenchmark((std::string("Exportacao/") + f.nome).c_str(), Exportacao, f.formato)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Preparacao", Preparacao)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Referencia/consulta-sqlite3", ReferenciaConsulta)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Referencia/pdf-uma-celula-por-drawText", ReferenciaPdf)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Referencia/planilha-libxlsxwriter", ReferenciaPlanilha)->Unit(benchmark::kMillisecond);
    for (const auto& f : {formatos[0], formatos[4]}) {
        // Wall-clock time on both sides: the batch runs in a process of its own.
        benchmark::RegisterBenchmark((std::string("Lote/salvar-da-previa/") + f.nome).c_str(), SalvarDaPrevia, f.formato, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("Lote/previa-e-salvar/") + f.nome).c_str(), SalvarDaPrevia, f.formato, true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("Lote/vesk-admin-500/") + f.nome).c_str(), LoteVeskAdmin,
                                     f.formato == FormatoExportacao::Pdf ? "pdf" : "xlsx")
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Lote();  // before Base(), which leaves the database open on its own folder
    Base();
    Registra();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
