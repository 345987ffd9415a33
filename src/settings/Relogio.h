#pragma once

// The station's calendar and clock. Real by default; tests and the admin tool fix it.

#include "uFormatos.h"

class Relogio {
public:
    virtual ~Relogio() = default;
    virtual TDateTime Agora() const = 0;  // date and time, with milliseconds
};

class RelogioFixo : public Relogio {
public:
    explicit RelogioFixo(TDateTime momento = 0) : momento_(momento) {}
    TDateTime Agora() const override { return momento_; }
    void Define(TDateTime momento) { momento_ = momento; }
    void AvancaSegundos(double segundos) { momento_ += segundos / 86400.0; }

private:
    TDateTime momento_;
};

// The clock in use, shared by the whole program as the message boxes are: the real one
// unless a UsaRelogio puts another in place.
Relogio& RelogioAtual();
Relogio& RelogioDoSistema();

// Puts a clock in place while it lives; the clock before it comes back at its end.
class UsaRelogio {
public:
    explicit UsaRelogio(Relogio& relogio);
    ~UsaRelogio();
    UsaRelogio(const UsaRelogio&) = delete;
    UsaRelogio& operator=(const UsaRelogio&) = delete;

private:
    Relogio* anterior_;
};

// Shorthands on the current clock.
inline TDateTime Now() { return RelogioAtual().Agora(); }
inline TDateTime Date() { return DateOf(Now()); }
inline TDateTime Time() { return TimeOf(Now()); }
