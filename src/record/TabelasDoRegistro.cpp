#include "record/TabelasDoRegistro.h"

#include "store/Banco.h"
#include "store/Conexao.h"
#include "store/uPellarDB.h"

#include <QMutex>

// The tables of the legal record as the station creates them: DIARIO_PONTO with its index
// and guards, EMPREGADOR and EMPREGADOS.

namespace {

// The columns of DIARIO_PONTO in table order: the append writes them, the reads take them
// by position.
struct ColunaDiario {
    const char* nome;
    const char* tipo;
};
constexpr ColunaDiario ColunasDoDiario[] = {
    {"NSR", "INTEGER NOT NULL PRIMARY KEY"}, {"TIPO", "SMALLINT NOT NULL"}, {"OPERACAO", "VARCHAR(1)"},
    {"COD_USUARIO", "INTEGER"}, {"CPF", "VARCHAR(11)"}, {"NOME", "VARCHAR(150)"}, {"DIA", "VARCHAR(10) NOT NULL"},
    {"DATA_HORA", "VARCHAR(24)"}, {"GRAVACAO", "VARCHAR(24) NOT NULL"}, {"ESTACAO", "VARCHAR(64)"},
    {"COLETOR", "VARCHAR(2)"}, {"OFFLINE", "SMALLINT"}, {"TIPO_DOCUMENTO", "SMALLINT"}, {"DOCUMENTO", "VARCHAR(14)"},
    {"CNO_CAEPF", "VARCHAR(14)"}, {"LOCAL_TRABALHO", "VARCHAR(100)"}, {"CPF_RESPONSAVEL", "VARCHAR(11)"},
    {"MARCACAO", "SMALLINT"}, {"HASH_SHA256", "VARCHAR(64)"}};

}  // namespace

const QStringList& NomesDoDiario() {
    static const QStringList nomes = [] {
        QStringList lista;
        for (const ColunaDiario& coluna : ColunasDoDiario) lista << QLatin1String(coluna.nome);
        return lista;
    }();
    return nomes;
}

