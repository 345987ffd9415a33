#pragma once

// Runs a program as a user runs it from a terminal and keeps what it answered.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct Execucao {
    int codigo = -1;  // the exit code; -1 when it crashed or ran past the deadline (then killed)
    QString saida;
    QString erro;
};

Execucao Executa(const QString& programa, const QStringList& argumentos,
                 const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment());

#ifdef VESK_ADMIN
inline Execucao VeskAdmin(const QStringList& argumentos,
                          const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment()) {
    return Executa(QStringLiteral(VESK_ADMIN), argumentos, ambiente);
}
#endif
