#pragma once

// A punch at the station through outages: what cannot reach the database goes to the
// station's queue (FilaPontos) and is sent later, in order, through the same rules.

#include "attendance/uPontos.h"

#include <optional>

class FilaPontos;

enum class DestinoPonto { Gravado, NaFila, NaoGravado };

struct PontoRegistrado {
    DestinoPonto destino = DestinoPonto::NaoGravado;
    QStringList falhas;  // for the window to show, in order
};

// The punch's anchor goes to the anchors of banco's data folder. What waits in fila for
// that folder is sent first, so that the punches reach the database in the order made
// (when that finds the database unreachable, the punch goes to fila without another wait).
// A punch that cannot reach the database is committed to fila; one that fila cannot hold
// either is not recorded, and says so.
PontoRegistrado RegistraPontoComFila(TDatabase& banco, const Escala& escala, const TListaUsuarios* usuarios, TPonto& ponto,
                                     const FilaPontos& fila);

struct EnvioDaFila {
    int enviados = 0;
    int recusados = 0;     // set aside in the queue with their reasons
    int pendentes = 0;     // still waiting after this send
    // Why the send stopped before the end: a punch could not reach the database, or found it busy.
    std::optional<NaturezaFalha> parada;
    QStringList falhas;    // of the punches sent (an anchor not written) and of the queue file
};

// Sends the punches of banco's data folder waiting in fila, oldest first, one transaction
// each; a punch leaves fila only once its commit is known. A punch refused for good is set
// aside with its reason and the next goes on; one that cannot reach the database, or finds
// it busy, stops the send until the next try.
EnvioDaFila EnviaFila(TDatabase& banco, const Escala& escala, const TListaUsuarios* usuarios, const FilaPontos& fila);
