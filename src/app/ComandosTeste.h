#pragma once

// A driver for the test scripts where no input can be injected (a Wayland compositor
// without a seat), off unless VOZER_COMANDOS is set: reads one command a line from
// standard input and answers on standard output.
//   codigo N   types N into the code field, choosing that employee
//   marcacao N chooses the slot N (0 Entrada1 ... 5 Extra2)
//   minimiza   the "Minimizar" button
//   registra   the "Registrar" button (acknowledged once its boxes are answered)
//   estado     answers "estado visivel=0|1 minimizada=0|1 ativa=0|1"
// Every command is acknowledged with "ok <command>" (or "? <line>" when unknown).

#include <QByteArray>
#include <QObject>

class QSocketNotifier;
class TfrmPonto;

class ComandosTeste : public QObject {
    Q_OBJECT
public:
    explicit ComandosTeste(TfrmPonto& janela, QObject* parent = nullptr);

private:
    void Le();
    void Executa(const QByteArray& linha);

    TfrmPonto& janela_;
    QSocketNotifier* entrada_ = nullptr;
    QByteArray pendente_;
};
