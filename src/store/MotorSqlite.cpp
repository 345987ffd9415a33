#include "store/MotorSqlite.h"

#include "store/ArquivoPrivado.h"
#include "store/ComandosGuardados.h"
#include "store/ErroBanco.h"
#include "store/LinhaCorrente.h"
#include "store/MensagensMotor.h"
#include "store/NomesDeColunas.h"
#include "store/ParametrosMotor.h"
#include "store/ValoresLidos.h"

#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>
#include <optional>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <utility>

namespace {

constexpr int EsperaPorBloqueioMs = 30000;
constexpr int EsperaPeloDiarioMs = 2000;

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
    sqlite3_stmt* Solta() { return std::exchange(comando_, nullptr); }

private:
    sqlite3_stmt* comando_ = nullptr;
};

QByteArrayView TextoDaColuna(sqlite3_stmt* comando, int coluna) {
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(comando, coluna));
    return QByteArrayView(texto, sqlite3_column_bytes(comando, coluna));
}

// The value as stored, for columns declared without a kind (computed ones).
QVariant ValorNatural(sqlite3_stmt* comando, int coluna, int armazenado) {
    switch (armazenado) {
    case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_column_int64(comando, coluna)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(comando, coluna));
    case SQLITE_NULL: return QVariant();
    default: return QVariant(QString::fromUtf8(TextoDaColuna(comando, coluna)));
    }
}

QVariant ValorNatural(sqlite3_stmt* comando, int coluna) {
    return ValorNatural(comando, coluna, sqlite3_column_type(comando, coluna));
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
    const QVariant lido = ValorDoTexto(texto, tipo);
    return lido.isValid() ? lido : ValorNatural(comando, coluna, SQLITE_TEXT);
}

// The value of a column declared with a kind, in the form of that kind.
QVariant ValorDeclarado(sqlite3_stmt* comando, int coluna, TipoCampo tipo) {
    const int armazenado = sqlite3_column_type(comando, coluna);
    switch (armazenado) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_TEXT:
        return ValorDeTexto(comando, coluna, tipo);
    case SQLITE_INTEGER:
        if (tipo == TipoCampo::Logico) return QVariant(sqlite3_column_int64(comando, coluna) != 0);
        if (tipo == TipoCampo::Inteiro || tipo == TipoCampo::Texto) return ValorNatural(comando, coluna, armazenado);
        if (tipo == TipoCampo::Real) return QVariant(sqlite3_column_double(comando, coluna));
        return ValorDoNumero(sqlite3_column_double(comando, coluna), tipo);
    default:
        if (tipo == TipoCampo::Logico) return QVariant(sqlite3_column_double(comando, coluna) != 0);
        if (tipo == TipoCampo::Data || tipo == TipoCampo::Hora || tipo == TipoCampo::DataHora)
            return ValorDoNumero(sqlite3_column_double(comando, coluna), tipo);
        return ValorNatural(comando, coluna, armazenado);
    }
}

// The row the statement is on.
class LinhaSqlite final : public LinhaCorrente {
public:
    explicit LinhaSqlite(sqlite3_stmt* comando) : comando_(comando) {}

protected:
    FormaValor Forma(int coluna) const override {
        switch (sqlite3_column_type(comando_, coluna)) {
        case SQLITE_NULL: return FormaValor::Nulo;
        case SQLITE_INTEGER: return FormaValor::Inteiro;
        case SQLITE_FLOAT: return FormaValor::Real;
        default: return FormaValor::Texto;
        }
    }
    qint64 InteiroDoMotor(int coluna) const override { return sqlite3_column_int64(comando_, coluna); }
    double RealDoMotor(int coluna) const override { return sqlite3_column_double(comando_, coluna); }
    QByteArrayView TextoDoMotor(int coluna) const override { return TextoDaColuna(comando_, coluna); }
    QString NomeDaColuna(int coluna) const override { return QString::fromUtf8(sqlite3_column_name(comando_, coluna)); }

private:
    sqlite3_stmt* comando_;
};

// Where the rows of a statement go: into a result read whole, to trata one by one, or
// nowhere (neither given).
struct Destino {
    ResultadoConsulta* resultado = nullptr;
    const TrataLinha* trata = nullptr;
};

