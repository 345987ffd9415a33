#include "store/uAtualizaComandos.h"

#include "settings/Mensagens.h"
#include "store/Banco.h"
#include "store/uAtualizaSQL.h"

namespace {

void Observa(const QString& sql) {
    if (const ObservadorComandos& observador = ObservadorComandosAtual()) observador(sql);
}

// Sets the query's only line and runs it; the observer sees the text afterwards, whether
// the statement ran or failed.
template <typename Corpo>
void RodaComando(TXQuery& consulta, const QString& sql, Corpo corpo) {
    consulta.Close();
    consulta.SQL.clear();
    consulta.SQL << AjustaSQL(sql);
    try {
        corpo();
    } catch (...) {
        Observa(consulta.SQL[0]);
        throw;
    }
    Observa(consulta.SQL[0]);
}

// Only whether the probe runs matters, so it asks for no rows: on a large PONTOS,
// reading every TURNO would cost more than the rest of the start-up.
bool SondaPassa(TXQuery& consulta, const QString& sonda) {
    try {
        RodaComando(consulta, sonda + QStringLiteral(" LIMIT 0"), [&] { consulta.Open(); });
        consulta.Close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// The probe runs first as a plain read, so that an up-to-date table costs no write lock
// (another program may be writing); the write transaction is taken only for a change, and
// the probe runs again inside it, where a station that waited for another finds it done.
bool ExecutaPassoAtualizacao(TXQuery& consulta, const QString& sonda, const std::function<void()>& mudanca) {
    if (SondaPassa(consulta, sonda)) return false;
    bool mudou = false;
    DataBaseVESK().TransacaoEsquema([&] {
        mudou = false;
        if (SondaPassa(consulta, sonda)) return;
        mudanca();
        mudou = true;
    });
    return mudou;
}

void ExecutaComando(TXQuery& consulta, const QString& sql) {
    RodaComando(consulta, sql, [&] { consulta.ExecSQL(); });
}

void AbreComando(TXQuery& consulta, const QString& sql) {
    RodaComando(consulta, sql, [&] { consulta.Open(); });
}

void ExecutaComAvisoDeConclusao(const std::function<void(bool& concluida)>& rotina) {
    bool concluida = false;
    try {
        rotina(concluida);
    } catch (...) {
        if (concluida) Msg().Informacao(TextoAtualizacaoConcluida);
        throw;
    }
    if (concluida) Msg().Informacao(TextoAtualizacaoConcluida);
}
