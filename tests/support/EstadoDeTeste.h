#pragma once

// The station's whole state (options, database and aliases, schedules, holidays, users,
// report filter, and the services: message boxes, clock, folder picker, statement
// observer) as a station that has just started, when a test builds this and again when
// it ends, so that no test sees what another left behind.
//
// Build it before anything else of the test: the message script, the fixed clock and the
// data folder put themselves into the state it resets.

#include "attendance/EstadoEstacao.h"

class EstadoDeTeste {
public:
    EstadoDeTeste() { RestauraEstadoEstacao(); }
    ~EstadoDeTeste() { RestauraEstadoEstacao(); }
    EstadoDeTeste(const EstadoDeTeste&) = delete;
    EstadoDeTeste& operator=(const EstadoDeTeste&) = delete;
};
