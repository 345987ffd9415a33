#pragma once

// The station's calendar and clock. Real by default; tests and the admin tool fix it.

#include <QDateTime>

class Relogio {
public:
    virtual ~Relogio() = default;
    virtual QDateTime Agora() const = 0;  // local date and time, with milliseconds
};

class RelogioFixo : public Relogio {
public:
    explicit RelogioFixo(const QDateTime& momento = {}) : momento_(momento) {}
    QDateTime Agora() const override { return momento_; }
    void Define(const QDateTime& momento) { momento_ = momento; }

private:
    QDateTime momento_;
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
inline QDateTime Now() { return RelogioAtual().Agora(); }
inline QDate Date() { return Now().date(); }
