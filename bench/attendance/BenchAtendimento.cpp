#include "BenchAtendimento.h"

#include "BaseAtendimento.h"

#include "store/Banco.h"

#include <QCoreApplication>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

BaseAtendimento& BaseDoMotor(bool postgres) {
    static std::unique_ptr<BaseAtendimento> bases[2];
    auto& base = bases[postgres ? 1 : 0];
    if (!base) base = std::make_unique<BaseAtendimento>(postgres);
    return *base;
}

SessaoVozer::SessaoVozer(bool postgres) : banco(BaseDoMotor(postgres).pasta()) { banco.Open(); }

ConexaoBruta::ConexaoBruta(bool comPostgres) {
    const BaseAtendimento& base = BaseDoMotor(comPostgres);
    if (comPostgres)
        postgres = base.abrePostgres();
    else
        sqlite = base.abreSqlite();
}

ConexaoBruta::~ConexaoBruta() {
    if (sqlite) sqlite3_close(sqlite);
    if (postgres) PQfinish(postgres);
}

void RegistraPar(const std::string& nome, bool postgres, Medida vozer, Medida bruto, benchmark::TimeUnit unidade) {
    const std::string prefixo = nome + (postgres ? "/postgresql/" : "/sqlite/");
    benchmark::RegisterBenchmark((prefixo + "vozer").c_str(), vozer, postgres)->Unit(unidade);
    benchmark::RegisterBenchmark((prefixo + "bruto").c_str(), bruto, postgres)->Unit(unidade);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool comPostgres = !qEnvironmentVariableIsEmpty("VOZER_PG_TESTE");
    if (!comPostgres) fprintf(stderr, "VOZER_PG_TESTE não definida: só o SQLite será medido.\n");
    for (bool postgres : {false, true}) {
        if (postgres && !comPostgres) continue;
        RegistraSalvaPonto(postgres);
        RegistraCargas(postgres);
        RegistraTotais(postgres);
        RegistraFila(postgres);
    }
    RegistraAncora();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
