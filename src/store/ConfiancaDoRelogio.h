#pragma once

// Whether the station's clock can be trusted: the law wants it within 30 s of the official
// time. On a PostgreSQL server the station compares its clock with the server's; an
// embedded database has no clock of its own, so the station asks the system whether its
// time is synchronised. A punch always keeps the station's time: only a warning is given.

#include <QString>
#include <optional>

class Conexao;
class Relogio;

constexpr qint64 LimiteDoRelogioMs = 30000;

// The clock minus the server's, in milliseconds, measured around one query; none on an
// embedded database.
std::optional<qint64> DiferencaDoServidorMs(Conexao& conexao, const Relogio& relogio);

// The system's own answer (timedatectl) on whether its time is synchronised; none where the
// system does not say (no systemd, a container).
std::optional<bool> SistemaSincronizado();

// The warning to show, or empty when the clock is within the limit or nothing is known.
QString TextoDoAvisoDoRelogio(std::optional<qint64> diferencaMs, std::optional<bool> sincronizado);

struct ConferenciaDoRelogio {
    std::optional<qint64> diferencaMs;  // none on an embedded database
    QString aviso;                      // empty: nothing to warn of

    bool ForaDoLimite() const { return diferencaMs && qAbs(*diferencaMs) > LimiteDoRelogioMs; }
};

// The check of the clock on this connection: against the server's clock when there is one,
// else the system's synchronisation.
ConferenciaDoRelogio ConfereRelogio(Conexao& conexao, const Relogio& relogio);
