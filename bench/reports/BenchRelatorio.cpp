// The punch report of 10,000 rows of one user on SQLite: the whole path from the query to
// the saved file, in each format, and each export alone; against a plain QPdfWriter table
// (one drawText per cell, the lower bound of a PDF of those rows) and the raw sqlite3
// query reading every column as text.

#include "LayoutVesk.h"
#include "attendance/uPontos.h"
#include "reports/Exportacao.h"
#include "reports/FonteRelatorio.h"
#include "reports/frRelPontos.h"
#include "reports/frVisualizacao.h"
#include "store/Banco.h"
#include "store/uPellarDB.h"
#include "users/uUsuario.h"

#include <QApplication>
#include <QPdfWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int Linhas = 10000;
constexpr int Usuario = 7;

// A data folder whose PONTOS holds one row a day for user 7 from 1 January 2000.
class BaseRelatorio {
public:
    BaseRelatorio() {
        CriaBaseSqlite(pasta_.path());
        Aliases::Define(QStringLiteral("VESK"), QStringLiteral("PARADOX"), pasta_.path());
        DataBaseVESK().Open();
        CriaTabelas();
        UsuarioNovo usuario;
        usuario.codigo = Usuario;
        usuario.login = QStringLiteral("maria");
        usuario.nome = QStringLiteral("MARIA DA SILVA");
        usuario.turno = AdicionaTurno(TurnoNovo::Comercial());
        AdicionaUsuario(usuario);
        DataBaseVESK().TransacaoSerializada(0, [] {
            for (int i = 0; i < Linhas; ++i) {
                const TDateTime dia = EncodeDate(2000, 1, 1) + i;
                TXQuery q;
                q.SQL << QStringLiteral(
                             "INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,DIA_SEMANA,ENTRADA1,SAIDA1,ENTRADA2,SAIDA2,"
                             "TOTAL_DIA,CREDITO,ATRASADO,ADIANTADO) VALUES (%1,1,%2,%3,'08:00:00','12:00:00','13:00:00',"
                             "'17:15:00','08:15:00','00:15:00',%4,False)")
                             .arg(Usuario)
                             .arg(SQLData(dia))
                             .arg(DayOfWeek(dia))
                             .arg(SQLLogico(i % 7 == 3));
                q.ExecSQL();
            }
        });
        CarregaFeriados();
        CarregaTurnos();
        CarregaUsuarios();
        UsuarioAtual = ListaUsuarios->LocalizaCodigo(Usuario);
        RelPontosPar.CodUsuario = Usuario;
        RelPontosPar.Periodo = true;
    }

    QString Arquivo(const QString& extensao) const { return pasta_.filePath(QStringLiteral("relatorio.") + extensao); }
    QString ArquivoSqlite() const { return pasta_.filePath(QStringLiteral("vesk.sqlite")); }

private:
    QTemporaryDir pasta_;
};

BaseRelatorio& Base() {
    static BaseRelatorio base;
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
    for (auto _ : estado) MostraRelatorio(MontaSQLPontos());
    DefineExibicaoVisualizacao({});
    estado.counters["paginas"] = paginas;
}

// The export alone, of a report prepared once.
void Exportacao(benchmark::State& estado, FormatoExportacao formato) {
    const QString arquivo = Base().Arquivo(Descricao(formato).extensao);
    TfrmRelPontos janela;
    janela.qPontos.SQL[0] = QStringLiteral("SELECT * FROM PONTOS WHERE ") + MontaSQLPontos();
    janela.qPontos.Open();
    FonteConsulta fonte(janela.qPontos);
    const RelatorioPreparado relatorio = PreparaRelatorio(janela.qrRelatorio, fonte);
    for (auto _ : estado) ExportaRelatorio(relatorio, formato, arquivo);
}

// Only the query and the pages laid out, with the rules (the totals query among them).
void Preparacao(benchmark::State& estado) {
    TfrmRelPontos janela;
    janela.qPontos.SQL[0] = QStringLiteral("SELECT * FROM PONTOS WHERE ") + MontaSQLPontos();
    for (auto _ : estado) {
        janela.qPontos.Close();
        janela.qPontos.Open();
        FonteConsulta fonte(janela.qPontos);
        benchmark::DoNotOptimize(PreparaRelatorio(janela.qrRelatorio, fonte).paginas.size());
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
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Base();
    Registra();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
