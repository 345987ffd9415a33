#pragma once

// SIGTERM, SIGHUP and SIGINT reach the event loop as a signal of this object, through a
// pipe written by the handler (the only safe thing a handler can do).

#include <QObject>

class QSocketNotifier;

class SinaisEncerramento : public QObject {
    Q_OBJECT
public:
    explicit SinaisEncerramento(QObject* parent = nullptr);
    ~SinaisEncerramento() override;

signals:
    void pedido();  // the system asked the station to end

private:
    QSocketNotifier* aviso_ = nullptr;
};
