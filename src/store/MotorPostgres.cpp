#include "store/MotorPostgres.h"

#include "store/Dialeto.h"
#include "store/NomesDeColunas.h"
#include "store/ErroBanco.h"
#include "store/ServidorConf.h"
#include "store/ValoresLidos.h"

#include <cstdlib>
#include <libpq-fe.h>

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
QVariant ValorDoTexto(QByteArrayView texto, TipoCampo tipo) {
    std::optional<double> data;
    switch (tipo) {
    case TipoCampo::Logico: return QVariant(texto == "t");
    case TipoCampo::Inteiro: return QVariant(static_cast<qint64>(std::strtoll(texto.data(), nullptr, 10)));
    case TipoCampo::Real: return QVariant(std::strtod(texto.data(), nullptr));
    case TipoCampo::Data: data = DataIsoDe(texto); break;
    case TipoCampo::Hora: data = HoraDe(texto); break;
    case TipoCampo::DataHora: data = DataHoraIsoDe(texto); break;
    default: return QVariant(QString::fromUtf8(texto));
    }
    // Kept as text when the station cannot read it ('infinity'): the row fails when it is read.
    return data ? QVariant(*data) : QVariant(QString::fromUtf8(texto));
}

struct LiberaResultado {
    void operator()(PGresult* resultado) const { PQclear(resultado); }
};
using Resultado = std::unique_ptr<PGresult, LiberaResultado>;

class MotorPostgres : public Conexao {
public:
    MotorPostgres(const QString& pasta, const QByteArray& conexao) : Conexao(pasta) {
        servidor_ = PQconnectdb(conexao.constData());
        if (PQstatus(servidor_) != CONNECTION_OK) {
            const QString mensagem = MensagemDoServidor();
            PQfinish(servidor_);
            throw ErroBanco(QStringLiteral("Não foi possível conectar ao servidor PostgreSQL: %1").arg(mensagem));
        }
        try {
            PreparaSessao();
        } catch (...) {
            PQfinish(servidor_);
            throw;
        }
    }
    ~MotorPostgres() override { PQfinish(servidor_); }

    TipoMotor Motor() const override { return TipoMotor::PostgreSQL; }

protected:
    std::shared_ptr<const ResultadoConsulta> ConsultaMotor(const QString& sql) override {
        const Resultado resultado = ExecutaComando(sql);
        return LeResultado(resultado.get());
    }

    int ExecutaMotor(const QString& sql) override {
        const Resultado resultado = ExecutaComando(sql);
        return QByteArray(PQcmdTuples(resultado.get())).toInt();
    }

    void ComecaTransacao(TipoTransacao tipo, qint64 chave) override {
        ComandoInterno("BEGIN;" + Bloqueio(tipo, chave));
    }

    void BloqueiaDentroDaTransacao(TipoTransacao tipo, qint64 chave) override { ComandoInterno(Bloqueio(tipo, chave)); }

    void ComandoInterno(const QByteArray& sql) override { Executa(sql); }

    void DesfazTransacao() noexcept override {
        if (PQstatus(servidor_) == CONNECTION_OK && PQtransactionStatus(servidor_) != PQTRANS_IDLE)
            PQclear(PQexec(servidor_, "ROLLBACK"));
    }

private:
    static QByteArray Bloqueio(TipoTransacao tipo, qint64 chave) {
        if (tipo == TipoTransacao::Esquema) return BloqueioDoEsquema;
        return "SELECT pg_advisory_xact_lock(" + QByteArray::number(chave) + ")";
    }

    QString MensagemDoServidor() const { return QString::fromUtf8(PQerrorMessage(servidor_)).trimmed(); }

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
        Executa("SET DateStyle TO 'ISO, MDY'");
    }

    // A connection found broken before a statement is made again, unless a transaction
    // was running on it: that one is lost, and the error says so.
    void GaranteConexao() {
        if (PQstatus(servidor_) == CONNECTION_OK) return;
        if (DentroDeTransacao())
            throw ErroBanco(QStringLiteral("A conexão com o servidor PostgreSQL foi perdida durante a transação."));
        PQreset(servidor_);
        if (PQstatus(servidor_) != CONNECTION_OK)
            throw ErroBanco(QStringLiteral("Não foi possível reconectar ao servidor PostgreSQL: %1").arg(MensagemDoServidor()));
        PreparaSessao();
    }

    Resultado Executa(const QByteArray& sql) {
        GaranteConexao();
        Resultado resultado(PQexec(servidor_, sql.constData()));
        const ExecStatusType estado = PQresultStatus(resultado.get());
        if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK || estado == PGRES_EMPTY_QUERY) return resultado;
        const QString mensagem = MensagemDoErro(resultado.get());
        if (PQstatus(servidor_) != CONNECTION_OK)
            throw ErroBanco(QStringLiteral("A conexão com o servidor PostgreSQL foi perdida: %1").arg(mensagem));
        throw ErroBanco(mensagem);
    }

    // Inside a schema transaction each statement has a savepoint of its own, so that a
    // failed one (a probe) leaves the transaction usable.
    Resultado ExecutaComando(const QString& sql) {
        const QByteArray texto = TraduzParaPostgres(sql).toUtf8();
        if (!DentroDeEsquema()) return Executa(texto);
        Executa("SAVEPOINT vesk_comando");
        try {
            Resultado resultado = Executa(texto);
            Executa("RELEASE SAVEPOINT vesk_comando");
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
        resultado->valores.reserve(static_cast<size_t>(colunas) * static_cast<size_t>(resultado->linhas));
        for (int l = 0; l < resultado->linhas; ++l) {
            for (int c = 0; c < colunas; ++c) {
                if (PQgetisnull(origem, l, c)) {
                    resultado->valores.emplace_back();
                    continue;
                }
                const QByteArrayView texto(PQgetvalue(origem, l, c), PQgetlength(origem, l, c));
                resultado->valores.push_back(ValorDoTexto(texto, resultado->colunas[static_cast<size_t>(c)].tipo));
            }
        }
        return resultado;
    }

    PGconn* servidor_ = nullptr;
    NomesDeColunas nomes_;
};

}  // namespace

std::unique_ptr<Conexao> AbreMotorPostgres(const QString& pasta) {
    return std::make_unique<MotorPostgres>(pasta, LeConexaoDoServidor(pasta));
}
