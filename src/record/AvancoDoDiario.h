#pragma once

// The progress of a long walk over the journal (the AFD, the check): the rows read so far,
// told at the first row, so that a stop asked at once is heard, and then every
// LinhasPorAvanco rows, so that the walk's inner loop pays one count and one comparison
// a row.

#include <QtGlobal>
#include <functional>
#include <limits>

// Answers false to stop the walk.
using AvancoDoDiario = std::function<bool(qint64 lidas)>;

constexpr qint64 LinhasPorAvanco = 1000;

class ContagemDoAvanco {
public:
    explicit ContagemDoAvanco(const AvancoDoDiario& avanco)
        : avanco_(avanco), proxima_(avanco ? 1 : std::numeric_limits<qint64>::max()) {}

    // One more row read; false once avanco asked to stop.
    bool Segue() {
        if (++lidas_ < proxima_) return true;
        proxima_ = (lidas_ / LinhasPorAvanco + 1) * LinhasPorAvanco;
        parado_ = !avanco_(lidas_);
        return !parado_;
    }
    bool Parado() const { return parado_; }

private:
    const AvancoDoDiario& avanco_;
    qint64 proxima_;
    qint64 lidas_ = 0;
    bool parado_ = false;
};
