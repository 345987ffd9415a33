#pragma once

// What a failure says of the database, for whoever decides to try again later: it could
// not be reached, it was busy, or it refused the work (its data, its rules, its rights).
// The engine tells them apart (store/NaturezaDaFalha.h).

enum class NaturezaFalha { Inacessivel, Ocupado, Recusa };
