#pragma once

// The station's queue of punches that could not reach the database: a SQLite file of its
// own in the user's data folder (not the shared database), each punch committed to the disk
// before the worker is told anything, sent later in the order punched. A punch the database
// refused for good stays in the file, set aside with its reason.

#include <QDateTime>
#include <QList>
#include <QString>

struct PontoNaFila {
    qint64 sequencia = 0;  // the station's own order, never reused
    QString pasta;         // the data folder whose database the punch belongs to
    QString estacao;
    int codUsuario = 0;
    int marcacao = 0;      // the slot, 0..5
    QDateTime momento;     // of the punch, to the millisecond
    QString recusa;        // empty while it waits to be sent
};

// The queue file of this user's station: $XDG_DATA_HOME/Tolvan/VESK/Fila/fila.sqlite.
QString ArquivoDaFila();

class FilaPontos {
public:
    explicit FilaPontos(QString arquivo = ArquivoDaFila()) : arquivo_(std::move(arquivo)) {}

    const QString& Arquivo() const { return arquivo_; }

    // Appends the punch (made 0600, its folder 0700, when missing) and answers once the
    // commit is on the disk (synchronous=FULL). Raises Erro when it cannot.
    PontoNaFila Acrescenta(const QString& pasta, const QString& estacao, int codUsuario, int marcacao,
                           const QDateTime& momento) const;
    // The punches of that data folder waiting to be sent, in order.
    QList<PontoNaFila> Pendentes(const QString& pasta) const;
    int ContaPendentes(const QString& pasta) const;
    // Every punch of the file, the ones set aside included, in order; none when there is no file.
    QList<PontoNaFila> Todos() const;
    // Once the punch's commit in the database is known.
    void Remove(qint64 sequencia) const;
    // Sets the punch aside: it is no longer sent.
    void Recusa(qint64 sequencia, const QString& motivo) const;

private:
    QString arquivo_;
};
