#pragma once

// Who is at the other end of a local socket, as the kernel tells it (SO_PEERCRED): the
// station talks only to a station of the same user.

#include <QtGlobal>

// True when the peer of the connected local socket descritor runs as this process's user;
// false when it does not or cannot be told (no socket, already closed).
bool ParDoMesmoUsuario(qintptr descritor);
