#pragma once

// What every back end offers: run a statement with its values bound, read a result whole,
// and the transactions of the station.

#include "store/Banco.h"
#include "store/Parametros.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct ColunaResultado {
    QString nome;
    TipoCampo tipo;
};

// A result read whole: the columns and the values row by row (an invalid QVariant is NULL).
// Values are held as qint64 (integers), double (reals), QDate, HoraDoDia, QDateTime, bool
// and QString. The values are a QList, which grows by moving its memory (QVariant is relocatable): a
// result of many rows is read without knowing their number beforehand.
struct ResultadoConsulta {
    std::vector<ColunaResultado> colunas;
    QList<QVariant> valores;
    int linhas = 0;

    const QVariant* Valor(int linha, int coluna) const {
        return &valores[static_cast<qsizetype>(linha) * static_cast<qsizetype>(colunas.size()) + coluna];
    }
    int IndiceDe(const QString& nome) const;  // -1 when absent; case-insensitive
};

enum class TipoTransacao { Serializada, Esquema };

class LinhaCorrente;
// Takes one row of a read; answers false to end the read there.
using TrataLinha = std::function<bool(const LinhaCorrente&)>;


class Conexao {
public:
    explicit Conexao(const QString& pasta);
    virtual ~Conexao() = default;
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    virtual TipoMotor Motor() const = 0;
    const QString& Pasta() const { return pasta_; }
    // What the user should be told of this connection (a SQLite file on a network
    // share), or empty.
    const QString& Aviso() const { return aviso_; }

    // A read outside a transaction that finds the connection lost runs again once on a
    // new one; a write outside a transaction does not (its outcome is unknown).
    std::shared_ptr<const ResultadoConsulta> Consulta(const QString& sql, const Parametros& parametros = {});
    int Executa(const QString& sql, const Parametros& parametros = {});  // rows affected
    // A read of a single statement handed to trata row by row, each value read from the
    // engine's own buffers: for reads of many rows, where a value made of each one would cost
    // more than the read. SQLite hands each row as it steps to it; PostgreSQL receives the
    // result whole first (bound it with LIMIT). A lost connection is made again, as for
    // Consulta, only while no row has been handed over.
    void Percorre(const QString& sql, const Parametros& parametros, const TrataLinha& trata);

    // Runs corpo as one transaction of that kind; inside another transaction it becomes
    // a savepoint of it. Commits when corpo returns; rolls back and rethrows otherwise.
    // A connection found lost at any statement, the commit included, is made again and
    // corpo runs again once, whole: corpo must give the same result when run twice (the
    // serialised look-then-write does).
    void Transacao(TipoTransacao tipo, qint64 chave, const std::function<void()>& corpo);

    bool DentroDeTransacao() const { return profundidade_ > 0; }
    // Different for every connection made in the process, a new one after a lost one
    // included: a new connection may reach another database (a file put in the place of
    // the one that went), where what was checked on the old one must be checked again.
    quint64 Geracao() const { return geracao_; }

protected:
    virtual std::shared_ptr<const ResultadoConsulta> ConsultaMotor(const QString& sql, const Parametros& parametros) = 0;
    virtual int ExecutaMotor(const QString& sql, const Parametros& parametros) = 0;
    virtual void PercorreMotor(const QString& sql, const Parametros& parametros, const TrataLinha& trata) = 0;
    virtual void ComecaTransacao(TipoTransacao tipo, qint64 chave) = 0;
    virtual void ComandoInterno(const QByteArray& sql) = 0;  // transaction control of the engine
    virtual void DesfazTransacao() noexcept = 0;
    // Makes the connection again after ErroConexaoPerdida; raises ErroBanco when it cannot.
    virtual void Reconecta() = 0;
    // After a commit: raises ErroConexaoPerdida when what was committed is not where the
    // station will look for it (SQLite: the file at the path is no longer the one written).
    virtual void ConfirmaGravacao() {}
    // The statement that serialises a transaction inside an outer one (PostgreSQL takes the
    // key's lock too), or none.
    virtual QByteArray BloqueioDentroDaTransacao(TipoTransacao, qint64) const { return {}; }

    void NovaGeracao();  // by Reconecta, once the new connection is made
    void DefineAviso(const QString& aviso) { aviso_ = aviso; }
    bool DentroDeEsquema() const { return emEsquema_; }

    // Transaction control that needs no answer of its own (the start of a transaction and
    // its lock, a savepoint and its lock, a savepoint's release) is held here and goes to
    // the server with the next statement, in the same round trip. Every back end sends
    // what Adiados hands it before any statement of its own, in that order.
    void Adia(const QByteArray& comando) { adiados_.append(comando); }
    QList<QByteArray> Adiados() { return std::exchange(adiados_, {}); }

private:
    void TransacaoUmaVez(TipoTransacao tipo, qint64 chave, const std::function<void()>& corpo);
    void TransacaoAninhada(TipoTransacao tipo, qint64 chave, const std::function<void()>& corpo);

    void DescartaAdiados() { adiados_.clear(); }

    QString pasta_;
    QString aviso_;
    QList<QByteArray> adiados_;
    quint64 geracao_;
    int profundidade_ = 0;
    bool emEsquema_ = false;
};

// Opens the back end of a data folder: PostgreSQL when it holds servidor.conf, else its
// vesk.sqlite. Raises ErroBanco when it holds neither or the back end refuses.
std::unique_ptr<Conexao> AbreConexao(const QString& pasta);
