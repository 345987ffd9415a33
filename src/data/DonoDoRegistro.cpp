#include "data/DonoDoRegistro.h"

#include "data/EsquemaEstacao.h"
#include "settings/Erro.h"
#include "store/Conexao.h"
#include "store/Linha.h"

#include <QRegularExpression>

namespace {

const char* const Todos = "SELECT, INSERT, UPDATE, DELETE";

}  // namespace

// The station punches (PONTOS, the journal), notes its clock and reads the registers; the
// office keeps the registers, its passwords and dismissals, and appends to the journal,
// the treatments and its change log. Each row: the table, the stations' rights, the office's.
const DireitosDosPapeis DireitosDasTabelas[] = {
    {"diario_ponto", "SELECT, INSERT", "SELECT, INSERT"},  // append-only: the trigger numbers and chains
    {"diario_reinicio", "SELECT", "SELECT"},               // written by an administrator's vesk-admin diario-novo
    {"vesk_esquema", "SELECT", "SELECT"},                  // upgraded by an administrator (vesk-admin proprietario)
    {"pontos", Todos, "SELECT"},
    {"pontoconf", "SELECT", Todos},
    {"usuarios", "SELECT", Todos},
    {"feriados", "SELECT", Todos},
    {"empregador", "SELECT", Todos},
    {"empregados", "SELECT", Todos},
    {"gestao_senha", "", "SELECT, INSERT, DELETE"},          // the office's password hashes, replaced whole
    {"gestao_alteracoes", "", "SELECT, INSERT"},             // the office's change log: appended only
    {"gestao_desligamentos", "SELECT", "SELECT, INSERT, DELETE"},  // the station skips the dismissed
    {"tratamentos", "SELECT", "SELECT, INSERT"},             // the treatments of the punches: appended only
    {"diario_relogio", "SELECT, INSERT", "SELECT"},          // the clocks found beyond the limit: appended only
};
const int QuantasTabelasComDireitos = static_cast<int>(std::size(DireitosDasTabelas));

