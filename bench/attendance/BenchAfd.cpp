// The AFD of a journal of 1,000,000 punches on each back end: EscreveAfd against the raw C
// library reading the same rows in NSR order and writing the same fixed-width lines.

#include "ConexaoBruta.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "record/ArquivoAfd.h"
#include "record/CadastroDoRegistro.h"
#include "record/TabelasDoRegistro.h"
#include "store/Banco.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int Marcacoes = 1000000;

const char* const LeituraBruta =
    "SELECT NSR,DATA_HORA,CPF,GRAVACAO,COLETOR,OFFLINE,HASH_SHA256 FROM DIARIO_PONTO WHERE "
    "DIA >= '2025-01-01' AND DIA <= '2026-12-31' ORDER BY NSR";

// 1,000 employees punching four times a day from 1 January 2025, chained as the station
// chains them; each row handed to grava as its columns in text, in the table's order
// from NSR to HASH_SHA256 (TIPO, ESTACAO, COLETOR and OFFLINE fixed, the others NULL).
template <class Grava>
void FazDiario(Grava grava) {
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
        grava(r.nsr, r.codUsuario, r.cpf.toLatin1(), r.dataHora.left(10).toLatin1(), r.dataHora.toLatin1(), n % 4, anterior);
    }
}

// Written straight with the C library in one transaction.
void EncheSqlite(sqlite3* banco) {
    ExecutaSqlite(banco, "BEGIN");
    sqlite3_stmt* insercao = nullptr;
    sqlite3_prepare_v2(banco,
                       "INSERT INTO DIARIO_PONTO (NSR,TIPO,COD_USUARIO,CPF,DIA,DATA_HORA,GRAVACAO,ESTACAO,COLETOR,OFFLINE,"
                       "MARCACAO,HASH_SHA256) VALUES (?,7,?,?,?,?,?,'bench','03',0,?,?)",
                       -1, &insercao, nullptr);
    FazDiario([&](qint64 nsr, int codigo, const QByteArray& cpf, const QByteArray& dia, const QByteArray& dataHora,
                  int marcacao, const QByteArray& hash) {
        sqlite3_bind_int64(insercao, 1, nsr);
        sqlite3_bind_int(insercao, 2, codigo);
        sqlite3_bind_text(insercao, 3, cpf.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insercao, 4, dia.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insercao, 5, dataHora.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insercao, 6, dataHora.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insercao, 7, marcacao);
        sqlite3_bind_text(insercao, 8, hash.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insercao) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(banco));
        sqlite3_reset(insercao);
    });
    sqlite3_finalize(insercao);
    ExecutaSqlite(banco, "COMMIT");
}

// Copied in bulk; the journal's own triggers (one NSR check a row) are off meanwhile.
void EnchePostgres(pg_conn* servidor) {
    ExecutaPg(servidor, "ALTER TABLE DIARIO_PONTO DISABLE TRIGGER USER");
    CopiaPg copia(servidor, "COPY DIARIO_PONTO (NSR,TIPO,COD_USUARIO,CPF,DIA,DATA_HORA,GRAVACAO,ESTACAO,COLETOR,OFFLINE,"
                            "MARCACAO,HASH_SHA256) FROM STDIN");
    FazDiario([&](qint64 nsr, int codigo, const QByteArray& cpf, const QByteArray& dia, const QByteArray& dataHora,
                  int marcacao, const QByteArray& hash) {
        copia.Linha(QByteArray::number(nsr) + "\t7\t" + QByteArray::number(codigo) + '\t' + cpf + '\t' + dia + '\t' + dataHora +
                    '\t' + dataHora + "\tbench\t03\t0\t" + QByteArray::number(marcacao) + '\t' + hash + '\n');
    });
    copia.Termina();
    ExecutaPg(servidor, "ALTER TABLE DIARIO_PONTO ENABLE TRIGGER USER");
    ExecutaPg(servidor, "ANALYZE DIARIO_PONTO");
}

// The data folder of one back end, for the whole run.
class BaseAfd {
public:
    explicit BaseAfd(bool postgres) {
        if (postgres) {
            servidor_ = std::make_unique<BancoPgDeMedida>("vozer_afd");
            DefineServidor(pasta.path(), QString::fromUtf8(servidor_->conexao()));
        } else {
            CriaBaseSqlite(pasta.path());
        }
        {
            TDatabase banco(pasta.path());
            CriaTabelasVesk(banco.conexao());
            GaranteEsquemaEstacao(banco.conexao());
            Empregador e;
            e.documento = QStringLiteral("11222333000181");
            e.nome = QStringLiteral("Empresa de Medida");
            DefineEmpregador(banco.conexao(), e);
        }
        if (postgres) {
            pg_conn* servidor = ConectaPg(servidor_->conexao());
            EnchePostgres(servidor);
            PQfinish(servidor);
        } else {
            sqlite3* banco = AbreSqliteDaEstacao(pasta.path());
            EncheSqlite(banco);
            sqlite3_close(banco);
        }
    }

