#include "store/MotorPostgres.h"

#include "store/NomesDeColunas.h"
#include "store/ErroBanco.h"
#include "store/LinhaCorrente.h"
#include "store/MensagensMotor.h"
#include "store/PapelDaSessao.h"
#include "store/ParametrosMotor.h"
#include "store/ServidorConf.h"
#include "store/ValoresLidos.h"

#include <cstdlib>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace {

// Advisory lock that serialises the schema changes of every station (two-key space, apart
// from the one-key locks of the serialised transactions).
constexpr const char* BloqueioDoEsquema = "SELECT pg_advisory_xact_lock(1447382859, 0)";

// Type OIDs of the server's catalogue.
constexpr Oid OidBool = 16, OidInt8 = 20, OidInt2 = 21, OidInt4 = 23, OidOid = 26, OidFloat4 = 700,
              OidFloat8 = 701, OidNumeric = 1700, OidDate = 1082, OidTime = 1083, OidTimetz = 1266,
              OidTimestamp = 1114, OidTimestamptz = 1184;

TipoCampo TipoDoOid(Oid tipo) {
    switch (tipo) {
    case OidBool: return TipoCampo::Logico;
    case OidInt8: case OidInt2: case OidInt4: case OidOid: return TipoCampo::Inteiro;
    case OidFloat4: case OidFloat8: case OidNumeric: return TipoCampo::Real;
    case OidDate: return TipoCampo::Data;
    case OidTime: case OidTimetz: return TipoCampo::Hora;
    case OidTimestamp: case OidTimestamptz: return TipoCampo::DataHora;
    default: return TipoCampo::Texto;
    }
}

