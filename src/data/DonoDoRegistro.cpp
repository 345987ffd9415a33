#include "data/DonoDoRegistro.h"

#include "data/EsquemaEstacao.h"
#include "settings/Erro.h"
#include "store/Conexao.h"
#include "store/Linha.h"

#include <QRegularExpression>

const DireitosDaEstacao DireitosDasTabelas[] = {
    {"diario_ponto", "SELECT, INSERT"},  // append-only: the trigger numbers and chains
    {"diario_reinicio", "SELECT"},       // written by an administrator's vesk-admin diario-novo
    {"vesk_esquema", "SELECT"},          // upgraded by an administrator (vesk-admin proprietario)
    {"pontos", "SELECT, INSERT, UPDATE, DELETE"},
    {"pontoconf", "SELECT, INSERT, UPDATE, DELETE"},
    {"usuarios", "SELECT, INSERT, UPDATE, DELETE"},
    {"feriados", "SELECT, INSERT, UPDATE, DELETE"},
    {"empregador", "SELECT, INSERT, UPDATE, DELETE"},
    {"empregados", "SELECT, INSERT, UPDATE, DELETE"},
    {"gestao_senha", "SELECT, INSERT, DELETE"},         // the office's passwords, replaced whole
    {"gestao_alteracoes", "SELECT, INSERT"},            // the office's change log: appended only
    {"gestao_desligamentos", "SELECT, INSERT, DELETE"},
    {"tratamentos", "SELECT, INSERT"},  // the treatments of the punches: appended only
    {"diario_relogio", "SELECT, INSERT"},  // the clocks found beyond the limit: appended only
};
const int QuantasTabelasComDireitos = static_cast<int>(std::size(DireitosDasTabelas));

namespace {

// The role names are bound values all the way: set in the transaction's settings, read
// there by the block, which quotes them as identifiers.
QString BlocoDaEntrega() {
    QStringList direitos;
    for (const DireitosDaEstacao& d : DireitosDasTabelas)
        direitos << QStringLiteral("('%1', '%2')").arg(QLatin1String(d.tabela), QLatin1String(d.direitos));
    return QStringLiteral(
               "DO $$DECLARE DONO TEXT := current_setting('vesk.dono'); ESTACAO TEXT := current_setting('vesk.estacao'); "
               "ESQUEMA TEXT := current_schema(); T RECORD; BEGIN "
               "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = DONO) THEN EXECUTE format('CREATE ROLE %I NOLOGIN', DONO); END IF; "
               "IF pg_has_role(ESTACAO, (SELECT datdba FROM pg_database WHERE datname = current_database()), 'MEMBER') THEN "
               "EXECUTE format('ALTER DATABASE %I OWNER TO %I', current_database(), DONO); END IF; "
               "IF pg_has_role(ESTACAO, (SELECT nspowner FROM pg_namespace WHERE nspname = ESQUEMA), 'MEMBER') THEN "
               "EXECUTE format('ALTER SCHEMA %I OWNER TO %I', ESQUEMA, DONO); END IF; "
               "EXECUTE format('REVOKE CREATE ON SCHEMA %I FROM PUBLIC, %I', ESQUEMA, ESTACAO); "
               "EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', ESQUEMA, ESTACAO); "
               "FOR T IN SELECT relname FROM pg_class WHERE relnamespace = ESQUEMA::regnamespace AND relkind = 'r' LOOP "
               "EXECUTE format('ALTER TABLE %I.%I OWNER TO %I', ESQUEMA, T.relname, DONO); END LOOP; "
               "FOR T IN SELECT oid::regprocedure AS funcao FROM pg_proc WHERE pronamespace = ESQUEMA::regnamespace LOOP "
               "EXECUTE format('ALTER FUNCTION %s OWNER TO %I', T.funcao, DONO); END LOOP; "
               "EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM PUBLIC, %I', ESQUEMA, ESTACAO); "
               "EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA %I FROM PUBLIC, %I', ESQUEMA, ESTACAO); "
               "EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %I', ESQUEMA, ESTACAO); "
               "EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO %I', ESQUEMA, ESTACAO); "
               "FOR T IN SELECT * FROM (VALUES %1) AS D(TABELA, DIREITOS) "
               "WHERE to_regclass(format('%I.%I', ESQUEMA, TABELA)) IS NOT NULL LOOP "
               "EXECUTE format('GRANT %s ON %I.%I TO %I', T.DIREITOS, ESQUEMA, T.TABELA, ESTACAO); END LOOP; END$$")
        .arg(direitos.join(QStringLiteral(", ")));
}

// What keeps the hand-over from doing its job, checked before anything changes.
void ConfereOsPapeis(Conexao& conexao, const QString& dono, const QString& estacao) {
    static const QRegularExpression nome(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    for (const QString& papel : {dono, estacao})
        if (!nome.match(papel).hasMatch())
            throw Erro(QStringLiteral("Nome de papel inválido: \"%1\" (use letras minúsculas sem acento, algarismos e _).")
                           .arg(papel));
    if (dono == estacao) throw Erro(QStringLiteral("O dono do registro e o papel das estações precisam ser papéis diferentes."));
    const auto lido = conexao.Consulta(
        QStringLiteral("SELECT rolsuper, rolname = current_user, (SELECT rolcanlogin OR rolsuper FROM pg_roles WHERE "
                       "rolname = $2), CASE WHEN EXISTS (SELECT 1 FROM pg_roles WHERE rolname = $2) THEN pg_has_role($1, $2, 'USAGE') "
                       "ELSE false END FROM pg_roles WHERE rolname = $1"),
        {ParamTexto(estacao), ParamTexto(dono)});
    if (lido->linhas == 0) throw Erro(QStringLiteral("O papel das estações \"%1\" não existe no servidor.").arg(estacao));
    const Linha papel(*lido, 0);
    if (papel.Logico(0))
        throw Erro(QStringLiteral("O papel das estações \"%1\" é superusuário: com ele o registro de ponto pode ser "
                                  "alterado. Use um papel comum.").arg(estacao));
    if (papel.Logico(1))
        throw Erro(QStringLiteral("Conectado como o papel das estações \"%1\": entregue o registro ao dono conectado como "
                                  "superusuário (um servidor.conf com outro user).").arg(estacao));
    if (papel.Logico(2))
        throw Erro(QStringLiteral("O papel \"%1\" pode entrar no servidor: o dono do registro precisa ser um papel sem "
                                  "login (NOLOGIN).").arg(dono));
    if (papel.Logico(3))
        throw Erro(QStringLiteral("O papel das estações \"%1\" tem os direitos do dono \"%2\" (é membro dele): tire-o com "
                                  "REVOKE %2 FROM %1.").arg(estacao, dono));
}

}  // namespace

void EntregaAoDono(Conexao& conexao, const QString& dono, const QString& estacao) {
    if (conexao.Motor() != TipoMotor::PostgreSQL)
        throw Erro(QStringLiteral("Só uma base PostgreSQL tem dono e papel das estações; numa base SQLite quem grava o "
                                  "arquivo pode tudo."));
    GaranteEsquemaEstacao(conexao);
    conexao.Transacao(TipoTransacao::Esquema, 0, [&] {
        ConfereOsPapeis(conexao, dono, estacao);
        conexao.Consulta(QStringLiteral("SELECT set_config('vesk.dono', $1, true), set_config('vesk.estacao', $2, true)"),
                         {ParamTexto(dono), ParamTexto(estacao)});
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