namespace {

// The role names are bound values all the way: set in the transaction's settings, read
// there by the block, which quotes them as identifiers. Every table gets SELECT for both
// roles; the named ones lose it again for their own rights.
QString BlocoDaEntrega() {
    QStringList direitos;
    for (const DireitosDosPapeis& d : DireitosDasTabelas)
        direitos << QStringLiteral("('%1', '%2', '%3')")
                        .arg(QLatin1String(d.tabela), QLatin1String(d.estacao), QLatin1String(d.gestao));
    return QStringLiteral(
               "DO $$DECLARE DONO TEXT := current_setting('vesk.dono'); ESTACAO TEXT := current_setting('vesk.estacao'); "
               "GESTAO TEXT := COALESCE(NULLIF(current_setting('vesk.gestao'), ''), ESTACAO); "
               "PAPEIS TEXT[] := ARRAY[ESTACAO, GESTAO]; P TEXT; ESQUEMA TEXT := current_schema(); T RECORD; BEGIN "
               "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = DONO) THEN EXECUTE format('CREATE ROLE %I NOLOGIN', DONO); END IF; "
               "FOREACH P IN ARRAY PAPEIS LOOP "
               "IF pg_has_role(P, (SELECT datdba FROM pg_database WHERE datname = current_database()), 'MEMBER') THEN "
               "EXECUTE format('ALTER DATABASE %I OWNER TO %I', current_database(), DONO); END IF; "
               "IF pg_has_role(P, (SELECT nspowner FROM pg_namespace WHERE nspname = ESQUEMA), 'MEMBER') THEN "
               "EXECUTE format('ALTER SCHEMA %I OWNER TO %I', ESQUEMA, DONO); END IF; END LOOP; "
               "FOR T IN SELECT relname FROM pg_class WHERE relnamespace = ESQUEMA::regnamespace AND relkind = 'r' LOOP "
               "EXECUTE format('ALTER TABLE %I.%I OWNER TO %I', ESQUEMA, T.relname, DONO); END LOOP; "
               "FOR T IN SELECT oid::regprocedure AS funcao FROM pg_proc WHERE pronamespace = ESQUEMA::regnamespace LOOP "
               "EXECUTE format('ALTER FUNCTION %s OWNER TO %I', T.funcao, DONO); END LOOP; "
               "FOREACH P IN ARRAY ARRAY['PUBLIC', format('%I', ESTACAO), format('%I', GESTAO)] LOOP "
               "EXECUTE format('REVOKE CREATE ON SCHEMA %I FROM %s', ESQUEMA, P); "
               "EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM %s', ESQUEMA, P); "
               "EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM %s', ESQUEMA, P); END LOOP; "
               "FOREACH P IN ARRAY PAPEIS LOOP "
               "EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', ESQUEMA, P); "
               "EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %I', ESQUEMA, P); "
               "EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO %I', ESQUEMA, P); END LOOP; "
               "FOR T IN SELECT * FROM (VALUES %1) AS D(TABELA, DA_ESTACAO, DA_GESTAO) "
               "WHERE to_regclass(format('%I.%I', ESQUEMA, TABELA)) IS NOT NULL LOOP "
               "EXECUTE format('REVOKE ALL ON %I.%I FROM %I, %I', ESQUEMA, T.TABELA, ESTACAO, GESTAO); "
               "IF T.DA_ESTACAO <> '' THEN EXECUTE format('GRANT %s ON %I.%I TO %I', T.DA_ESTACAO, ESQUEMA, T.TABELA, ESTACAO); END IF; "
               "IF T.DA_GESTAO <> '' THEN EXECUTE format('GRANT %s ON %I.%I TO %I', T.DA_GESTAO, ESQUEMA, T.TABELA, GESTAO); END IF; "
               "END LOOP; END$$")
        .arg(direitos.join(QStringLiteral(", ")));
}

// What keeps one login role (the stations' or the office's) from the hand-over's purpose.
void ConfereOPapel(Conexao& conexao, const QString& dono, const QString& papel, const QString& qual) {
    if (papel == dono) throw Erro(QStringLiteral("O dono do registro e o papel %1 precisam ser papéis diferentes.").arg(qual));
    const auto lido = conexao.Consulta(
        QStringLiteral("SELECT rolsuper, rolname = current_user, (SELECT rolcanlogin OR rolsuper FROM pg_roles WHERE "
                       "rolname = $2), CASE WHEN EXISTS (SELECT 1 FROM pg_roles WHERE rolname = $2) THEN pg_has_role($1, $2, 'USAGE') "
                       "ELSE false END FROM pg_roles WHERE rolname = $1"),
        {ParamTexto(papel), ParamTexto(dono)});
    if (lido->linhas == 0) throw Erro(QStringLiteral("O papel %2 \"%1\" não existe no servidor.").arg(papel, qual));
    const Linha linha(*lido, 0);
    if (linha.Logico(0))
        throw Erro(QStringLiteral("O papel %2 \"%1\" é superusuário: com ele o registro de ponto pode ser "
                                  "alterado. Use um papel comum.").arg(papel, qual));
    if (linha.Logico(1))
        throw Erro(QStringLiteral("Conectado como o papel %2 \"%1\": entregue o registro ao dono conectado como "
                                  "superusuário (um servidor.conf com outro user).").arg(papel, qual));
    if (linha.Logico(2))
        throw Erro(QStringLiteral("O papel \"%1\" pode entrar no servidor: o dono do registro precisa ser um papel sem "
                                  "login (NOLOGIN).").arg(dono));
    if (linha.Logico(3))
        throw Erro(QStringLiteral("O papel %3 \"%1\" tem os direitos do dono \"%2\" (é membro dele): tire-o com "
                                  "REVOKE %2 FROM %1.").arg(papel, dono, qual));
}

// What keeps the hand-over from doing its job, checked before anything changes.
void ConfereOsPapeis(Conexao& conexao, const QString& dono, const QString& estacao, const QString& gestao) {
    static const QRegularExpression nome(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    QStringList papeis{dono, estacao};
    if (!gestao.isEmpty()) papeis << gestao;
    for (const QString& papel : papeis)
        if (!nome.match(papel).hasMatch())
            throw Erro(QStringLiteral("Nome de papel inválido: \"%1\" (use letras minúsculas sem acento, algarismos e _).")
                           .arg(papel));
    ConfereOPapel(conexao, dono, estacao, QStringLiteral("das estações"));
    if (gestao.isEmpty()) return;
    if (gestao == estacao) throw Erro(QStringLiteral("O papel das estações e o da gestão precisam ser papéis diferentes."));
    ConfereOPapel(conexao, dono, gestao, QStringLiteral("da gestão"));
    const auto membro = conexao.Consulta(QStringLiteral("SELECT pg_has_role($1, $2, 'USAGE')"),
                                         {ParamTexto(estacao), ParamTexto(gestao)});
    if (Linha(*membro, 0).Logico(0))
        throw Erro(QStringLiteral("O papel das estações \"%1\" tem os direitos do papel da gestão \"%2\" (é membro dele): "
                                  "tire-o com REVOKE %2 FROM %1.").arg(estacao, gestao));
}

}  // namespace

void EntregaAoDono(Conexao& conexao, const QString& dono, const QString& estacao, const QString& gestao) {
    if (conexao.Motor() != TipoMotor::PostgreSQL)
        throw Erro(QStringLiteral("Só uma base PostgreSQL tem dono e papel das estações; numa base SQLite quem grava o "
                                  "arquivo pode tudo."));
    GaranteEsquemaEstacao(conexao);
    conexao.Transacao(TipoTransacao::Esquema, 0, [&] {
        ConfereOsPapeis(conexao, dono, estacao, gestao);
        conexao.Consulta(QStringLiteral("SELECT set_config('vesk.dono', $1, true), set_config('vesk.estacao', $2, true), "
                                        "set_config('vesk.gestao', $3, true)"),
                         {ParamTexto(dono), ParamTexto(estacao), ParamTexto(gestao)});
        conexao.Executa(BlocoDaEntrega());
    });
}

QString SituacaoDoDono(Conexao& conexao) {
    if (conexao.Motor() != TipoMotor::PostgreSQL) return {};
    const auto lido = conexao.Consulta(QStringLiteral(
        "SELECT rolname::TEXT, rolcanlogin OR rolsuper FROM pg_class JOIN pg_roles ON pg_roles.oid = relowner "
        "WHERE pg_class.oid = to_regclass('diario_ponto')"));
    if (lido->linhas == 0) return {};
    const Linha dono(*lido, 0);
    if (!dono.Logico(1)) return QStringLiteral("Dono do registro de ponto: o papel \"%1\", sem login.").arg(dono.Texto(0));
    return QStringLiteral("Atenção: o registro de ponto pertence ao papel \"%1\", que entra no servidor: quem se conecta com "
                          "ele pode alterar o registro sem ser visto. Entregue-o a um papel sem login com \"vesk-admin "
                          "proprietario\".").arg(dono.Texto(0));
}
