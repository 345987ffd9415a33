#pragma once

// The station's sender of the punches that waited off-line: tries at once when asked (a
// punch or a start-up that reached the database), and while punches wait, again and again
// on its own, 5 s after a failed try, the wait doubling up to 5 min.

#include "record/FilaPontos.h"

#include <QObject>

class NucleoEstacao;
class QTimer;

class EnvioFila : public QObject {
    Q_OBJECT
public:
    static constexpr int PrimeiraEsperaMs = 5000;
    static constexpr int MaiorEsperaMs = 5 * 60 * 1000;

    EnvioFila(NucleoEstacao& nucleo, QObject* parent = nullptr);

    const FilaPontos& Fila() const { return fila_; }
    int Pendentes() const { return pendentes_; }
    bool Agendado() const;

    // Sends what waits now; while something is left, the next try is scheduled.
    void Agora();
    // A punch has just gone to the queue: a try is scheduled, unless one already is.
    void Agenda();

signals:
    void pendentesMudaram(int pendentes);

private:
    void Conta(int pendentes);
    void Reagenda();  // the next try after the wait due, the one after it twice as far

    NucleoEstacao& nucleo_;
    FilaPontos fila_;
    QTimer* tentativa_;
    int esperaMs_ = PrimeiraEsperaMs;
    int pendentes_ = 0;
};

// What the tray icon's tooltip says of the punches waiting: empty when none.
QString TextoPendentes(int pendentes);