class MotorSqlite : public Conexao {
public:
    explicit MotorSqlite(const QString& pasta)
        : Conexao(pasta), arquivo_(QFile::encodeName(pasta + QStringLiteral("/vesk.sqlite"))) {
        Abre();
        if (PastaDeRede(pasta)) DefineAviso(AvisoPastaDeRede(pasta));
    }
    ~MotorSqlite() override {
        preparados_.Esvazia();
        sqlite3_close_v2(banco_);
    }

    TipoMotor Motor() const override { return TipoMotor::SQLite; }

protected:
    std::shared_ptr<const ResultadoConsulta> ConsultaMotor(const QString& sql, const Parametros& parametros) override {
        auto resultado = std::make_shared<ResultadoConsulta>();
        if (!DentroDeTransacao()) GaranteArquivo();
        Roda(sql, parametros, {.resultado = resultado.get()});
        return resultado;
    }

    int ExecutaMotor(const QString& sql, const Parametros& parametros) override {
        if (!DentroDeTransacao()) GaranteArquivo();
        const qint64 antes = sqlite3_total_changes64(banco_);
        Roda(sql, parametros, {});
        return static_cast<int>(sqlite3_total_changes64(banco_) - antes);
    }

    void PercorreMotor(const QString& sql, const Parametros& parametros, const TrataLinha& trata) override {
        if (!DentroDeTransacao()) GaranteArquivo();
        Roda(sql, parametros, {.trata = &trata});
    }

    void ComecaTransacao(TipoTransacao, qint64) override {
        GaranteArquivo();
        ComandoInterno("BEGIN IMMEDIATE");
    }

    void ComandoInterno(const QByteArray& sql) override {
        QList<QByteArray> comandos = Adiados();
        comandos.append(sql);
        Exec(comandos.join(';'));
    }

