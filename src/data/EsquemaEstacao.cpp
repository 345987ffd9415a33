#include "data/EsquemaEstacao.h"

#include "data/EsquemaVesk.h"
#include "settings/Erro.h"
#include "store/Conexao.h"
#include "store/Linha.h"

#include <QMutex>
#include <QStringList>
#include <optional>

namespace {

// A refusal text of the guards, as an SQL literal (the texts hold no quote).
QString Literal(const QString& texto) { return QLatin1Char('\'') + texto + QLatin1Char('\''); }

// What the guards of an append-only table are called and say.
struct SoAcrescimo {
    QString tabela;
    QString recusa;
};
SoAcrescimo Diario() { return {QStringLiteral("DIARIO_PONTO"), TextoDiarioImutavel}; }
SoAcrescimo DosTratamentos() { return {QStringLiteral("TRATAMENTOS"), TextoTratamentosImutaveis}; }
SoAcrescimo DoRelogio() { return {QStringLiteral("DIARIO_RELOGIO"), TextoRelogioImutavel}; }

QStringList GatilhosSqlite(const SoAcrescimo& t) {
    const QString recusa = QStringLiteral(" ON %1 BEGIN SELECT RAISE(ABORT, %2); END").arg(t.tabela, Literal(t.recusa));
    return {QStringLiteral("CREATE TRIGGER %1_SEM_ALTERACAO BEFORE UPDATE").arg(t.tabela) + recusa,
            QStringLiteral("CREATE TRIGGER %1_SEM_EXCLUSAO BEFORE DELETE").arg(t.tabela) + recusa};
}

QString FuncaoPostgres(const SoAcrescimo& t) {
    return QStringLiteral("CREATE OR REPLACE FUNCTION %1_IMUTAVEL() RETURNS TRIGGER LANGUAGE plpgsql AS "
                          "$$BEGIN RAISE EXCEPTION %2; END$$").arg(t.tabela, Literal(t.recusa));
}

// Triggers and privileges: on the server the owner's own right to change or delete rows
// is taken away too.
QStringList GuardasDeSoAcrescimo(TipoMotor motor, const SoAcrescimo& t) {
    if (motor == TipoMotor::SQLite) return GatilhosSqlite(t);
    return {FuncaoPostgres(t),
            QStringLiteral("CREATE TRIGGER %1_IMUTAVEL BEFORE UPDATE OR DELETE ON %1 "
                           "FOR EACH ROW EXECUTE FUNCTION %1_IMUTAVEL()").arg(t.tabela),
            QStringLiteral("CREATE TRIGGER %1_SEM_TRUNCATE BEFORE TRUNCATE ON %1 "
                           "FOR EACH STATEMENT EXECUTE FUNCTION %1_IMUTAVEL()").arg(t.tabela),
            QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE ON %1 FROM PUBLIC").arg(t.tabela),
            QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE ON %1 FROM CURRENT_USER").arg(t.tabela)};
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

// An insert whose NSR is not the one after the last is refused: no gap, no chosen number,
// no row put in the place of another (SQLite's INSERT OR REPLACE deletes without firing
// the delete guard).
QStringList GuardaDoNsrSeguinte(TipoMotor motor) {
    const QString seguinte = QStringLiteral("(SELECT COALESCE(MAX(NSR), 0) + 1 FROM DIARIO_PONTO)");
    if (motor == TipoMotor::SQLite)
        return {QStringLiteral("CREATE TRIGGER DIARIO_PONTO_NSR_SEGUINTE BEFORE INSERT ON DIARIO_PONTO WHEN NEW.NSR IS NOT %1 "
                               "BEGIN SELECT RAISE(ABORT, %2); END").arg(seguinte, Literal(TextoNsrForaDeOrdem))};
    return {QStringLiteral("CREATE OR REPLACE FUNCTION DIARIO_PONTO_NSR_SEGUINTE() RETURNS TRIGGER LANGUAGE plpgsql AS "
                           "$$BEGIN IF NEW.NSR IS DISTINCT FROM %1 THEN RAISE EXCEPTION %2; END IF; RETURN NEW; END$$")
                .arg(seguinte, Literal(TextoNsrForaDeOrdem)),
            QStringLiteral("CREATE TRIGGER DIARIO_PONTO_NSR_SEGUINTE BEFORE INSERT ON DIARIO_PONTO FOR EACH ROW "
                           "EXECUTE FUNCTION DIARIO_PONTO_NSR_SEGUINTE()")};
}

// The columns of a new row that the journal's own chain covers, in table order, each as
// DIARIO_PONTO_COLUNA writes it.
QString CorpoNoServidor() {
    static const char* const colunas[] = {"NSR", "TIPO", "OPERACAO", "COD_USUARIO", "CPF", "NOME", "DIA", "DATA_HORA",
                                          "GRAVACAO", "ESTACAO", "COLETOR", "OFFLINE", "TIPO_DOCUMENTO", "DOCUMENTO",
                                          "CNO_CAEPF", "LOCAL_TRABALHO", "CPF_RESPONSAVEL", "MARCACAO", "HASH_SHA256"};
    QStringList partes;
    for (const char* coluna : colunas) partes << QStringLiteral("DIARIO_PONTO_COLUNA(NEW.%1::TEXT)").arg(QLatin1String(coluna));
    return partes.join(QStringLiteral(" || "));
}

// On the server the journal's owner, not the station, numbers and chains each new row:
// the trigger takes the NSR after the last (a chosen other one is refused) and, for a
// punch, writes the SHA-256 of its fields 1-7 as the AFD writes them (Afd::HashMarcacao,
// whose field functions these reproduce byte for byte) and the previous punch's hash,
// whatever hash the insert brought; and, for every row, its own chain's HASH_DIARIO.
// SECURITY DEFINER with a fixed search path (pg_temp last, so a session's temporary table
// cannot stand in for the journal); it takes the appends' lock itself
// (RepositorioDiario::ChaveDoDiario). Always the current body: an older database's
// upgrade installs it before HASH_DIARIO exists, in the same transaction that adds it.
QStringList FuncoesDaCadeia() {
    const QString funcao = QStringLiteral("CREATE OR REPLACE FUNCTION %1 LANGUAGE %2 SET search_path = pg_catalog, public, pg_temp AS $$%3$$");
    const auto imutavel = [&](const QString& assinatura, const QString& corpo) {
        return funcao.arg(assinatura, QStringLiteral("sql IMMUTABLE"), corpo);
    };
    return {
        // Each character as Alfa writes it: controls blank, beyond ISO-8859-1 "?" (two for
        // a character that is a pair of halves in the station's text).
        imutavel(QStringLiteral("DIARIO_PONTO_LATIN1(TEXTO TEXT) RETURNS BYTEA"),
                 QStringLiteral("SELECT convert_to(COALESCE(string_agg(CASE WHEN ascii(c) < 32 OR ascii(c) BETWEEN 127 AND 159 "
                                "THEN ' ' WHEN ascii(c) > 65535 THEN '?\?' WHEN ascii(c) > 255 THEN '?' ELSE c END, '' ORDER BY n), "
                                "''), 'LATIN1') FROM unnest(string_to_array(TEXTO, NULL)) WITH ORDINALITY AS t(c, n)")),
        imutavel(QStringLiteral("DIARIO_PONTO_ALFA(TEXTO TEXT, LARGURA INTEGER) RETURNS BYTEA"),
                 QStringLiteral("SELECT substr(b, 1, LARGURA) || convert_to(repeat(' ', GREATEST(LARGURA - length(b), 0)), "
                                "'LATIN1') FROM (SELECT DIARIO_PONTO_LATIN1(TEXTO) AS b) AS x")),
        imutavel(QStringLiteral("DIARIO_PONTO_DATA_HORA(TEXTO TEXT) RETURNS BYTEA"),
                 QStringLiteral("SELECT CASE WHEN length(DIARIO_PONTO_LATIN1(TEXTO)) = 24 THEN overlay(a PLACING "
                                "convert_to('00', 'LATIN1') FROM 18 FOR 2) ELSE a END FROM (SELECT DIARIO_PONTO_ALFA(TEXTO, 24) "
                                "AS a) AS x")),
        // A column of the journal's own chain: "-" for NULL, else its length in bytes, ":"
        // and its UTF-8 bytes (record/CadeiaDoDiario).
        imutavel(QStringLiteral("DIARIO_PONTO_COLUNA(VALOR TEXT) RETURNS BYTEA"),
                 QStringLiteral("SELECT CASE WHEN VALOR IS NULL THEN convert_to('-', 'UTF8') ELSE convert_to(length(b)::TEXT || "
                                "':', 'UTF8') || b END FROM (SELECT convert_to(VALOR, 'UTF8') AS b) AS x")),
        imutavel(QStringLiteral("DIARIO_PONTO_NUMERO(TEXTO TEXT, LARGURA INTEGER) RETURNS BYTEA"),
                 QStringLiteral("SELECT convert_to(CASE WHEN d = '' THEN repeat(' ', LARGURA) ELSE lpad(right(d, LARGURA), "
                                "LARGURA, '0') END, 'LATIN1') FROM (SELECT regexp_replace(COALESCE(TEXTO, ''), '[^0-9]', '', "
                                "'g') AS d) AS x")),
        funcao.arg(QStringLiteral("DIARIO_PONTO_NSR_SEGUINTE() RETURNS TRIGGER"), QStringLiteral("plpgsql SECURITY DEFINER"),
                   QStringLiteral(
                       "DECLARE SEGUINTE BIGINT; ANTERIOR TEXT; CORPO BYTEA; BEGIN PERFORM pg_advisory_xact_lock(-1447382859); "
                       "SELECT COALESCE(MAX(NSR), 0) + 1 INTO SEGUINTE FROM DIARIO_PONTO; "
                       "IF NEW.NSR IS NOT NULL AND NEW.NSR <> SEGUINTE THEN RAISE EXCEPTION %1; END IF; "
                       "NEW.NSR := SEGUINTE; NEW.HASH_SHA256 := NULL; IF NEW.TIPO = 7 THEN "
                       "SELECT HASH_SHA256 INTO ANTERIOR FROM DIARIO_PONTO WHERE TIPO = 7 ORDER BY NSR DESC LIMIT 1; "
                       "CORPO := DIARIO_PONTO_NUMERO(SEGUINTE::TEXT, 9) || convert_to('7', 'LATIN1') || "
                       "DIARIO_PONTO_DATA_HORA(NEW.DATA_HORA::TEXT) || "
                       "DIARIO_PONTO_NUMERO(COALESCE(NULLIF(NEW.CPF::TEXT, ''), '0'), 12) || "
                       "DIARIO_PONTO_DATA_HORA(NEW.GRAVACAO::TEXT) || DIARIO_PONTO_ALFA(NEW.COLETOR::TEXT, 2) || "
                       "convert_to(CASE WHEN COALESCE(NEW.OFFLINE, 0) <> 0 THEN '1' ELSE '0' END, 'LATIN1'); "
                       "NEW.HASH_SHA256 := encode(sha256(CORPO || DIARIO_PONTO_LATIN1(ANTERIOR)), 'hex'); END IF; "
                       "SELECT HASH_DIARIO INTO ANTERIOR FROM DIARIO_PONTO WHERE NSR = SEGUINTE - 1; "
                       "NEW.HASH_DIARIO := encode(sha256(convert_to(COALESCE(ANTERIOR, ''), 'UTF8') || %2), 'hex'); "
                       "RETURN NEW; END").arg(Literal(TextoNsrForaDeOrdem), CorpoNoServidor()))};
}

// The version that gave the journal its own chain. Added to the journal as a column of its
// own, so that a table made anew reads as one that was upgraded.
constexpr int VersaoDaCadeiaPropria = 8;
const QString ColunaDaCadeiaPropria = QStringLiteral("ALTER TABLE DIARIO_PONTO ADD COLUMN HASH_DIARIO VARCHAR(64)");

const QString CriaReinicios = QStringLiteral(
    "CREATE TABLE DIARIO_REINICIO (MOMENTO VARCHAR(32) NOT NULL, MOTIVO VARCHAR(150) NOT NULL, RESPONSAVEL VARCHAR(64), "
    "ESTACAO VARCHAR(64))");

void CadeiaNoServidor(Conexao& conexao) {
    if (conexao.Motor() == TipoMotor::PostgreSQL)
        for (const QString& funcao : FuncoesDaCadeia()) conexao.Executa(funcao);
}

bool TemDiario(Conexao& conexao) { return TemColuna(conexao, QStringLiteral("DIARIO_PONTO"), QStringLiteral("NSR")); }

// The journal with its index and its guards, as the current version has them.
void CriaDiarioCompleto(Conexao& conexao, int versao) {
    conexao.Executa(CriaDiario);
    if (versao >= VersaoDaCadeiaPropria) conexao.Executa(ColunaDaCadeiaPropria);
    conexao.Executa(IndiceDiario);
    for (const QString& guarda : GuardasDeSoAcrescimo(conexao.Motor(), Diario())) conexao.Executa(guarda);
    if (versao >= 3)
        for (const QString& guarda : GuardaDoNsrSeguinte(conexao.Motor())) conexao.Executa(guarda);
    if (versao >= 4) CadeiaNoServidor(conexao);
}

// Each table that is missing: the releases before the version table made them one by one.
void Migracao1(Conexao& conexao) {
    if (!TemDiario(conexao)) CriaDiarioCompleto(conexao, 1);
    if (!TemColuna(conexao, QStringLiteral("EMPREGADOR"), QStringLiteral("DOCUMENTO"))) conexao.Executa(CriaEmpregador);
    if (!TemColuna(conexao, QStringLiteral("EMPREGADOS"), QStringLiteral("CPF"))) conexao.Executa(CriaEmpregados);
}

// The refusal text of the guards that earlier releases made.
void Migracao2(Conexao& conexao) {
    if (conexao.Motor() == TipoMotor::PostgreSQL) {
        conexao.Executa(FuncaoPostgres(Diario()));
        return;
    }
    conexao.Executa(QStringLiteral("DROP TRIGGER IF EXISTS DIARIO_PONTO_SEM_ALTERACAO"));
    conexao.Executa(QStringLiteral("DROP TRIGGER IF EXISTS DIARIO_PONTO_SEM_EXCLUSAO"));
    for (const QString& gatilho : GatilhosSqlite(Diario())) conexao.Executa(gatilho);
}

void Migracao3(Conexao& conexao) {
    for (const QString& guarda : GuardaDoNsrSeguinte(conexao.Motor())) conexao.Executa(guarda);
    conexao.Executa(CriaReinicios);
}

// On SQLite the station numbers and chains the rows (its trigger checks the NSR): nothing
// changes there.
void Migracao4(Conexao& conexao) { CadeiaNoServidor(conexao); }

// The office's tables.
void Migracao5(Conexao& conexao) {
    conexao.Executa(QStringLiteral("CREATE TABLE GESTAO_SENHA (COD_USUARIO INTEGER NOT NULL PRIMARY KEY, "
                                   "HASH VARCHAR(128) NOT NULL, ALTERADA_EM VARCHAR(32) NOT NULL)"));
    conexao.Executa(QStringLiteral("CREATE TABLE GESTAO_ALTERACOES (MOMENTO VARCHAR(32) NOT NULL, COD_RESPONSAVEL INTEGER, "
                                   "TABELA VARCHAR(30) NOT NULL, CHAVE VARCHAR(30), DESCRICAO VARCHAR(200))"));
    conexao.Executa(QStringLiteral("CREATE TABLE GESTAO_DESLIGAMENTOS (COD_USUARIO INTEGER NOT NULL PRIMARY KEY, "
                                   "DATA DATE NOT NULL)"));
}

// The treatments of the punches: appended only, as the journal. A cancellation names the
// treatment it undoes; the unique index keeps a second one out.
void Migracao6(Conexao& conexao) {
    conexao.Executa(QStringLiteral(
        "CREATE TABLE TRATAMENTOS (ID INTEGER NOT NULL PRIMARY KEY, TIPO SMALLINT NOT NULL, COD_USUARIO INTEGER NOT NULL, "
        "DIA VARCHAR(10) NOT NULL, MOMENTO VARCHAR(16), FIM VARCHAR(16), SENTIDO VARCHAR(1), NSR INTEGER, AUSENCIA SMALLINT, "
        "MINUTOS INTEGER, CANCELADO INTEGER, MOTIVO VARCHAR(150) NOT NULL, RESPONSAVEL VARCHAR(64) NOT NULL, "
        "GRAVACAO VARCHAR(32) NOT NULL)"));
    conexao.Executa(QStringLiteral("CREATE INDEX TRATAMENTOS_USUARIO_DIA ON TRATAMENTOS (COD_USUARIO, DIA)"));
    conexao.Executa(QStringLiteral("CREATE UNIQUE INDEX TRATAMENTOS_CANCELADO ON TRATAMENTOS (CANCELADO)"));
    for (const QString& guarda : GuardasDeSoAcrescimo(conexao.Motor(), DosTratamentos())) conexao.Executa(guarda);
    // SQLite's INSERT OR REPLACE deletes the row in the way, of the same id or cancelling
    // the same treatment, without firing the delete guard.
    if (conexao.Motor() == TipoMotor::SQLite)
        conexao.Executa(QStringLiteral("CREATE TRIGGER TRATAMENTOS_SEM_SUBSTITUICAO BEFORE INSERT ON TRATAMENTOS WHEN EXISTS "
                                       "(SELECT 1 FROM TRATAMENTOS WHERE ID = NEW.ID OR CANCELADO = NEW.CANCELADO) "
                                       "BEGIN SELECT RAISE(ABORT, %1); END").arg(Literal(TextoTratamentosImutaveis)));
}

// The stations' clocks found beyond the limit: when (the station's time), by how much
// (station minus server) and which station.
void Migracao7(Conexao& conexao) {
    conexao.Executa(QStringLiteral("CREATE TABLE DIARIO_RELOGIO (MOMENTO VARCHAR(32) NOT NULL, DIFERENCA_MS BIGINT NOT NULL, "
                                   "ESTACAO VARCHAR(64) NOT NULL)"));
    for (const QString& guarda : GuardasDeSoAcrescimo(conexao.Motor(), DoRelogio())) conexao.Executa(guarda);
}

// The journal's own chain. The rows already there keep no hash of it: the chain starts at
// the first row appended after this (its previous hash the empty one). Filling them here
// would take lifting the guards against UPDATE, and would vouch for whatever they hold
// now; they stay covered by the AFD's chain and the anchors as before.
void MigracaoCadeiaPropria(Conexao& conexao) {
    conexao.Executa(ColunaDaCadeiaPropria);
    CadeiaNoServidor(conexao);
}

using Migracao = void (*)(Conexao&);
constexpr Migracao Migracoes[] = {Migracao1, Migracao2, Migracao3, Migracao4,
                                  Migracao5, Migracao6, Migracao7, MigracaoCadeiaPropria};
static_assert(Migracoes[VersaoDaCadeiaPropria - 1] == MigracaoCadeiaPropria);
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

// A database that has had its journal since version 1 and has none now lost it: its
// record is broken, and a new, empty one made here would hide that.
void ExigeDiario(Conexao& conexao, int versao) {
    if (versao >= 1 && !TemDiario(conexao)) throw Erro(TextoDiarioAusente);
}

void Migra(Conexao& conexao) {
    const std::optional<int> gravada = VersaoGravada(conexao);
    const int versao = gravada.value_or(0);
    ExigeDiario(conexao, versao);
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
        ExigeDiario(conexao, VersaoEsquemaEstacao);
        GeracaoGarantida() = conexao.Geracao();
        return;
    }
    conexao.Transacao(TipoTransacao::Esquema, 0, [&] { Migra(conexao); });
    GeracaoGarantida() = conexao.Geracao();
}

void RecriaDiario(Conexao& conexao, const ReinicioDiario& reinicio) {
    QMutexLocker trava(&TravaGarantia());
    conexao.Transacao(TipoTransacao::Esquema, 0, [&] {
        if (TemDiario(conexao)) throw Erro(QStringLiteral("O registro de ponto desta base existe: não há o que recriar."));
        if (VersaoGravada(conexao).value_or(0) < VersaoEsquemaEstacao)
            throw Erro(QStringLiteral("As tabelas da estação nesta base não estão na versão atual; abra-a antes com a estação."));
        CriaDiarioCompleto(conexao, VersaoEsquemaEstacao);
        conexao.Executa(QStringLiteral("INSERT INTO DIARIO_REINICIO (MOMENTO, MOTIVO, RESPONSAVEL, ESTACAO) VALUES ($1, $2, $3, $4)"),
                        {ParamTexto(reinicio.momento), ParamTexto(reinicio.motivo), ParamTexto(reinicio.responsavel),
                         ParamTexto(reinicio.estacao)});
    });
    GeracaoGarantida() = 0;
}

QList<ReinicioDiario> ReiniciosDoDiario(Conexao& conexao) {
    QList<ReinicioDiario> reinicios;
    const auto resultado =
        conexao.Consulta(QStringLiteral("SELECT MOMENTO, MOTIVO, RESPONSAVEL, ESTACAO FROM DIARIO_REINICIO ORDER BY MOMENTO"));
    for (int l = 0; l < resultado->linhas; ++l) {
        const Linha linha(*resultado, l);
        reinicios.append({linha.Texto(0), linha.Texto(1), linha.Texto(2), linha.Texto(3)});
    }
    return reinicios;
}
