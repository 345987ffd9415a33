#pragma once

// The statements a connection has already prepared, by their text: a station runs the same
// few statements again and again, and each is then parsed and planned once per connection.
// Libera(handle) releases one; every handle is released when the table is emptied, and the
// table empties itself when it would grow past its limit (statements built for a single use
// must not pile up).

#include <QHash>
#include <QString>

template <class Handle, class Libera>
class ComandosGuardados {
public:
    explicit ComandosGuardados(Libera libera) : libera_(libera) {}
    ~ComandosGuardados() { Esvazia(); }
    ComandosGuardados(const ComandosGuardados&) = delete;
    ComandosGuardados& operator=(const ComandosGuardados&) = delete;

    const Handle* Acha(const QString& sql) const {
        const auto it = comandos_.constFind(sql);
        return it == comandos_.constEnd() ? nullptr : &it.value();
    }

    const Handle& Guarda(const QString& sql, Handle comando) {
        if (comandos_.size() >= Limite) Esvazia();
        return comandos_.insert(sql, comando).value();
    }

    void Esvazia() {
        for (const Handle& comando : std::as_const(comandos_)) libera_(comando);
        comandos_.clear();
    }

private:
    static constexpr qsizetype Limite = 128;
    QHash<QString, Handle> comandos_;
    Libera libera_;
};
