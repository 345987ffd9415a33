#include "store/MotorSqlite.h"

#include "settings/Mensagens.h"
#include "store/Dialeto.h"
#include "store/ErroBanco.h"
#include "store/NomesDeColunas.h"
#include "store/ValoresLidos.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <sys/vfs.h>

namespace {

constexpr int EsperaPorBloqueioMs = 30000;

bool PastaDeRede(const QString& pasta) {
    struct statfs info {};
    return statfs(QFile::encodeName(pasta).constData(), &info) == 0 && SistemaDeArquivosDeRede(info.f_type);
}

QString AvisoPastaDeRede(const QString& pasta) {
    return QStringLiteral(
               "A base de dados \"%1\" está em uma pasta compartilhada da rede.\r\n\r\n"
               "O arquivo vesk.sqlite não é feito para ser usado por várias estações através de uma "
               "pasta de rede: a estação vai usá-lo no modo mais lento e seguro, mas ainda assim o "
               "compartilhamento pode falhar.\r\n\r\n"
               "Para compartilhar os dados entre estações, use o servidor PostgreSQL: coloque na pasta "
               "de dados o arquivo servidor.conf com a conexão do servidor.")
        .arg(pasta);
}

// A prepared statement, finalised when it goes out of scope.
class Comando {
public:
    Comando(sqlite3* banco, const char*& sql, const char* fim) {
        if (sqlite3_prepare_v2(banco, sql, static_cast<int>(fim - sql), &comando_, &sql) != SQLITE_OK)
            comando_ = nullptr;
    }
    ~Comando() { sqlite3_finalize(comando_); }
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;
    sqlite3_stmt* operator*() const { return comando_; }

private:
    sqlite3_stmt* comando_ = nullptr;
};

QByteArrayView TextoDaColuna(sqlite3_stmt* comando, int coluna) {
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(comando, coluna));
    return QByteArrayView(texto, sqlite3_column_bytes(comando, coluna));
}

// The value as stored, for columns declared without a kind (computed ones).
QVariant ValorNatural(sqlite3_stmt* comando, int coluna) {
    switch (sqlite3_column_type(comando, coluna)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_column_int64(comando, coluna)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(comando, coluna));
    case SQLITE_NULL: return QVariant();
    default: return QVariant(QString::fromUtf8(TextoDaColuna(comando, coluna)));
    }
}

TipoCampo TipoNatural(sqlite3_stmt* comando, int coluna) {
    switch (sqlite3_column_type(comando, coluna)) {
    case SQLITE_INTEGER: return TipoCampo::Inteiro;
    case SQLITE_FLOAT: return TipoCampo::Real;
    default: return TipoCampo::Texto;
    }
}

// A text that does not read as the column's kind is kept as it is: the row it belongs to
// fails when that value is read, and the rows before it stay usable.
QVariant ValorDeTexto(sqlite3_stmt* comando, int coluna, TipoCampo tipo) {
    const QByteArrayView texto = TextoDaColuna(comando, coluna);
    if (texto.isEmpty() && tipo != TipoCampo::Texto) return QVariant();
    std::optional<double> data;
    switch (tipo) {
    case TipoCampo::Data: data = DataIsoDe(texto); break;
    case TipoCampo::Hora: data = HoraDe(texto); break;
    case TipoCampo::DataHora: data = DataHoraIsoDe(texto); break;
    case TipoCampo::Logico:
        if (const auto logico = LogicoDe(texto)) return *logico;
        break;
    default: break;
    }
    return data ? QVariant(*data) : ValorNatural(comando, coluna);
}

// The value of a column declared with a kind, in the form of that kind.
QVariant ValorDeclarado(sqlite3_stmt* comando, int coluna, TipoCampo tipo) {
    switch (sqlite3_column_type(comando, coluna)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_TEXT:
        return ValorDeTexto(comando, coluna, tipo);
    case SQLITE_INTEGER:
        if (tipo == TipoCampo::Logico) return QVariant(sqlite3_column_int64(comando, coluna) != 0);
        if (tipo == TipoCampo::Inteiro || tipo == TipoCampo::Texto) return ValorNatural(comando, coluna);
        return QVariant(sqlite3_column_double(comando, coluna));
    default:
        if (tipo == TipoCampo::Logico) return QVariant(sqlite3_column_double(comando, coluna) != 0);
        return ValorNatural(comando, coluna);
    }
}

