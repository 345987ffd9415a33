#pragma once

#include "settings/NaturezaFalha.h"

#include <exception>

// The nature of any error caught. A connection lost twice in one transaction counts as
// unreachable: the server went away.
NaturezaFalha NaturezaDe(const std::exception& falha);
