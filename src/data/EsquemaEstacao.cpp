#include "data/EsquemaEstacao.h"

#include "data/EsquemaVesk.h"
#include "store/Conexao.h"
#include "store/Linha.h"

#include <QMutex>
#include <QStringList>
#include <optional>

namespace {

// The refusal of the journal's guards, as an SQL literal.
QString Recusa() { return QLatin1Char('\'') + TextoDiarioImutavel + QLatin1Char('\''); }

QStringList GatilhosSqlite() {
    const QString recusa = QStringLiteral(" ON DIARIO_PONTO BEGIN SELECT RAISE(ABORT, %1); END").arg(Recusa());
    return {QStringLiteral("CREATE TRIGGER DIARIO_PONTO_SEM_ALTERACAO BEFORE UPDATE") + recusa,
            QStringLiteral("CREATE TRIGGER DIARIO_PONTO_SEM_EXCLUSAO BEFORE DELETE") + recusa};
}

QString FuncaoPostgres() {
    return QStringLiteral("CREATE OR REPLACE FUNCTION DIARIO_PONTO_IMUTAVEL() RETURNS TRIGGER LANGUAGE plpgsql AS "
                          "$$BEGIN RAISE EXCEPTION %1; END$$").arg(Recusa());
}

// Triggers and privileges: on the server the owner's own right to change or delete rows
// is taken away too.
QStringList GuardasDoDiario(TipoMotor motor) {
    if (motor == TipoMotor::SQLite) return GatilhosSqlite();
    return {FuncaoPostgres(),
            QStringLiteral("CREATE TRIGGER DIARIO_PONTO_IMUTAVEL BEFORE UPDATE OR DELETE ON DIARIO_PONTO "
                           "FOR EACH ROW EXECUTE FUNCTION DIARIO_PONTO_IMUTAVEL()"),
            QStringLiteral("CREATE TRIGGER DIARIO_PONTO_SEM_TRUNCATE BEFORE TRUNCATE ON DIARIO_PONTO "
                           "FOR EACH STATEMENT EXECUTE FUNCTION DIARIO_PONTO_IMUTAVEL()"),
            QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE ON DIARIO_PONTO FROM PUBLIC"),
            QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE ON DIARIO_PONTO FROM CURRENT_USER")};
}

const QString CriaDiario = QStringLiteral(
    "CREATE TABLE DIARIO_PONTO (NSR INTEGER NOT NULL PRIMARY KEY, TIPO SMALLINT NOT NULL, OPERACAO VARCHAR(1), "
    "COD_USUARIO INTEGER, CPF VARCHAR(11), NOME VARCHAR(150), DIA VARCHAR(10) NOT NULL, DATA_HORA VARCHAR(24), "
    "GRAVACAO VARCHAR(24) NOT NULL, ESTACAO VARCHAR(64), COLETOR VARCHAR(2), OFFLINE SMALLINT, "
    "TIPO_DOCUMENTO SMALLINT, DOCUMENTO VARCHAR(14), CNO_CAEPF VARCHAR(14), LOCAL_TRABALHO VARCHAR(100), "
    "CPF_RESPONSAVEL VARCHAR(11), MARCACAO SMALLINT, HASH_SHA256 VARCHAR(64))");
const QString IndiceDiario = QStringLiteral("CREATE INDEX DIARIO_PONTO_USUARIO ON DIARIO_PONTO (COD_USUARIO, NSR)");
const QString CriaEmpregador = QStringLiteral(
    "CREATE TABLE EMPREGADOR (TIPO_DOCUMENTO SMALLINT NOT NULL, DOCUMENTO VARCHAR(14) NOT NULL, "
    "CNO_CAEPF VARCHAR(14), NOME VARCHAR(150) NOT NULL, LOCAL_TRABALHO VARCHAR(100), REGISTRO_PROGRAMA VARCHAR(17), "
    "TIPO_DOCUMENTO_DESENVOLVEDOR SMALLINT, DOCUMENTO_DESENVOLVEDOR VARCHAR(14), CPF_RESPONSAVEL VARCHAR(11))");
const QString CriaEmpregados = QStringLiteral(
    "CREATE TABLE EMPREGADOS (COD_USUARIO INTEGER NOT NULL PRIMARY KEY, CPF VARCHAR(11), ADMISSAO DATE, "
    "CARGO VARCHAR(60))");

// Each table that is missing: the releases before the version table made them one by one.
void Migracao1(Conexao& conexao) {
    if (!TemColuna(conexao, QStringLiteral("DIARIO_PONTO"), QStringLiteral("NSR"))) {
        conexao.Executa(CriaDiario);
        conexao.Executa(IndiceDiario);
        for (const QString& guarda : GuardasDoDiario(conexao.Motor())) conexao.Executa(guarda);
    }
    if (!TemColuna(conexao, QStringLiteral("EMPREGADOR"), QStringLiteral("DOCUMENTO"))) conexao.Executa(CriaEmpregador);
    if (!TemColuna(conexao, QStringLiteral("EMPREGADOS"), QStringLiteral("CPF"))) conexao.Executa(CriaEmpregados);
}

// The refusal text of the guards that earlier releases made.
void Migracao2(Conexao& conexao) {
    if (conexao.Motor() == TipoMotor::PostgreSQL) {
        conexao.Executa(FuncaoPostgres());
        return;
    }
    conexao.Executa(QStringLiteral("DROP TRIGGER IF EXISTS DIARIO_PONTO_SEM_ALTERACAO"));
    conexao.Executa(QStringLiteral("DROP TRIGGER IF EXISTS DIARIO_PONTO_SEM_EXCLUSAO"));
    for (const QString& gatilho : GatilhosSqlite()) conexao.Executa(gatilho);
}

using Migracao = void (*)(Conexao&);
constexpr Migracao Migracoes[] = {Migracao1, Migracao2};
static_assert(std::size(Migracoes) == VersaoEsquemaEstacao);

// Empty when the version table is missing.
std::optional<int> VersaoGravada(Conexao& conexao) {
    try {
        const auto resultado = conexao.Consulta(QStringLiteral("SELECT VERSAO FROM VESK_ESQUEMA"));
        return resultado->linhas == 0 ? 0 : static_cast<int>(Linha(*resultado, 0).Inteiro(0));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void Migra(Conexao& conexao) {
    const std::optional<int> gravada = VersaoGravada(conexao);
    const int versao = gravada.value_or(0);
    if (versao >= VersaoEsquemaEstacao) return;
    if (!gravada) conexao.Executa(QStringLiteral("CREATE TABLE VESK_ESQUEMA (VERSAO INTEGER NOT NULL)"));
    for (int proxima = versao; proxima < VersaoEsquemaEstacao; ++proxima) Migracoes[proxima](conexao);
    conexao.Executa(QStringLiteral("DELETE FROM VESK_ESQUEMA"));
    conexao.Executa(QStringLiteral("INSERT INTO VESK_ESQUEMA (VERSAO) VALUES ($1)"), {ParamInteiro(VersaoEsquemaEstacao)});
}

// The connection on which the tables were last found or made up to date.
quint64& GeracaoGarantida() {
    static quint64 geracao = 0;
    return geracao;
}

QMutex& TravaGarantia() {
    static QMutex trava;
    return trava;
}

}  // namespace

int VersaoDoEsquemaEstacao(Conexao& conexao) { return VersaoGravada(conexao).value_or(0); }

void GaranteEsquemaEstacao(Conexao& conexao) {
    QMutexLocker trava(&TravaGarantia());
    if (GeracaoGarantida() == conexao.Geracao()) return;
    // A plain read first: an up-to-date database is not locked for writing. Inside a
    // transaction a failed read would spoil it on the server: there the read runs in the
    // schema block, which becomes a savepoint of it.
    if (!conexao.DentroDeTransacao() && VersaoGravada(conexao).value_or(0) >= VersaoEsquemaEstacao) {
        GeracaoGarantida() = conexao.Geracao();
        return;
    }
    conexao.Transacao(TipoTransacao::Esquema, 0, [&] { Migra(conexao); });
    GeracaoGarantida() = conexao.Geracao();
}