// Names the server folded to lower case come back in the upper case the program uses; a
// name kept in mixed case (quoted) stays as it is.
QString NomeDaColuna(const char* nome) {
    char maiusculo[64];
    size_t n = 0;
    for (; nome[n]; ++n) {
        const char c = nome[n];
        if (n == sizeof maiusculo || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80) {
            const QString texto = QString::fromUtf8(nome);
            return texto == texto.toLower() ? texto.toUpper() : texto;
        }
        maiusculo[n] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return QString::fromLatin1(maiusculo, static_cast<qsizetype>(n));
}

// texto ends with a NUL, as libpq gives every value.
QVariant ValorDoServidor(QByteArrayView texto, TipoCampo tipo) {
    switch (tipo) {
    case TipoCampo::Logico: return QVariant(texto == "t");
    case TipoCampo::Inteiro: return QVariant(static_cast<qint64>(std::strtoll(texto.data(), nullptr, 10)));
    case TipoCampo::Real: return QVariant(std::strtod(texto.data(), nullptr));
    case TipoCampo::Texto: return QVariant(QString::fromUtf8(texto));
    default: break;
    }
    // Kept as text when the station cannot read it ('infinity'): the row fails when it is read.
    const QVariant lido = ValorDoTexto(texto, tipo);
    return lido.isValid() ? lido : QVariant(QString::fromUtf8(texto));
}

// A row of a result received whole; the kinds of its columns taken once.
class LinhaPostgres final : public LinhaCorrente {
public:
    explicit LinhaPostgres(const PGresult* resultado) : resultado_(resultado) {
        for (int c = 0; c < PQnfields(resultado); ++c) tipos_.push_back(TipoDoOid(PQftype(resultado, c)));
    }
    void Vai(int linha) { linha_ = linha; }

protected:
    FormaValor Forma(int coluna) const override {
        if (PQgetisnull(resultado_, linha_, coluna)) return FormaValor::Nulo;
        switch (tipos_[static_cast<size_t>(coluna)]) {
        case TipoCampo::Inteiro: return FormaValor::Inteiro;
        case TipoCampo::Real: return FormaValor::Real;
        case TipoCampo::Logico: return FormaValor::Logico;
        default: return FormaValor::Texto;
        }
    }
    qint64 InteiroDoMotor(int coluna) const override {
        const char* texto = PQgetvalue(resultado_, linha_, coluna);
        if (tipos_[static_cast<size_t>(coluna)] == TipoCampo::Logico) return texto[0] == 't' ? 1 : 0;
        return std::strtoll(texto, nullptr, 10);
    }
    double RealDoMotor(int coluna) const override { return std::strtod(PQgetvalue(resultado_, linha_, coluna), nullptr); }
    QByteArrayView TextoDoMotor(int coluna) const override {
        return QByteArrayView(PQgetvalue(resultado_, linha_, coluna), PQgetlength(resultado_, linha_, coluna));
    }
    QString NomeDaColuna(int coluna) const override { return ::NomeDaColuna(PQfname(resultado_, coluna)); }

private:
    const PGresult* resultado_;
    std::vector<TipoCampo> tipos_;
    int linha_ = 0;
};

struct LiberaResultado {
    void operator()(PGresult* resultado) const { PQclear(resultado); }
};
using Resultado = std::unique_ptr<PGresult, LiberaResultado>;

// Every wait on the server is bounded: the connection by connect_timeout (unless
// servidor.conf sets its own), a dead peer by the TCP keepalives and the user timeout,
// another session's lock by lock_timeout (as SQLite's busy timeout).
constexpr const char* ParametrosPadrao[][2] = {
    {"connect_timeout", "10"},   {"keepalives", "1"},        {"keepalives_idle", "30"},
    {"keepalives_interval", "10"}, {"keepalives_count", "3"}, {"tcp_user_timeout", "60000"},
};
constexpr const char* ConfiguraSessao =
    "SET DateStyle TO 'ISO, MDY'; SET standard_conforming_strings TO on; SET lock_timeout TO '30s'";

// The connection's parameters, handed to faz (PQconnectdbParams or PQpingParams) as
// libpq takes them. sslmode, when given, comes after the string and wins over it; so do
// the read-write session asked of several servers and prazo, the wait for the connection
// in seconds, when given.
template <class Faz>
auto ComParametrosDaConexao(const QByteArray& conexao, const QByteArray& sslmode, Faz faz, const char* prazo = nullptr) {
    const QByteArray sessao = SessaoDaConexao(conexao);
    std::vector<const char*> chaves, valores;
    for (const auto& [chave, valor] : ParametrosPadrao) {
        chaves.push_back(chave);
        valores.push_back(valor);
    }
    chaves.push_back("dbname");  // the string of servidor.conf, expanded after the defaults: its values win
    valores.push_back(conexao.constData());
    for (const auto& [chave, valor] : {std::pair{"sslmode", &sslmode}, std::pair{"target_session_attrs", &sessao}})
        if (!valor->isEmpty()) {
            chaves.push_back(chave);
            valores.push_back(valor->constData());
        }
    if (prazo) {
        chaves.push_back("connect_timeout");
        valores.push_back(prazo);
    }
    chaves.push_back(nullptr);
    valores.push_back(nullptr);
    return faz(chaves.data(), valores.data(), 1);
}

PGconn* Conecta(const QByteArray& conexao, const QByteArray& sslmode) {
    return ComParametrosDaConexao(conexao, sslmode, PQconnectdbParams);
}

// Oid of a bound value's kind; text is left for the server to infer from its place.
Oid OidDoParametro(TipoCampo tipo) {
    switch (tipo) {
    case TipoCampo::Inteiro: return OidInt8;
    case TipoCampo::Data: return OidDate;
    case TipoCampo::Hora: return OidTime;
    case TipoCampo::Logico: return OidBool;
    default: return 0;
    }
}

class MotorPostgres : public Conexao {
public:
    MotorPostgres(const QString& pasta, const QByteArray& conexao) : Conexao(pasta), conexao_(conexao) {
        const SegurancaDoServidor seguranca = SegurancaDaConexao(conexao);
        sslmode_ = seguranca.sslmode;
        try {
            ConectaClassificando([&] {
                PQfinish(servidor_);
                servidor_ = Conecta(conexao_, sslmode_);
            });
            PreparaSessao();
        } catch (...) {
            PQfinish(servidor_);
            throw;
        }
        DefineAviso(seguranca.aviso);
    }
    ~MotorPostgres() override { PQfinish(servidor_); }

    void AcrescentaAviso(const QString& aviso) {
        if (!aviso.isEmpty()) DefineAviso(Aviso().isEmpty() ? aviso : Aviso() + QStringLiteral("\n\n") + aviso);
    }

    TipoMotor Motor() const override { return TipoMotor::PostgreSQL; }

protected:
    std::shared_ptr<const ResultadoConsulta> ConsultaMotor(const QString& sql, const Parametros& parametros) override {
        const Resultado resultado = ExecutaComando(sql, parametros);
        return LeResultado(resultado.get());
    }

    int ExecutaMotor(const QString& sql, const Parametros& parametros) override {
        const Resultado resultado = ExecutaComando(sql, parametros);
        return QByteArray(PQcmdTuples(resultado.get())).toInt();
    }

    void PercorreMotor(const QString& sql, const Parametros& parametros, const TrataLinha& trata) override {
        const Resultado resultado = ExecutaComando(sql, parametros);
        LinhaPostgres linha(resultado.get());
        for (int l = 0; l < PQntuples(resultado.get()); ++l) {
            linha.Vai(l);
            if (!trata(linha)) return;
        }
    }

    // The start and its lock go with the transaction's first statement.
    void ComecaTransacao(TipoTransacao tipo, qint64 chave) override {
        Adia("BEGIN");
        Adia(Bloqueio(tipo, chave));
    }

    QByteArray BloqueioDentroDaTransacao(TipoTransacao tipo, qint64 chave) const override { return Bloqueio(tipo, chave); }

    void ComandoInterno(const QByteArray& sql) override { Roda(sql, {}); }

    void DesfazTransacao() noexcept override {
        if (PQstatus(servidor_) == CONNECTION_OK && PQtransactionStatus(servidor_) != PQTRANS_IDLE)
            PQclear(PQexec(servidor_, "ROLLBACK"));
    }

    void Reconecta() override {
        ConectaClassificando([&] { PQreset(servidor_); });
        PreparaSessao();
        NovaGeracao();
    }

private:
    static QByteArray Bloqueio(TipoTransacao tipo, qint64 chave) {
        if (tipo == TipoTransacao::Esquema) return BloqueioDoEsquema;
        return "SELECT pg_advisory_xact_lock(" + QByteArray::number(chave) + ")";
    }

    QString MensagemDoServidor() const { return QString::fromUtf8(PQerrorMessage(servidor_)).trimmed(); }

    // Runs conecta (a new connection, or the old one made again) until it connects. A
    // failure is the server's refusal (the user, the password, the database) only when the
    // server, asked at once, says that it takes connections and a second try fails too; else
    // the server could not be reached: no answer, or starting or stopping (as at the first
    // try of a server that has just come back).
    template <class Conecta>
    void ConectaClassificando(Conecta conecta) {
        for (int tentativa = 1;; ++tentativa) {
            conecta();
            if (PQstatus(servidor_) == CONNECTION_OK) return;
            const QString mensagem = MensagemServidorInacessivel(MensagemDoServidor());
            // asked briefly: a server that did not answer the connection in its whole wait
            // is not waited for twice
            if (ComParametrosDaConexao(conexao_, sslmode_, PQpingParams, "2") != PQPING_OK)
                throw ErroBancoInacessivel(mensagem);
            if (tentativa == 2) throw ErroBanco(mensagem);
        }
    }

    // The server's own sentence, without the statement excerpt that follows it.
    QString MensagemDoErro(const PGresult* resultado) const {
        if (!resultado) return MensagemDoServidor();
        if (const char* principal = PQresultErrorField(resultado, PG_DIAG_MESSAGE_PRIMARY))
            return QString::fromUtf8(principal);
        const QString completa = QString::fromUtf8(PQresultErrorMessage(resultado)).trimmed();
        return completa.isEmpty() ? MensagemDoServidor() : completa;
    }

    void PreparaSessao() {
        PQsetNoticeProcessor(servidor_, [](void*, const char*) {}, nullptr);
        if (PQsetClientEncoding(servidor_, "UTF8") != 0)
            throw ErroBanco(QStringLiteral("O servidor PostgreSQL recusou a codificação UTF8: %1").arg(MensagemDoServidor()));
        Roda(ConfiguraSessao, {});
    }

    // A connection the server has closed while the station was idle (a restart, an idle
    // timeout) has the news waiting on its socket: read it, so that the loss is known
    // before a statement is sent, not by the statement.
    void LeAvisosPendentes() {
        pollfd aviso{PQsocket(servidor_), POLLIN, 0};
        if (aviso.fd >= 0 && poll(&aviso, 1, 0) > 0) PQconsumeInput(servidor_);
    }

    // A connection found broken before a statement is made again, unless a transaction
    // was running on it: that one is lost, and the transaction runs again from its start.
    // The news of a closed connection is looked for only while no transaction is open on
    // the server: inside one, the connection was in use a moment ago.
    void GaranteConexao() {
        if (PQstatus(servidor_) == CONNECTION_OK && PQtransactionStatus(servidor_) == PQTRANS_IDLE) LeAvisosPendentes();
        if (PQstatus(servidor_) == CONNECTION_OK && PQpipelineStatus(servidor_) == PQ_PIPELINE_OFF) return;
        if (DentroDeTransacao())
            throw ErroConexaoPerdida(MensagemConexaoPerdida(QStringLiteral("durante a transação")));
        Reconecta();
    }

    // envia is PQexecParams or PQsendQueryParams.
    template <class Envia>
    auto ComParametros(const QByteArray& sql, const Parametros& parametros, Envia envia) {
        std::vector<QByteArray> textos;
        std::vector<const char*> valores;
        std::vector<Oid> tipos;
        textos.reserve(parametros.size());
        for (const Parametro& parametro : parametros) {
            tipos.push_back(OidDoParametro(parametro.tipo));
            if (!parametro.valor.isValid()) {
                valores.push_back(nullptr);
                continue;
            }
            textos.push_back(TextoDoParametro(parametro));
            valores.push_back(textos.back().constData());
        }
        return envia(servidor_, sql.constData(), static_cast<int>(parametros.size()), tipos.data(), valores.data(),
                     nullptr, nullptr, 0);
    }

    // The commands held for the next statement go with it: in one text when it has no
    // bound values, else pipelined ahead of it.
    Resultado Roda(const QByteArray& sql, const Parametros& parametros) {
        GaranteConexao();
        QList<QByteArray> adiados = Adiados();
        Resultado resultado;
        if (!parametros.empty() && !adiados.isEmpty()) {
            resultado = EmSequencia(adiados, sql, parametros);
        } else if (!parametros.empty()) {
            resultado.reset(ComParametros(sql, parametros, PQexecParams));
        } else {
            adiados.append(sql);
            resultado.reset(PQexec(servidor_, adiados.join(';').constData()));
        }
        const ExecStatusType estado = PQresultStatus(resultado.get());
        if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK || estado == PGRES_EMPTY_QUERY) return resultado;
        const QString mensagem = MensagemDoErro(resultado.get());
        if (PQstatus(servidor_) != CONNECTION_OK) throw ErroConexaoPerdida(MensagemConexaoPerdida(mensagem));
        const char* campo = resultado ? PQresultErrorField(resultado.get(), PG_DIAG_SQLSTATE) : nullptr;
        const QByteArray sqlstate(campo ? campo : "");
        if (sqlstate == "55P03" || sqlstate == "40P01") throw ErroBancoOcupado(MensagemPostgres(sqlstate, mensagem));
        // a standby reached by a configuration that does not ask for the primary: it takes
        // writes once promoted, or the primary comes back
        if (sqlstate == "25006") throw ErroBancoInacessivel(MensagemPostgres(sqlstate, mensagem));
        throw ErroBanco(MensagemPostgres(sqlstate, mensagem));
    }

    // The held commands and then the statement in one round trip, as a pipeline. The
    // answer is the first failure, or else the statement's result; null when the
    // connection failed.
    Resultado EmSequencia(const QList<QByteArray>& adiados, const QByteArray& sql, const Parametros& parametros) {
        if (PQenterPipelineMode(servidor_) != 1) return nullptr;
        bool enviado = true;
        for (const QByteArray& comando : adiados)
            enviado = enviado && PQsendQueryParams(servidor_, comando.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        enviado = enviado && ComParametros(sql, parametros, PQsendQueryParams) == 1 && PQpipelineSync(servidor_) == 1;
        Resultado resposta;
        if (enviado) resposta = Respostas(adiados.size() + 1);
        // Answers left unread (a connection that failed midway): it is made again before
        // its next statement.
        if (PQexitPipelineMode(servidor_) != 1) throw ErroConexaoPerdida(MensagemConexaoPerdida(MensagemDoServidor()));
        return resposta;
    }

    // Each command's results end with a null; the pipeline's end is its sync. A failed
    // command makes the ones after it come back aborted.
    Resultado Respostas(qsizetype comandos) {
        Resultado falha, ultima;
        for (qsizetype leituras = 0; leituras < 4 * (comandos + 1); ++leituras) {
            Resultado resposta(PQgetResult(servidor_));
            if (!resposta) {
                if (PQstatus(servidor_) != CONNECTION_OK) break;
                continue;
            }
            const ExecStatusType estado = PQresultStatus(resposta.get());
            if (estado == PGRES_PIPELINE_SYNC) break;
            if (estado == PGRES_PIPELINE_ABORTED) continue;
            if (estado == PGRES_FATAL_ERROR || estado == PGRES_NONFATAL_ERROR || estado == PGRES_BAD_RESPONSE) {
                if (!falha) falha = std::move(resposta);
                continue;
            }
            ultima = std::move(resposta);
        }
        return falha ? std::move(falha) : std::move(ultima);
    }

    // Inside a schema transaction each statement has a savepoint of its own, so that a
    // failed one (a probe) leaves the transaction usable.
    Resultado ExecutaComando(const QString& sql, const Parametros& parametros) {
        const QByteArray texto = sql.toUtf8();
        if (!DentroDeEsquema()) return Roda(texto, parametros);
        Roda("SAVEPOINT vesk_comando", {});
        try {
            Resultado resultado = Roda(texto, parametros);
            Roda("RELEASE SAVEPOINT vesk_comando", {});
            return resultado;
        } catch (...) {
            if (PQstatus(servidor_) == CONNECTION_OK) PQclear(PQexec(servidor_, "ROLLBACK TO SAVEPOINT vesk_comando"));
            throw;
        }
    }

    std::shared_ptr<const ResultadoConsulta> LeResultado(PGresult* origem) {
        auto resultado = std::make_shared<ResultadoConsulta>();
        const int colunas = PQnfields(origem);
        resultado->linhas = PQntuples(origem);
        resultado->colunas.reserve(static_cast<size_t>(colunas));
        for (int c = 0; c < colunas; ++c)
            resultado->colunas.push_back({nomes_.Nome(c, PQfname(origem, c), NomeDaColuna), TipoDoOid(PQftype(origem, c))});
        resultado->valores.reserve(static_cast<qsizetype>(colunas) * resultado->linhas);
        for (int l = 0; l < resultado->linhas; ++l) {
            for (int c = 0; c < colunas; ++c) {
                if (PQgetisnull(origem, l, c)) {
                    resultado->valores.emplace_back();
                    continue;
                }
                const QByteArrayView texto(PQgetvalue(origem, l, c), PQgetlength(origem, l, c));
                resultado->valores.push_back(ValorDoServidor(texto, resultado->colunas[static_cast<size_t>(c)].tipo));
            }
        }
        return resultado;
    }

    QByteArray conexao_, sslmode_;  // to ask, after a failed connection, whether the server answers
    PGconn* servidor_ = nullptr;
    NomesDeColunas nomes_;
};

}  // namespace

std::unique_ptr<Conexao> AbreMotorPostgres(const QString& pasta) {
    auto conexao = std::make_unique<MotorPostgres>(pasta, LeConexaoDoServidor(pasta));
    conexao->AcrescentaAviso(AvisoDoPapel(*conexao));
    return conexao;
}
