#pragma once

// The state the station keeps for the whole run: options, schedules, holidays, users, the
// current user and the report filter.

// Back to the state of a station that has loaded nothing: between tests.
void LimpaEstadoEstacao();
