#pragma once

// SIGTERM, SIGHUP and SIGINT end the station whatever its main thread is doing. The
// handler only writes to a pipe (the only safe thing a handler can do); a thread of this
// object reads it and asks the event loop for the normal end. When the main thread does
// not end the station within a second (it is blocked: a server that does not answer, a
// lock), the thread itself runs fimImediato (what the end keeps, bounded in time) and
// ends the process with code 0, within two seconds of the signal.

#include <QObject>
#include <functional>
#include <thread>

class SinaisEncerramento : public QObject {
    Q_OBJECT
public:
    explicit SinaisEncerramento(std::function<void()> fimImediato = {}, QObject* parent = nullptr);
    ~SinaisEncerramento() override;

signals:
    void pedido();  // the system asked the station to end; emitted on the watcher's thread

private:
    void Vigia();
    void EncerraSemOLacoDeEventos();

    std::function<void()> fimImediato_;
    std::thread vigia_;
};
