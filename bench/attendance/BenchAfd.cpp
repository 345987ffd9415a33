// The AFD of a journal of 1,000,000 punches (SQLite): EscreveAfd against the raw C
// library reading the same rows in NSR order and writing the same fixed-width lines.

#include "ConexaoBruta.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "record/ArquivoAfd.h"
#include "record/CadastroDoRegistro.h"
#include "record/TabelasDoRegistro.h"
#include "store/Banco.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int Marcacoes = 1000000;

// 1,000 employees punching four times a day from 1 January 2025, chained as the station
// chains them; written straight with the C library in one transaction.
void EncheDiario(sqlite3* banco) {
    ExecutaSqlite(banco, "BEGIN");
    sqlite3_stmt* insercao = nullptr;
    sqlite3_prepare_v2(banco,
                       "INSERT INTO DIARIO_PONTO (NSR,TIPO,COD_USUARIO,CPF,DIA,DATA_HORA,GRAVACAO,ESTACAO,COLETOR,OFFLINE,"
                       "MARCACAO,HASH_SHA256) VALUES (?,7,?,?,?,?,?,'bench','03',0,?,?)",
                       -1, &insercao, nullptr);
    QByteArray anterior;
    const QDate inicio(2025, 1, 1);
    for (int n = 0; n < Marcacoes; ++n) {
        RegistroDiario r;
        r.nsr = n + 2;  // after the employer's row
        r.tipo = 7;
        r.codUsuario = n / 4 % 1000 + 1;
        r.cpf = QString::number(10000000000LL + r.codUsuario);
        const QDateTime momento(inicio.addDays(n / 4000), QTime(8 + 3 * (n % 4), n % 60, 7), Qt::OffsetFromUTC, -3 * 3600);
        r.dataHora = r.gravacao = Afd::DataHora(momento);
        r.coletor = QStringLiteral("03");
        r.hash = Afd::HashMarcacao(r, QString::fromLatin1(anterior));
        anterior = r.hash.toLatin1();
        const QByteArray cpf = r.cpf.toLatin1(), dia = r.dataHora.left(10).toLatin1(), dataHora = r.dataHora.toLatin1();
        sqlite3_bind_int64(insercao, 1, r.nsr);
        sqlite3_bind_int(insercao, 2, r.codUsuario);
        sqlite3_bind_text(insercao, 3, cpf.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insercao, 4, dia.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insercao, 5, dataHora.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insercao, 6, dataHora.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insercao, 7, n % 4);
        sqlite3_bind_text(insercao, 8, anterior.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insercao) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(banco));
        sqlite3_reset(insercao);
    }
    sqlite3_finalize(insercao);
    ExecutaSqlite(banco, "COMMIT");
}

struct BaseAfd {
    QTemporaryDir pasta;
    TDatabase banco{pasta.path()};
    BaseAfd() {
        CriaBaseSqlite(pasta.path());
        CriaTabelasVesk(banco.conexao());
        GaranteEsquemaEstacao(banco.conexao());
        Empregador e;
        e.documento = QStringLiteral("11222333000181");
        e.nome = QStringLiteral("Empresa de Medida");
        DefineEmpregador(banco.conexao(), e);
        banco.Close();
        sqlite3* banco = AbreSqliteDaEstacao(pasta.path());
        EncheDiario(banco);
        sqlite3_close(banco);
    }
};

BaseAfd& Base() {
    static BaseAfd base;
    return base;
}

void AfdVozer(benchmark::State& estado) {
    TDatabase& banco = Base().banco;
    QTemporaryDir saida;
    for (auto _ : estado) {
        const ResultadoAfd r = EscreveAfd(banco.conexao(), QDate(2025, 1, 1), QDate(2026, 12, 31), saida.path());
        estado.counters["marcacoes"] = static_cast<double>(r.contagem.tipo7);
    }
    banco.Close();
}

void AfdBruto(benchmark::State& estado) {
    Base();
    QTemporaryDir saida;
    sqlite3* banco = AbreSqliteDaEstacao(Base().pasta.path());
    for (auto _ : estado) {
        QFile arquivo(saida.filePath(QStringLiteral("bruto.txt")));
        if (!arquivo.open(QIODevice::WriteOnly)) throw std::runtime_error("saida");
        sqlite3_stmt* leitura = nullptr;
        sqlite3_prepare_v2(banco,
                           "SELECT NSR,DATA_HORA,CPF,GRAVACAO,COLETOR,OFFLINE,HASH_SHA256 FROM DIARIO_PONTO WHERE "
                           "DIA >= '2025-01-01' AND DIA <= '2026-12-31' ORDER BY NSR",
                           -1, &leitura, nullptr);
        QByteArray bloco;
        char linha[160];
        while (sqlite3_step(leitura) == SQLITE_ROW) {
            snprintf(linha, sizeof linha, "%09lld7%-24s%012lld%-24s%-2s%d%-64s\r\n",
                     static_cast<long long>(sqlite3_column_int64(leitura, 0)), sqlite3_column_text(leitura, 1),
                     static_cast<long long>(sqlite3_column_int64(leitura, 2)), sqlite3_column_text(leitura, 3),
                     sqlite3_column_text(leitura, 4), sqlite3_column_int(leitura, 5), sqlite3_column_text(leitura, 6));
            bloco += linha;
            if (bloco.size() > (1 << 20)) {
                arquivo.write(bloco);
                bloco.clear();
            }
        }
        sqlite3_finalize(leitura);
        arquivo.write(bloco);
    }
    sqlite3_close(banco);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Afd/sqlite/vozer", AfdVozer)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("Afd/sqlite/bruto", AfdBruto)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