namespace {

QString CriacaoDoDiario() {
    QStringList definicoes;
    for (const ColunaDiario& coluna : ColunasDoDiario)
        definicoes << QStringLiteral("%1 %2").arg(QLatin1String(coluna.nome), QLatin1String(coluna.tipo));
    return QStringLiteral("CREATE TABLE DIARIO_PONTO (%1)").arg(definicoes.join(QStringLiteral(", ")));
}

const char* const IndiceDiario = "CREATE INDEX DIARIO_PONTO_USUARIO ON DIARIO_PONTO (COD_USUARIO, NSR)";
const char* const CriaEmpregador =
    "CREATE TABLE EMPREGADOR (TIPO_DOCUMENTO SMALLINT NOT NULL, DOCUMENTO VARCHAR(14) NOT NULL, "
    "CNO_CAEPF VARCHAR(14), NOME VARCHAR(150) NOT NULL, LOCAL_TRABALHO VARCHAR(100), REGISTRO_PROGRAMA VARCHAR(17), "
    "TIPO_DOCUMENTO_DESENVOLVEDOR SMALLINT, DOCUMENTO_DESENVOLVEDOR VARCHAR(14), CPF_RESPONSAVEL VARCHAR(11))";
const char* const CriaEmpregados =
    "CREATE TABLE EMPREGADOS (COD_USUARIO INTEGER NOT NULL PRIMARY KEY, CPF VARCHAR(11), ADMISSAO DATE, "
    "CARGO VARCHAR(60))";

const char* const MensagemImutavel = "'O registro de ponto não pode ser alterado nem apagado.'";

QStringList GuardasSqlite() {
    const QString recusa = QStringLiteral(" ON DIARIO_PONTO BEGIN SELECT RAISE(ABORT, %1); END").arg(QLatin1String(MensagemImutavel));
    return {QStringLiteral("CREATE TRIGGER DIARIO_PONTO_SEM_ALTERACAO BEFORE UPDATE") + recusa,
            QStringLiteral("CREATE TRIGGER DIARIO_PONTO_SEM_EXCLUSAO BEFORE DELETE") + recusa};
}

// Trigger and privileges: the owner's own right to change or delete rows is taken away too.
QStringList GuardasPostgres() {
    return {QStringLiteral("CREATE OR REPLACE FUNCTION DIARIO_PONTO_IMUTAVEL() RETURNS TRIGGER LANGUAGE plpgsql AS "
                           "$$BEGIN RAISE EXCEPTION %1; END$$").arg(QLatin1String(MensagemImutavel)),
            QStringLiteral("CREATE TRIGGER DIARIO_PONTO_IMUTAVEL BEFORE UPDATE OR DELETE ON DIARIO_PONTO "
                           "FOR EACH ROW EXECUTE FUNCTION DIARIO_PONTO_IMUTAVEL()"),
            QStringLiteral("CREATE TRIGGER DIARIO_PONTO_SEM_TRUNCATE BEFORE TRUNCATE ON DIARIO_PONTO "
                           "FOR EACH STATEMENT EXECUTE FUNCTION DIARIO_PONTO_IMUTAVEL()"),
            QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE ON DIARIO_PONTO FROM PUBLIC"),
            QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE ON DIARIO_PONTO FROM CURRENT_USER")};
}

void Executa(const QString& sql, const Parametros& parametros = {}) {
    TXQuery q;
    q.SQL.append(AjustaSQL(sql));
    q.Params = parametros;
    q.ExecSQL();
}

bool TabelaExiste(const QString& sonda) {
    try {
        TXQuery q;
        q.SQL.append(AjustaSQL(sonda));
        q.Open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The connection on which the tables were last found or made.
quint64& GeracaoGarantida() {
    static quint64 geracao = 0;
    return geracao;
}

bool TabelasDoDiarioExistem() {
    return TabelaExiste(QStringLiteral("SELECT NSR FROM DIARIO_PONTO WHERE NSR = 0")) &&
           TabelaExiste(QStringLiteral("SELECT DOCUMENTO FROM EMPREGADOR WHERE 1 = 0")) &&
           TabelaExiste(QStringLiteral("SELECT CPF FROM EMPREGADOS WHERE COD_USUARIO = 0"));
}

QMutex& TravaGarantia() {
    static QMutex trava;
    return trava;
}

}  // namespace

void GaranteDiario() {
    QMutexLocker trava(&TravaGarantia());
    TDatabase& banco = DataBaseVESK();
    if (!banco.Connected()) banco.Open();
    const quint64 geracao = banco.conexao().Geracao();
    if (GeracaoGarantida() == geracao) return;
    // Plain reads first: an up-to-date database is not locked for writing. Inside a
    // transaction a failed read would spoil it on the server: there the probes run in the
    // schema block, which becomes a savepoint of it.
    if (!banco.conexao().DentroDeTransacao() && TabelasDoDiarioExistem()) {
        GeracaoGarantida() = geracao;
        return;
    }
    banco.TransacaoEsquema([&] {
        const bool postgres = banco.Motor() == TipoMotor::PostgreSQL;
        if (!TabelaExiste(QStringLiteral("SELECT NSR FROM DIARIO_PONTO WHERE NSR = 0"))) {
            Executa(CriacaoDoDiario());
            Executa(QLatin1String(IndiceDiario));
            for (const QString& guarda : postgres ? GuardasPostgres() : GuardasSqlite()) Executa(guarda);
        }
        if (!TabelaExiste(QStringLiteral("SELECT DOCUMENTO FROM EMPREGADOR")))
            Executa(QLatin1String(CriaEmpregador));
        if (!TabelaExiste(QStringLiteral("SELECT CPF FROM EMPREGADOS WHERE COD_USUARIO = 0")))
            Executa(QLatin1String(CriaEmpregados));
    });
    GeracaoGarantida() = banco.conexao().Geracao();
}
