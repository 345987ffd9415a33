// The treated month of 1,000 employees (December 2026, four punches on each of its 23
// working days: 92,000 punches) on SQLite: the AEJ written whole, and ApuraMes against
// the raw C library reading the same rows and computing the same days.

#include "Cadastros.h"
#include "ConexaoBruta.h"
#include "attendance/AejDoMes.h"
#include "attendance/ApuracaoDoMes.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "record/CadastroDoRegistro.h"
#include "record/RegistrosAej.h"
#include "record/RegistrosAfd.h"
#include "store/Banco.h"
#include "store/Conexao.h"
#include "store/Linha.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int Empregados = 1000;
const QDate Inicio(2026, 12, 1), Fim(2026, 12, 31);

// The punches, written straight with the C library in one transaction after the rows the
// registrations journalled (the hash is not read by the month).
void EncheDiario(sqlite3* banco, qint64 ultimoNsr) {
    ExecutaSqlite(banco, "BEGIN");
    sqlite3_stmt* insercao = nullptr;
    sqlite3_prepare_v2(banco,
                       "INSERT INTO DIARIO_PONTO (NSR,TIPO,COD_USUARIO,CPF,DIA,DATA_HORA,GRAVACAO,ESTACAO,COLETOR,OFFLINE,"
                       "MARCACAO,HASH_SHA256) VALUES (?,7,?,?,?,?,?,'bench','03',0,?,'')",
                       -1, &insercao, nullptr);
    qint64 nsr = ultimoNsr;
    for (QDate dia = Inicio; dia <= Fim; dia = dia.addDays(1)) {
        if (dia.dayOfWeek() > 5) continue;
        for (int marcacao = 0; marcacao < 4; ++marcacao)
            for (int codigo = 1; codigo <= Empregados; ++codigo) {
                const QTime hora = QTime(8 + 3 * marcacao - (marcacao > 1 ? 1 : 0), codigo % 10);
                const QByteArray dataHora = Afd::DataHora(QDateTime(dia, hora, Qt::OffsetFromUTC, -3 * 3600)).toLatin1();
                const QByteArray cpf = QByteArray::number(10000000000LL + codigo);
                sqlite3_bind_int64(insercao, 1, ++nsr);
                sqlite3_bind_int(insercao, 2, codigo);
                sqlite3_bind_text(insercao, 3, cpf.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insercao, 4, dataHora.constData(), 10, SQLITE_TRANSIENT);
                sqlite3_bind_text(insercao, 5, dataHora.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insercao, 6, dataHora.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(insercao, 7, marcacao);
                if (sqlite3_step(insercao) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(banco));
                sqlite3_reset(insercao);
            }
    }
    sqlite3_finalize(insercao);
    ExecutaSqlite(banco, "COMMIT");
}

// 1,000 employees on the commercial shift, each with CPF, admission and role.
class BaseAej {
public:
    BaseAej() {
        CriaBaseSqlite(pasta.path());
        qint64 ultimoNsr = 0;
        {
            TDatabase banco(pasta.path());
            Conexao& c = banco.conexao();
            CriaTabelasVesk(c);
            GaranteEsquemaEstacao(c);
            const int turno = AdicionaTurnoComercial(c);
            Empregador e;
            e.documento = QStringLiteral("11222333000181");
            e.nome = QStringLiteral("Empresa de Medida");
            e.registroPrograma = QStringLiteral("12345678901234567");
            e.cpfResponsavel = QStringLiteral("52998224725");
            DefineEmpregador(c, e);
            QList<Empregado> empregados;
            TransacaoCadastro(c, [&] {
                for (int codigo = 1; codigo <= Empregados; ++codigo) {
                    TUsuario u;
                    u.Codigo = codigo;
                    u.Login = QStringLiteral("u%1").arg(codigo);
                    u.Nome = QStringLiteral("Empregado de Medida %1").arg(codigo);
                    u.Tipo = 1;
                    u.Turno = turno;
                    AdicionaUsuario(c, u);
                    empregados << Empregado{codigo, QString::number(10000000000LL + codigo), QDate(2020, 1, 1), QStringLiteral("Operador")};
                }
            });
            DefineEmpregados(c, empregados);
            ultimoNsr = Linha(*c.Consulta(QStringLiteral("SELECT MAX(NSR) FROM DIARIO_PONTO")), 0).Inteiro(0);
        }
        sqlite3* banco = AbreSqliteDaEstacao(pasta.path());
        EncheDiario(banco, ultimoNsr);
        sqlite3_close(banco);
    }

    QTemporaryDir pasta;
};

BaseAej& Base() {
    static BaseAej base;
    return base;
}

void AejVozer(benchmark::State& estado) {
    TDatabase banco(Base().pasta.path());
    for (auto _ : estado) {
        const MesApurado mes = ApuraMes(banco, Inicio, Fim);
        const QByteArray aej = Aej::Texto(AejDoMes(mes, QStringLiteral("001"), QDateTime(Fim, QTime(23, 0))));
        benchmark::DoNotOptimize(aej.data());
        estado.counters["bytes"] = static_cast<double>(aej.size());
    }
}

void MesVozer(benchmark::State& estado) {
    TDatabase banco(Base().pasta.path());
    for (auto _ : estado) {
        const MesApurado mes = ApuraMes(banco, Inicio, Fim);
        estado.counters["trabalhado"] = mes.empregados.back().apuracao.totais.trabalhado;
    }
}

// The same rows read with the C library (the punches of the period and the days around
// it, by NSR) and the same days computed on the same schedule.
void MesBruto(benchmark::State& estado) {
    sqlite3* banco = AbreSqliteDaEstacao(Base().pasta.path());
    HorarioContratual comercial{QStringLiteral("0800120014001800"), {{QTime(8, 0), QTime(12, 0)}, {QTime(14, 0), QTime(18, 0)}}};
    QMap<QDate, HorarioContratual> horarios;
    for (QDate dia = Inicio; dia <= Fim.addDays(1); dia = dia.addDays(1))
        if (dia.dayOfWeek() <= 5) horarios.insert(dia, comercial);
    for (auto _ : estado) {
        sqlite3_stmt* leitura = nullptr;
        sqlite3_prepare_v2(banco, "SELECT NSR,TIPO,COD_USUARIO,DATA_HORA FROM DIARIO_PONTO WHERE DIA >= ? AND DIA <= ? ORDER BY NSR",
                           -1, &leitura, nullptr);
        sqlite3_bind_text(leitura, 1, "2026-11-30", -1, SQLITE_STATIC);
        sqlite3_bind_text(leitura, 2, "2027-01-01", -1, SQLITE_STATIC);
        QHash<int, QList<MarcacaoFeita>> feitas;
        while (sqlite3_step(leitura) == SQLITE_ROW) {
            if (sqlite3_column_int(leitura, 1) != 7) continue;
            const QString dataHora = QString::fromLatin1(reinterpret_cast<const char*>(sqlite3_column_text(leitura, 3)));
            feitas[sqlite3_column_int(leitura, 2)].append({Afd::Momento(dataHora), sqlite3_column_int64(leitura, 0)});
        }
        sqlite3_finalize(leitura);
        int trabalhado = 0;
        for (auto it = feitas.cbegin(); it != feitas.cend(); ++it)
            trabalhado = ApuraPeriodo(Inicio, Fim, it.value(), {}, horarios, {}).totais.trabalhado;
        estado.counters["trabalhado"] = trabalhado;
    }
    sqlite3_close(banco);
}

}  // namespace

BENCHMARK(AejVozer)->Name("Aej/sqlite/vozer")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MesVozer)->Name("Mes/sqlite/vozer")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MesBruto)->Name("Mes/sqlite/bruto")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
