// The office's Funcionários tab on a base of 10,000 users (each an employee of the legal
// record with a CPF): the tab ready on screen against a minimal QTableView showing the
// same rows read with the raw sqlite3 library, and one keystroke in its search field.
// See README.md.

#include "BaseGrande.h"
#include "ConexaoBruta.h"
#include "data/EsquemaEstacao.h"
#include "office/AbaFuncionarios.h"
#include "store/Banco.h"

#include <QApplication>
#include <QAbstractTableModel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// The large base of bench/startup, its users given employee rows (CPF, admission, role)
// and the station's own tables.
struct Base {
    QTemporaryDir pasta;
    TDatabase banco;
    Base() {
        CriaBaseGrande(pasta.path(), LayoutVesk::Atual());
        banco.DefinePasta(pasta.path());
        GaranteEsquemaEstacao(banco.conexao());
        sqlite3* bruto = AbreSqliteDaEstacao(pasta.path());
        ExecutaSqlite(bruto, "INSERT INTO EMPREGADOS (COD_USUARIO, CPF, ADMISSAO, CARGO) SELECT CODIGO, "
                             "printf('%011d', CODIGO * 7919), '2020-01-02', 'Auxiliar' FROM USUARIOS");
        sqlite3_close(bruto);
    }
};

Base& BaseGestao() {
    static Base base;
    return base;
}

void Processa() { QCoreApplication::processEvents(); }

// The rows as the office's table shows them, read by one query of the raw library.
class ModeloBruto : public QAbstractTableModel {
public:
    explicit ModeloBruto(const QString& pasta) {
        sqlite3* banco = AbreSqliteDaEstacao(pasta);
        sqlite3_stmt* consulta = nullptr;
        sqlite3_prepare_v2(banco,
                           "SELECT U.CODIGO, U.NOME, U.TIPO, U.TURNO, E.CPF, E.ADMISSAO, E.CARGO, D.DATA FROM USUARIOS U "
                           "LEFT JOIN EMPREGADOS E ON E.COD_USUARIO = U.CODIGO "
                           "LEFT JOIN GESTAO_DESLIGAMENTOS D ON D.COD_USUARIO = U.CODIGO ORDER BY U.CODIGO",
                           -1, &consulta, nullptr);
        while (sqlite3_step(consulta) == SQLITE_ROW) {
            std::array<QString, 8> linha;
            for (int c = 0; c < 8; ++c)
                linha[c] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(consulta, c)));
            linhas_.push_back(std::move(linha));
        }
        sqlite3_finalize(consulta);
        sqlite3_close(banco);
    }
    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : static_cast<int>(linhas_.size()); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex& indice, int papel) const override {
        return papel == Qt::DisplayRole ? QVariant(linhas_[indice.row()][indice.column()]) : QVariant();
    }

private:
    std::vector<std::array<QString, 8>> linhas_;
};

// From nothing to the window on screen with its rows, and the events it left handled.
template <typename Janela, typename Cria>
void Pronta(benchmark::State& estado, Cria cria) {
    for (auto _ : estado) {
        std::unique_ptr<Janela> janela = cria();
        janela->show();
        Processa();
        estado.PauseTiming();
        janela.reset();
        Processa();
        estado.ResumeTiming();
    }
    estado.SetItemsProcessed(estado.iterations() * UsuariosGrande);
}

void AbaPronta(benchmark::State& estado) {
    Pronta<AbaFuncionarios>(estado, [] { return std::make_unique<AbaFuncionarios>(BaseGestao().banco.conexao(), 1); });
}

void TabelaMinimaPronta(benchmark::State& estado) {
    Pronta<QTableView>(estado, [] {
        auto* vista = new QTableView;
        vista->setModel(new ModeloBruto(BaseGestao().pasta.path()));
        vista->model()->setParent(vista);
        return std::unique_ptr<QTableView>(vista);
    });
}

// One key typed in the search field and its backspace, in turn: each a keystroke, with
// the table filtered and painted again.
void TeclaNaPesquisa(benchmark::State& estado) {
    AbaFuncionarios aba(BaseGestao().banco.conexao(), 1);
    aba.show();
    Processa();
    auto* pesquisa = aba.findChild<QLineEdit*>(QStringLiteral("edPesquisa"));
    pesquisa->setText(QStringLiteral("usuario 1"));
    Processa();
    bool apaga = false;
    for (auto _ : estado) {
        if (apaga)
            pesquisa->backspace();
        else
            pesquisa->insert(QStringLiteral("2"));
        Processa();
        apaga = !apaga;
    }
}

}  // namespace

BENCHMARK(AbaPronta)->Name("Funcionarios10000/gestao")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TabelaMinimaPronta)->Name("Funcionarios10000/qtableview-bruto")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TeclaNaPesquisa)->Name("Funcionarios10000/tecla-na-pesquisa")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BaseGestao();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