    void DesfazTransacao() noexcept override {
        if (banco_ && !sqlite3_get_autocommit(banco_)) sqlite3_exec(banco_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    // The file now at the path, in place of the one that was deleted or replaced. The
    // write-ahead log at the path still belongs to the file that went: SQLite keeps it when
    // it closes a moved database, and would replay it into the next file opened there. It
    // is emptied into the file that went first.
    void Reconecta() override {
        preparados_.Esvazia();
        if (banco_) {
            sqlite3_busy_timeout(banco_, EsperaPeloDiarioMs);
            sqlite3_wal_checkpoint_v2(banco_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            sqlite3_close_v2(std::exchange(banco_, nullptr));
        }
        if (!IdentidadeNoCaminho())
            throw ErroBancoInacessivel(QStringLiteral("O arquivo \"%1\" da base de dados foi apagado ou movido; a estação "
                                                      "não grava em um arquivo que não está mais na pasta de dados.")
                                           .arg(QFile::decodeName(arquivo_)));
        Abre();
        NovaGeracao();
    }

    // A file deleted or replaced while the transaction ran took the commit with it.
    void ConfirmaGravacao() override {
        if (IdentidadeNoCaminho() != identidade_)
            throw ErroConexaoPerdida(QStringLiteral("O arquivo \"%1\" da base de dados foi apagado ou substituído "
                                                    "durante a gravação.")
                                         .arg(QFile::decodeName(arquivo_)));
    }

private:
    struct Identidade {
        dev_t dispositivo;
        ino_t inode;
        bool operator==(const Identidade&) const = default;
    };

    std::optional<Identidade> IdentidadeNoCaminho() const {
        struct stat info {};
        if (::stat(arquivo_.constData(), &info) != 0) return std::nullopt;
        return Identidade{info.st_dev, info.st_ino};
    }

    void Abre() {
        // One thread at a time uses a connection: the library's own lock around every call
        // (three for each value read) is left out.
        if (sqlite3_open_v2(arquivo_.constData(), &banco_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            const QString mensagem = banco_ ? MensagemSqlite(sqlite3_extended_errcode(banco_), QString::fromUtf8(sqlite3_errmsg(banco_)))
                                            : QString();
            const bool inacessivel = banco_ && (sqlite3_errcode(banco_) & 0xFF) == SQLITE_CANTOPEN;
            sqlite3_close_v2(std::exchange(banco_, nullptr));
            const QString texto =
                QStringLiteral("Não foi possível abrir a base de dados \"%1\": %2").arg(QFile::decodeName(arquivo_), mensagem);
            if (inacessivel) throw ErroBancoInacessivel(texto);
            throw ErroBanco(texto);
        }
        identidade_ = IdentidadeNoCaminho();
        sqlite3_busy_timeout(banco_, EsperaPorBloqueioMs);
        try {
            ComandoInterno(PastaDeRede(Pasta()) ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL");
            ComandoInterno("PRAGMA synchronous=FULL");
        } catch (...) {
            sqlite3_close_v2(std::exchange(banco_, nullptr));
            throw;
        }
    }

    // The station never writes into a file that is no longer the one at its path: the
    // file now there is opened instead, or the error says that there is none.
    void GaranteArquivo() {
        if (!banco_ || !identidade_ || IdentidadeNoCaminho() != identidade_) Reconecta();
    }

private:
    void EnviaAdiados() {
        if (const QList<QByteArray> adiados = Adiados(); !adiados.isEmpty()) Exec(adiados.join(';'));
    }

    void Exec(const QByteArray& sql) {
        if (sqlite3_exec(banco_, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) LancaErroAtual();
    }

    [[noreturn]] void LancaErroAtual() const {
        const int codigo = sqlite3_extended_errcode(banco_);
        const QString mensagem = MensagemSqlite(codigo, QString::fromUtf8(sqlite3_errmsg(banco_)));
        if ((codigo & 0xFF) == SQLITE_BUSY || (codigo & 0xFF) == SQLITE_LOCKED) throw ErroBancoOcupado(mensagem);
        throw ErroBanco(mensagem);
    }

    // The rows of the statement go to destino. A statement with bound values (the
    // repositories' reads and writes, run again and again) is prepared once and kept; the
    // others (schema changes, probes, pragmas) are prepared at each run, and so is a kept
    // one run again while its rows are still being handed over (from inside that trata).
    void Roda(const QString& sql, const Parametros& parametros, const Destino& destino) {
        if (DentroDeTransacao() && sqlite3_get_autocommit(banco_))
            throw ErroBanco(QStringLiteral("A transação em andamento foi desfeita pelo SQLite; "
                                           "a operação não foi feita."));
        EnviaAdiados();
        const bool guarda = !parametros.empty();
        const auto* preparado = guarda ? preparados_.Acha(sql) : nullptr;
        if (preparado && !sqlite3_stmt_busy(*preparado)) {
            Usa(*preparado, parametros, destino);
            return;
        }
        RodaTexto(sql, parametros, destino, guarda && !preparado ? &sql : nullptr);
    }

    // Runs every statement of the text; the rows of the last one that gives columns go to
    // destino. A text of a single statement is kept under chave (when given).
    void RodaTexto(const QString& sql, const Parametros& parametros, const Destino& destino, const QString* chave) {
        EnviaAdiados();
        const QByteArray texto = sql.toUtf8();
        const char* resto = texto.constData();
        const char* const fim = resto + texto.size();
        while (resto < fim) {
            const bool primeiro = resto == texto.constData();
            Comando comando(banco_, resto, fim);
            if (!*comando) {
                if (sqlite3_errcode(banco_) != SQLITE_OK) LancaErroAtual();
                break;  // only blanks or comments were left
            }
            if (chave && primeiro && SoBrancos(resto, fim)) {
                Usa(preparados_.Guarda(*chave, comando.Solta()), parametros, destino);
                return;
            }
            Liga(*comando, parametros);
            Passa(*comando, destino);
        }
    }

    // A kept statement, made ready for its next run whatever happens in this one.
    void Usa(sqlite3_stmt* comando, const Parametros& parametros, const Destino& destino) {
        struct Reinicia {
            sqlite3_stmt* comando;
            ~Reinicia() {
                sqlite3_reset(comando);
                sqlite3_clear_bindings(comando);
            }
        } reinicia{comando};
        Liga(comando, parametros);
        Passa(comando, destino);
    }

    static bool SoBrancos(const char* resto, const char* fim) {
        for (; resto < fim; ++resto)
            if (*resto != ' ' && *resto != '\t' && *resto != '\n' && *resto != '\r' && *resto != ';') return false;
        return true;
    }

    // $n takes the nth value: dates and times as the text the file stores, booleans as 1/0.
    void Liga(sqlite3_stmt* comando, const Parametros& parametros) {
        for (size_t i = 0; i < parametros.size(); ++i) {
            char nome[24];
            snprintf(nome, sizeof nome, "$%zu", i + 1);
            const int indice = sqlite3_bind_parameter_index(comando, nome);
            if (indice == 0) continue;
            const Parametro& parametro = parametros[i];
            int rc;
            if (!parametro.valor.isValid())
                rc = sqlite3_bind_null(comando, indice);
            else if (parametro.tipo == TipoCampo::Inteiro || parametro.tipo == TipoCampo::Logico)
                rc = sqlite3_bind_int64(comando, indice,
                                        parametro.tipo == TipoCampo::Logico ? parametro.valor.toBool() : parametro.valor.toLongLong());
            else
                rc = sqlite3_bind_text(comando, indice, TextoDoParametro(parametro).constData(), -1, SQLITE_TRANSIENT);
            if (rc != SQLITE_OK) LancaErroAtual();
        }
    }

    void Passa(sqlite3_stmt* comando, const Destino& destino) {
        const int rc = sqlite3_step(comando);
        if (destino.trata && sqlite3_column_count(comando) > 0) Entrega(comando, rc, *destino.trata);
        else Junta(comando, rc, destino.resultado);
    }

    void Entrega(sqlite3_stmt* comando, int rc, const TrataLinha& trata) {
        const LinhaSqlite linha(comando);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(comando))
            if (!trata(linha)) return;
        if (rc != SQLITE_DONE) LancaErroAtual();
    }

    // The columns are taken after the first step: a kept statement that the library
    // prepares again there (the table changed since it was kept) has the new ones.
    void Junta(sqlite3_stmt* comando, int rc, ResultadoConsulta* resultado) {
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
        for (; rc == SQLITE_ROW; rc = sqlite3_step(comando)) {
            if (!guarda) continue;
            // The row's place first, then its values moved in: one growth check a row.
            const qsizetype inicio = resultado->valores.size();
            resultado->valores.resize(inicio + colunas);
            QVariant* valores = resultado->valores.data() + inicio;
            for (int c = 0; c < colunas; ++c) {
                ColunaResultado& coluna = resultado->colunas[static_cast<size_t>(c)];
                if (!declarada[static_cast<size_t>(c)]) {
                    if (resultado->linhas == 0) coluna.tipo = TipoNatural(comando, c);
                    valores[c] = ValorNatural(comando, c);
                } else {
                    valores[c] = ValorDeclarado(comando, c, coluna.tipo);
                }
            }
            ++resultado->linhas;
        }
        if (rc != SQLITE_DONE) LancaErroAtual();
    }

    QByteArray arquivo_;
    sqlite3* banco_ = nullptr;
    std::optional<Identidade> identidade_;  // of the file opened, as it was at its path then
    NomesDeColunas nomes_;
    ComandosGuardados<sqlite3_stmt*, int (*)(sqlite3_stmt*)> preparados_{sqlite3_finalize};
};

}  // namespace

std::unique_ptr<Conexao> AbreMotorSqlite(const QString& pasta) {
    if (!QFileInfo::exists(pasta + QStringLiteral("/vesk.sqlite")))
        throw ErroBancoInacessivel(QStringLiteral("A pasta \"%1\" não contém o arquivo vesk.sqlite.").arg(pasta));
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
    // Made 0600 before SQLite opens it: the engine gives its journal files the same mode.
    if (!CriaArquivoPrivado(QFile::decodeName(arquivo)))
        throw ErroBanco(QStringLiteral("Não foi possível criar o arquivo %1.").arg(QFile::decodeName(arquivo)));
    sqlite3* banco = nullptr;
    int rc = sqlite3_open_v2(arquivo.constData(), &banco, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(banco, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    const QString mensagem = banco ? QString::fromUtf8(sqlite3_errmsg(banco)) : QString();
    sqlite3_close_v2(banco);
    if (rc != SQLITE_OK)
        throw ErroBanco(QStringLiteral("Não foi possível criar a base de dados \"%1\": %2")
                            .arg(QFile::decodeName(arquivo), mensagem));
}
