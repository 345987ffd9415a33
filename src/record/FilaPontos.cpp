#include "record/FilaPontos.h"

#include "settings/Erro.h"
#include "store/ArquivoPrivado.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <utility>
#include <variant>

namespace {

constexpr int EsperaMs = 5000;

const char* const Tabela =
    "CREATE TABLE IF NOT EXISTS FILA_PONTOS (SEQUENCIA INTEGER PRIMARY KEY AUTOINCREMENT, PASTA TEXT NOT NULL, "
    "ESTACAO TEXT NOT NULL, COD_USUARIO INTEGER NOT NULL, MARCACAO INTEGER NOT NULL, MOMENTO TEXT NOT NULL, "
    "RECUSA TEXT)";
const char* const Colunas = "SELECT SEQUENCIA, PASTA, ESTACAO, COD_USUARIO, MARCACAO, MOMENTO, RECUSA FROM FILA_PONTOS ";

using Valor = std::variant<qint64, QString>;

// One open of the queue file, closed when it goes out of scope.
class ArquivoFila {
public:
    ArquivoFila(const QString& arquivo, bool cria) : arquivo_(arquivo) {
        if (cria) {
            const QString pasta = QFileInfo(arquivo).path();
            if (!CriaPastaPrivada(pasta)) Falha(QStringLiteral("não foi possível criar a pasta \"%1\"").arg(pasta));
            if (!CriaArquivoPrivado(arquivo)) Falha(QStringLiteral("não foi possível criar o arquivo"));
        }
        const int aberto = sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &banco_, SQLITE_OPEN_READWRITE, nullptr);
        try {  // a constructor that raises has no destructor run: the handle is closed here
            if (aberto != SQLITE_OK) FalhaDoMotor();
            sqlite3_busy_timeout(banco_, EsperaMs);
            Executa("PRAGMA synchronous=FULL");
            Executa(Tabela);
        } catch (...) {
            sqlite3_close_v2(banco_);
            throw;
        }
    }
    ~ArquivoFila() { sqlite3_close_v2(banco_); }
    ArquivoFila(const ArquivoFila&) = delete;
    ArquivoFila& operator=(const ArquivoFila&) = delete;

    // Runs sql with valores bound, handing each row to linha; answers the last row id.
    qint64 Executa(const char* sql, const QList<Valor>& valores = {},
                   const std::function<void(sqlite3_stmt*)>& linha = {}) {
        sqlite3_stmt* comando = nullptr;
        if (sqlite3_prepare_v2(banco_, sql, -1, &comando, nullptr) != SQLITE_OK) FalhaDoMotor();
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guarda(comando, sqlite3_finalize);
        for (int i = 0; i < valores.size(); ++i) {
            if (const auto* numero = std::get_if<qint64>(&valores[i])) {
                sqlite3_bind_int64(comando, i + 1, *numero);
            } else {
                const QByteArray texto = std::get<QString>(valores[i]).toUtf8();
                sqlite3_bind_text(comando, i + 1, texto.constData(), static_cast<int>(texto.size()), SQLITE_TRANSIENT);
            }
        }
        int rc;
        while ((rc = sqlite3_step(comando)) == SQLITE_ROW)
            if (linha) linha(comando);
        if (rc != SQLITE_DONE) FalhaDoMotor();
        return sqlite3_last_insert_rowid(banco_);
    }

    // The punches that condicao picks, in order.
    QList<PontoNaFila> Le(const char* condicao, const QList<Valor>& valores = {}) {
        QList<PontoNaFila> pontos;
        Executa(QByteArray(Colunas).append(condicao).append(" ORDER BY SEQUENCIA").constData(), valores, [&](sqlite3_stmt* c) {
            pontos.append({.sequencia = sqlite3_column_int64(c, 0),
                           .pasta = Texto(c, 1),
                           .estacao = Texto(c, 2),
                           .codUsuario = sqlite3_column_int(c, 3),
                           .marcacao = sqlite3_column_int(c, 4),
                           .momento = QDateTime::fromString(Texto(c, 5), Qt::ISODateWithMs),
                           .recusa = Texto(c, 6)});
        });
        return pontos;
    }

private:
    static QString Texto(sqlite3_stmt* comando, int coluna) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(comando, coluna)),
                                 sqlite3_column_bytes(comando, coluna));
    }

    [[noreturn]] void Falha(const QString& causa) const {
        throw Erro(QStringLiteral("Erro na fila de marcações sem conexão \"%1\": %2.").arg(arquivo_, causa));
    }
    [[noreturn]] void FalhaDoMotor() const {
        Falha(banco_ ? QString::fromUtf8(sqlite3_errmsg(banco_)) : QStringLiteral("sem memória"));
    }

    QString arquivo_;
    sqlite3* banco_ = nullptr;
};

}  // namespace

QString ArquivoDaFila() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tolvan/VESK/Fila/fila.sqlite");
}

PontoNaFila FilaPontos::Acrescenta(const QString& pasta, const QString& estacao, int codUsuario, int marcacao,
                                   const QDateTime& momento) const {
    PontoNaFila ponto{.pasta = pasta, .estacao = estacao, .codUsuario = codUsuario, .marcacao = marcacao, .momento = momento,
                      .recusa = {}};
    ArquivoFila fila(arquivo_, true);
    ponto.sequencia = fila.Executa(
        "INSERT INTO FILA_PONTOS (PASTA, ESTACAO, COD_USUARIO, MARCACAO, MOMENTO) VALUES (?, ?, ?, ?, ?)",
        {pasta, estacao, qint64{codUsuario}, qint64{marcacao}, momento.toString(Qt::ISODateWithMs)});
    return ponto;
}

QList<PontoNaFila> FilaPontos::Pendentes(const QString& pasta) const {
    if (!QFileInfo::exists(arquivo_)) return {};
    return ArquivoFila(arquivo_, false).Le("WHERE PASTA = ? AND RECUSA IS NULL", {pasta});
}

int FilaPontos::ContaPendentes(const QString& pasta) const { return static_cast<int>(Pendentes(pasta).size()); }

QList<PontoNaFila> FilaPontos::Todos() const {
    if (!QFileInfo::exists(arquivo_)) return {};
    return ArquivoFila(arquivo_, false).Le("");
}

void FilaPontos::Remove(qint64 sequencia) const {
    ArquivoFila(arquivo_, true).Executa("DELETE FROM FILA_PONTOS WHERE SEQUENCIA = ?", {sequencia});
}

void FilaPontos::Recusa(qint64 sequencia, const QString& motivo) const {
    ArquivoFila(arquivo_, true).Executa("UPDATE FILA_PONTOS SET RECUSA = ? WHERE SEQUENCIA = ?", {motivo, sequencia});
}
