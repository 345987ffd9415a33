// CalculaTotaisPeriodo over one year of one of the 500 users (360 of the 180,000 PONTOS
// rows), against the raw C library running the same SELECT and adding up the same
// columns the same way.

#include "BaseAtendimento.h"
#include "BenchAtendimento.h"

#include "attendance/uPontos.h"

#include <QDate>
#include <QSet>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Registers two timings of the same yearly totals, one through the station's CalculaTotaisPeriodo
// and one through hand-written loops over sqlite3 or libpq. On the raw side each row's text fields
// go into Soma, which keeps running sums in milliseconds and formats them once the rows run out.
// Both sides label their result as total, debit, credit, so a difference in the sums shows up in
// the labels. Connections, holidays and filter are set up before the timed loops.
constexpr int UsuarioMedido = 250;
const char* const Colunas = "SELECT TURNO,DATA,CREDITO,DEBITO,COD_USUARIO,TOTAL_DIA,ATRASADO,ADIANTADO FROM PONTOS ";

// Twelve holidays of 2023, as the station's list holds them.
QList<QDate> FeriadosDoAno() {
    QList<QDate> feriados;
    for (int mes = 1; mes <= 12; ++mes) feriados << QDate(2023, mes, 15);
    return feriados;
}

qint64 MsDeHora(const char* texto) {
    // A NULL column arrives as a null pointer from sqlite3 and as an empty string from libpq; both
    // count as zero.
    if (!texto || !*texto) return 0;
    const auto dois = [texto](int i) { return (texto[i] - '0') * 10 + (texto[i + 1] - '0'); };
    // Reads fixed positions of HH:MM:SS: "08:15:00" gives (8 * 60 + 15) * 60 = 29,700 s, so
    // 29,700,000 ms.
    return ((dois(0) * 60 + dois(3)) * 60 + dois(6)) * 1000LL;
}

// The same sums as the station: worked, credit and debit, and the expected hours of the
// working days of shift 1 that are no holiday.
struct Soma {
    qint64 trabalhado = 0, credito = 0, debito = 0, previsto = 0;
    void linha(const char* data, const char* total, const char* cred, const char* deb, const QSet<QDate>& feriados) {
        trabalhado += MsDeHora(total);
        credito += MsDeHora(cred);
        debito += MsDeHora(deb);
        // Only the first ten characters are parsed, so a time after the date is ignored.
        const QDate dia = QDate::fromString(QString::fromLatin1(data, 10), Qt::ISODate);
        // Qt numbers Monday 1 to Sunday 7. Wednesday 15 February is a holiday and adds nothing;
        // Sunday 15 January is already left out by the weekday test.
        if (dia.dayOfWeek() <= 5 && !feriados.contains(dia)) previsto += 8 * 3600000LL;
    }
    QString texto() const {
        // One net balance for the whole period: 170 h worked against 176 h expected gives a debit
        // of 6 and a credit of 0.
        const qint64 saldo = trabalhado - previsto;
        return FormataDecimal(trabalhado / 3600000.0, 2, 2) + QLatin1Char(' ') +
               FormataDecimal((saldo < 0 ? -saldo : 0) / 3600000.0, 2, 2) + QLatin1Char(' ') +
               FormataDecimal((saldo > 0 ? saldo : 0) / 3600000.0, 2, 2);
    }
};

QSet<QDate> FeriadosComoDatas() {
    QSet<QDate> datas;
    for (const QDate& data : FeriadosDoAno()) datas.insert(data);
    return datas;
}

QString SqliteBruto(sqlite3* banco, const QSet<QDate>& feriados) {
    // Static, so the text is built on the first call only and not in each iteration.
    static const QByteArray sql = QByteArray(Colunas) + "WHERE COD_USUARIO = " + QByteArray::number(UsuarioMedido) +
                                  " AND DATA >= '2023-01-01' AND DATA <= '2023-12-31' ORDER BY DATA";
    sqlite3_stmt* consulta = nullptr;
    if (sqlite3_prepare_v2(banco, sql.constData(), -1, &consulta, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(banco));
    Soma soma;
    // Each pointer is valid only until the next step or the finalize, so linha must parse it
    // within its row.
    auto texto = [consulta](int c) { return reinterpret_cast<const char*>(sqlite3_column_text(consulta, c)); };
    while (sqlite3_step(consulta) == SQLITE_ROW) soma.linha(texto(1), texto(5), texto(2), texto(3), feriados);
    sqlite3_finalize(consulta);
    return soma.texto();
}

QString PostgresBruto(pg_conn* servidor, const QSet<QDate>& feriados) {
    // The literals are month first: a session whose DateStyle is DMY would reject 12/31/2023.
    // Returned dates must still be ISO text for Soma::linha.
    static const QByteArray sql = QByteArray(Colunas) + "WHERE COD_USUARIO = " + QByteArray::number(UsuarioMedido) +
                                  " AND DATA >= '01/01/2023' AND DATA <= '12/31/2023' ORDER BY DATA";
    PGresult* resultado = PQexec(servidor, sql.constData());
    if (PQresultStatus(resultado) != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(servidor));
    Soma soma;
    for (int r = 0; r < PQntuples(resultado); ++r)
        soma.linha(PQgetvalue(resultado, r, 1), PQgetvalue(resultado, r, 5), PQgetvalue(resultado, r, 2),
                   PQgetvalue(resultado, r, 3), feriados);
    // Frees the memory behind the PQgetvalue pointers, so it has to follow the loop.
    PQclear(resultado);
    return soma.texto();
}

void MedeTotais(benchmark::State& estado, bool postgres) {
    SessaoVozer sessao(postgres);
    CarregaTurnos(sessao.banco, sessao.escala);
    sessao.escala.feriados = FeriadosDoAno();
    TRelPontosPar& filtro = sessao.filtro;
    filtro.CodUsuario = UsuarioMedido;
    filtro.Periodo = true;
    // The filter takes its dates day first, unlike both raw queries.
    filtro.DataDe = QStringLiteral("01/01/2023");
    filtro.DataAte = QStringLiteral("31/12/2023");
    QString total, debito, credito;
    for (auto _ : estado) CalculaTotaisPeriodo(sessao.banco, sessao.escala, filtro, total, debito, credito);
    estado.SetLabel((total + " " + debito + " " + credito).toStdString());
}

void MedeTotaisBrutos(benchmark::State& estado, bool postgres) {
    const ConexaoBruta conexao(postgres);
    const QSet<QDate> feriados = FeriadosComoDatas();
    QString resultado;
    for (auto _ : estado)
        resultado = postgres ? PostgresBruto(conexao.postgres, feriados) : SqliteBruto(conexao.sqlite, feriados);
    estado.SetLabel(resultado.toStdString());
}

}  // namespace

void RegistraTotais(bool postgres) {
    RegistraPar("TotaisAno", postgres, MedeTotais, MedeTotaisBrutos, benchmark::kMillisecond);
}