class MotorSqlite : public Conexao {
public:
    explicit MotorSqlite(const QString& pasta) : Conexao(pasta) {
        const QByteArray arquivo = QFile::encodeName(pasta + QStringLiteral("/vesk.sqlite"));
        if (sqlite3_open_v2(arquivo.constData(), &banco_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            const QString mensagem = banco_ ? QString::fromUtf8(sqlite3_errmsg(banco_)) : QString();
            sqlite3_close_v2(banco_);
            throw ErroBanco(QStringLiteral("Não foi possível abrir a base de dados \"%1\": %2")
                                .arg(QFile::decodeName(arquivo), mensagem));
        }
        sqlite3_busy_timeout(banco_, EsperaPorBloqueioMs);
        try {
            const bool rede = PastaDeRede(pasta);
            ComandoInterno(rede ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL");
            ComandoInterno("PRAGMA synchronous=FULL");
            if (rede) Msg().Aviso(AvisoPastaDeRede(pasta));
        } catch (...) {
            sqlite3_close_v2(banco_);
            throw;
        }
    }
    ~MotorSqlite() override { sqlite3_close_v2(banco_); }

    TipoMotor Motor() const override { return TipoMotor::SQLite; }

protected:
    std::shared_ptr<const ResultadoConsulta> ConsultaMotor(const QString& sql) override {
        auto resultado = std::make_shared<ResultadoConsulta>();
        const QStringList comandos = TraduzParaSqlite(sql);
        if (comandos.size() > 1) {
            ExecutaEmUmPasso(comandos);
            return resultado;
        }
        Roda(comandos.front(), resultado.get());
        return resultado;
    }

    int ExecutaMotor(const QString& sql) override {
        const QStringList comandos = TraduzParaSqlite(sql);
        const qint64 antes = sqlite3_total_changes64(banco_);
        if (comandos.size() > 1)
            ExecutaEmUmPasso(comandos);
        else
            Roda(comandos.front(), nullptr);
        return static_cast<int>(sqlite3_total_changes64(banco_) - antes);
    }

    void ComecaTransacao(TipoTransacao, qint64) override { ComandoInterno("BEGIN IMMEDIATE"); }

    void ComandoInterno(const QByteArray& sql) override {
        if (sqlite3_exec(banco_, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) throw ErroAtual();
    }

    void DesfazTransacao() noexcept override {
        if (!sqlite3_get_autocommit(banco_)) sqlite3_exec(banco_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

private:
    ErroBanco ErroAtual() const { return ErroBanco(QString::fromUtf8(sqlite3_errmsg(banco_))); }

    // The steps of a split statement: all or none, inside the running transaction or alone.
    void ExecutaEmUmPasso(const QStringList& comandos) {
        Transacao(TipoTransacao::Esquema, 0, [&] {
            for (const QString& comando : comandos) Roda(comando, nullptr);
        });
    }

    // Runs every statement of the text; the rows of the last one that gives columns go to
    // resultado (when given).
    void Roda(const QString& sql, ResultadoConsulta* resultado) {
        if (DentroDeTransacao() && sqlite3_get_autocommit(banco_))
            throw ErroBanco(QStringLiteral("A transação em andamento foi desfeita pelo SQLite; "
                                           "a operação não foi feita."));
        const QByteArray texto = sql.toUtf8();
        const char* resto = texto.constData();
        const char* const fim = resto + texto.size();
        while (resto < fim) {
            Comando comando(banco_, resto, fim);
            if (!*comando) {
                if (sqlite3_errcode(banco_) != SQLITE_OK) throw ErroAtual();
                break;  // only blanks or comments were left
            }
            Passa(*comando, resultado);
        }
    }

    void Passa(sqlite3_stmt* comando, ResultadoConsulta* resultado) {
        const int colunas = sqlite3_column_count(comando);
        const bool guarda = resultado && colunas > 0;
        std::vector<bool> declarada;
        if (guarda) {
            resultado->colunas.clear();
            resultado->valores.clear();
            resultado->linhas = 0;
            for (int c = 0; c < colunas; ++c) {
                const char* tipo = sqlite3_column_decltype(comando, c);
                declarada.push_back(tipo != nullptr);
                const QString& nome = nomes_.Nome(c, sqlite3_column_name(comando, c),
                                                  [](const char* texto) { return QString::fromUtf8(texto); });
                resultado->colunas.push_back({nome, tipo ? TipoDaDeclaracao(tipo) : TipoCampo::Texto});
            }
        }
        int rc;
        while ((rc = sqlite3_step(comando)) == SQLITE_ROW) {
            if (!guarda) continue;
            for (int c = 0; c < colunas; ++c) {
                ColunaResultado& coluna = resultado->colunas[static_cast<size_t>(c)];
                if (!declarada[static_cast<size_t>(c)]) {
                    if (resultado->linhas == 0) coluna.tipo = TipoNatural(comando, c);
                    resultado->valores.push_back(ValorNatural(comando, c));
                } else {
                    resultado->valores.push_back(ValorDeclarado(comando, c, coluna.tipo));
                }
            }
            ++resultado->linhas;
        }
        if (rc != SQLITE_DONE) throw ErroAtual();
    }

    sqlite3* banco_ = nullptr;
    NomesDeColunas nomes_;
};

}  // namespace

std::unique_ptr<Conexao> AbreMotorSqlite(const QString& pasta) {
    if (!QFileInfo::exists(pasta + QStringLiteral("/vesk.sqlite")))
        throw ErroBanco(QStringLiteral("A pasta \"%1\" não contém o arquivo vesk.sqlite.").arg(pasta));
    return std::make_unique<MotorSqlite>(pasta);
}

bool SistemaDeArquivosDeRede(long tipo) {
    constexpr long Nfs = 0x6969, Smb = 0x517B, Cifs = 0xFF534D42, Smb2 = 0xFE534D42;
    return tipo == Nfs || tipo == Smb || tipo == Cifs || tipo == Smb2;
}

void CriaBaseSqlite(const QString& pasta) {
    if (!QFileInfo(pasta).isDir())
        throw ErroBanco(QStringLiteral("A pasta \"%1\" da base de dados não existe.").arg(pasta));
    const QByteArray arquivo = QFile::encodeName(pasta + QStringLiteral("/vesk.sqlite"));
    sqlite3* banco = nullptr;
    int rc = sqlite3_open_v2(arquivo.constData(), &banco, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(banco, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    const QString mensagem = banco ? QString::fromUtf8(sqlite3_errmsg(banco)) : QString();
    sqlite3_close_v2(banco);
    if (rc != SQLITE_OK)
        throw ErroBanco(QStringLiteral("Não foi possível criar a base de dados \"%1\": %2")
                            .arg(QFile::decodeName(arquivo), mensagem));
}
