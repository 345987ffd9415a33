#pragma once

// The station's clock watched at start-up and every hour: against the server's clock on
// PostgreSQL, the system's synchronisation on an embedded database. The machine's own
// clock is the one judged, as the punches take it.

#include <QObject>
#include <QString>

class QTimer;
class Relogio;
class TDatabase;

class VigiaRelogio : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervaloMs = 60 * 60 * 1000;

    VigiaRelogio(TDatabase& banco, const Relogio& relogio, QObject* parent = nullptr);

    // Checks now, and again an hour later; a clock beyond the limit from the server's is
    // also written to the journal's clock record, at each check. A database that cannot be
    // reached says nothing of the clock: the last warning stands.
    void Confere();
    const QString& Aviso() const { return aviso_; }

signals:
    void avisoMudou(const QString& aviso);  // empty: the clock can be trusted again

private:
    void Anota(qint64 diferencaMs);

    TDatabase& banco_;
    const Relogio& relogio_;
    QTimer* proxima_;
    QString aviso_;
};