    QByteArray Conexao() const { return servidor_->conexao(); }

    QTemporaryDir pasta;

private:
    std::unique_ptr<BancoPgDeMedida> servidor_;  // PostgreSQL: the database of the run
};

std::unique_ptr<BaseAfd> bases[2];

BaseAfd& Base(bool postgres) {
    auto& base = bases[postgres ? 1 : 0];
    if (!base) base = std::make_unique<BaseAfd>(postgres);
    return *base;
}

void AfdVozer(benchmark::State& estado, bool postgres) {
    TDatabase banco(Base(postgres).pasta.path());
    QTemporaryDir saida;
    for (auto _ : estado) {
        const ResultadoAfd r = EscreveAfd(banco.conexao(), QDate(2025, 1, 1), QDate(2026, 12, 31), saida.path());
        estado.counters["marcacoes"] = static_cast<double>(r.contagem.tipo7);
    }
}

// The same lines, from the values as the library gives them.
class LinhasBrutas {
public:
    explicit LinhasBrutas(const QString& caminho) : arquivo_(caminho) {
        if (!arquivo_.open(QIODevice::WriteOnly)) throw std::runtime_error("saida");
    }
    ~LinhasBrutas() { arquivo_.write(bloco_); }

    void Escreve(long long nsr, const char* dataHora, long long cpf, const char* gravacao, const char* coletor, int offline,
                 const char* hash) {
        char linha[160];
        snprintf(linha, sizeof linha, "%09lld7%-24s%012lld%-24s%-2s%d%-64s\r\n", nsr, dataHora, cpf, gravacao, coletor,
                 offline, hash);
        bloco_ += linha;
        if (bloco_.size() > (1 << 20)) {
            arquivo_.write(bloco_);
            bloco_.clear();
        }
    }

private:
    QFile arquivo_;
    QByteArray bloco_;
};

void AfdBruto(benchmark::State& estado, bool postgres) {
    BaseAfd& base = Base(postgres);
    QTemporaryDir saida;
    sqlite3* banco = postgres ? nullptr : AbreSqliteDaEstacao(base.pasta.path());
    pg_conn* servidor = postgres ? ConectaPg(base.Conexao()) : nullptr;
    for (auto _ : estado) {
        LinhasBrutas linhas(saida.filePath(QStringLiteral("bruto.txt")));
        if (postgres) {
            PGresult* r = PQexec(servidor, LeituraBruta);
            if (PQresultStatus(r) != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(servidor));
            for (int l = 0; l < PQntuples(r); ++l)
                linhas.Escreve(std::atoll(PQgetvalue(r, l, 0)), PQgetvalue(r, l, 1), std::atoll(PQgetvalue(r, l, 2)),
                               PQgetvalue(r, l, 3), PQgetvalue(r, l, 4), std::atoi(PQgetvalue(r, l, 5)), PQgetvalue(r, l, 6));
            PQclear(r);
            continue;
        }
        sqlite3_stmt* leitura = nullptr;
        sqlite3_prepare_v2(banco, LeituraBruta, -1, &leitura, nullptr);
        const auto texto = [leitura](int coluna) { return reinterpret_cast<const char*>(sqlite3_column_text(leitura, coluna)); };
        while (sqlite3_step(leitura) == SQLITE_ROW)
            linhas.Escreve(sqlite3_column_int64(leitura, 0), texto(1), sqlite3_column_int64(leitura, 2), texto(3), texto(4),
                           sqlite3_column_int(leitura, 5), texto(6));
        sqlite3_finalize(leitura);
    }
    sqlite3_close(banco);
    PQfinish(servidor);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool comPostgres = !qEnvironmentVariableIsEmpty("VOZER_PG_TESTE");
    if (!comPostgres) fprintf(stderr, "VOZER_PG_TESTE não definida: só o SQLite será medido.\n");
    for (bool postgres : {false, true}) {
        if (postgres && !comPostgres) continue;
        const std::string prefixo = postgres ? "Afd/postgresql/" : "Afd/sqlite/";
        benchmark::RegisterBenchmark((prefixo + "vozer").c_str(), AfdVozer, postgres)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark((prefixo + "bruto").c_str(), AfdBruto, postgres)->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bases[0].reset();
    bases[1].reset();
    return 0;
}
