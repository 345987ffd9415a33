#include "EsquemaLido.h"

#include "store/Conexao.h"
#include "store/Linha.h"

namespace {

const char* const ConsultasSqlite[] = {
    "SELECT type || ' ' || name || ': ' || COALESCE(sql, '') FROM sqlite_master "
    "WHERE name <> 'VESK_ESQUEMA' ORDER BY type, name"};

const char* const ConsultasPostgres[] = {
    "SELECT table_name || '.' || column_name || ' ' || data_type || COALESCE('(' || character_maximum_length || ')', '') "
    "|| ' ' || is_nullable || COALESCE(' DEFAULT ' || column_default, '') FROM information_schema.columns "
    "WHERE table_schema = current_schema() AND table_name <> 'vesk_esquema' ORDER BY table_name, ordinal_position",
    "SELECT conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint "
    "WHERE connamespace = current_schema()::regnamespace AND conrelid::regclass::text <> 'vesk_esquema' ORDER BY 1",
    "SELECT indexdef FROM pg_indexes WHERE schemaname = current_schema() ORDER BY indexname",
    "SELECT 'sequência ' || sequence_name FROM information_schema.sequences WHERE sequence_schema = current_schema() "
    "ORDER BY 1",
    "SELECT pg_get_triggerdef(oid) FROM pg_trigger WHERE NOT tgisinternal ORDER BY tgname",
    "SELECT proname || ': ' || prosrc FROM pg_proc WHERE pronamespace = current_schema()::regnamespace ORDER BY proname",
    "SELECT table_name || ' ' || grantee || ' ' || privilege_type FROM information_schema.table_privileges "
    "WHERE table_schema = current_schema() AND table_name <> 'vesk_esquema' ORDER BY 1"};

}  // namespace

QStringList EsquemaLido(Conexao& conexao) {
    QStringList linhas;
    const auto le = [&](const auto& consultas) {
        for (const char* sql : consultas) {
            const auto resultado = conexao.Consulta(QString::fromUtf8(sql));
            for (int l = 0; l < resultado->linhas; ++l) linhas << Linha(*resultado, l).Texto(0);
        }
    };
    if (conexao.Motor() == TipoMotor::SQLite) le(ConsultasSqlite);
    else le(ConsultasPostgres);
    return linhas;
}
