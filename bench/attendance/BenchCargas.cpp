// The start-up loads: CarregaUsuarios of 10,000 users and CarregaTurnos of 1,000 shifts,
// against the raw C library reading the same rows and columns into plain records.

#include "BaseAtendimento.h"
#include "BenchAtendimento.h"

#include "attendance/uTurnos.h"
#include "attendance/uUsuario.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

// What the raw readers keep of a row: every column, numbers as numbers, texts as texts.
struct Linha {
    std::vector<double> numeros;
    std::vector<QString> textos;
};

int SqliteLinhas(sqlite3* banco, const char* sql, std::vector<Linha>& linhas) {
    sqlite3_stmt* consulta = nullptr;
    if (sqlite3_prepare_v2(banco, sql, -1, &consulta, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(banco));
    const int colunas = sqlite3_column_count(consulta);
    while (sqlite3_step(consulta) == SQLITE_ROW) {
        Linha linha;
        for (int c = 0; c < colunas; ++c) {
            if (sqlite3_column_type(consulta, c) == SQLITE_TEXT)
                linha.textos.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(consulta, c))));
            else
                linha.numeros.push_back(sqlite3_column_double(consulta, c));
        }
        linhas.push_back(std::move(linha));
    }
    sqlite3_finalize(consulta);
    return static_cast<int>(linhas.size());
}

int PostgresLinhas(pg_conn* servidor, const char* sql, std::vector<Linha>& linhas) {
    PGresult* resultado = PQexec(servidor, sql);
    if (PQresultStatus(resultado) != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(servidor));
    for (int r = 0; r < PQntuples(resultado); ++r) {
        Linha linha;
        for (int c = 0; c < PQnfields(resultado); ++c)
            linha.textos.push_back(QString::fromUtf8(PQgetvalue(resultado, r, c)));
        linhas.push_back(std::move(linha));
    }
    PQclear(resultado);
    return static_cast<int>(linhas.size());
}

void MedeCargas(benchmark::State& estado, bool postgres) {
    SessaoVozer sessao(postgres);
    for (auto _ : estado) {
        CarregaTurnos(sessao.banco, sessao.escala);
        CarregaUsuarios(sessao.banco, sessao.escala, sessao.usuarios);
    }
    if (sessao.escala.turnos.size() != TurnosMedida + 1 || sessao.usuarios.lista->Count() != UsuariosMedida)
        estado.SkipWithError("a carga não leu todas as linhas");
}

void MedeCargasBrutas(benchmark::State& estado, bool postgres) {
    const ConexaoBruta conexao(postgres);
    for (auto _ : estado) {
        std::vector<Linha> turnos, usuarios;
        if (postgres) {
            PostgresLinhas(conexao.postgres, "SELECT * FROM PONTOCONF", turnos);
            PostgresLinhas(conexao.postgres, "SELECT * FROM USUARIOS", usuarios);
        } else {
            SqliteLinhas(conexao.sqlite, "SELECT * FROM PONTOCONF", turnos);
            SqliteLinhas(conexao.sqlite, "SELECT * FROM USUARIOS", usuarios);
        }
        benchmark::DoNotOptimize(turnos.data());
        benchmark::DoNotOptimize(usuarios.data());
    }
}

}  // namespace

void RegistraCargas(bool postgres) {
    RegistraPar("Cargas", postgres, MedeCargas, MedeCargasBrutas, benchmark::kMillisecond);
}
