#include "attendance/ConfereTurno.h"

#include "attendance/uResumoMes.h"
#include "settings/Erro.h"
#include "settings/Milissegundos.h"

#include <QTime>

namespace {

void ConfereOrdem(const QList<qint64>& horas, int w) {
    qint64 decorrido = 0;
    for (qsizetype i = 1; i < horas.size(); ++i) {
        const qint64 passo = MsDoDia(horas[i] - horas[i - 1]);
        decorrido += passo;
        if (passo == 0 || decorrido >= MsPorDia) {
            QStringList textos;
            for (const qint64 hora : horas) textos << HoraDoTurno(hora);
            throw Erro(QStringLiteral("Os horários de %1 (%2) estão fora de ordem: cada um vem depois do anterior, "
                                      "e o dia passa da meia-noite no máximo uma vez.")
                           .arg(NomeDoDia(w).toLower(), textos.join(QStringLiteral(", "))));
        }
    }
}

void ConfereTolerancia(qint64 tolerancia, const QString& nome, const QList<qint64>& horas, int w) {
    for (qsizetype i = 1; i < horas.size(); ++i) {
        const qint64 intervalo = MsDoDia(horas[i] - horas[i - 1]);
        if (tolerancia > intervalo)
            throw Erro(QStringLiteral("A tolerância %1 (%2) é maior que o intervalo de %3 entre %4 e %5 de %6.")
                           .arg(nome, HoraDoTurno(tolerancia), HoraDoTurno(intervalo), HoraDoTurno(horas[i - 1]),
                                HoraDoTurno(horas[i]), NomeDoDia(w).toLower()));
    }
}

}  // namespace

QString NomeDoDia(int w) { return NomeDiaSemana(QDate(2023, 1, 1).addDays(w)); }  // 1/1/2023: a Sunday

QString HoraDoTurno(qint64 ms) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(MsDoDia(ms))).toString(QStringLiteral("HH:mm")); }

QList<qint64> HorasDoDia(const DiaDoTurno& dia) {
    QList<qint64> horas;
    for (const auto& hora : dia.horas)
        if (hora) horas << *hora;
    return horas;
}

void ConfereHorasDoDia(const DiaDoTurno& dia, int w) {
    const QList<qint64> horas = HorasDoDia(dia);
    if (horas.size() != 2 && horas.size() != 4)
        throw Erro(QStringLiteral("%1 é dia útil e tem %2 horário(s): um dia de turno tem 2 ou 4 horários.")
                       .arg(NomeDoDia(w)).arg(horas.size()));
    ConfereOrdem(horas, w);
}

void ConfereTurno(const TPontoConf& turno) {
    if (std::none_of(turno.Dias.begin(), turno.Dias.end(), [](const DiaDoTurno& d) { return d.util; }))
        throw Erro(QStringLiteral("O turno não tem nenhum dia útil: ao menos um dia da semana precisa ser útil."));
    for (int w = 0; w < 7; ++w) {
        if (!turno.DiaUtil(w)) continue;
        ConfereHorasDoDia(turno.Dias[w], w);
        const QList<qint64> horas = HorasDoDia(turno.Dias[w]);
        ConfereTolerancia(turno.Acima(), QStringLiteral("acima"), horas, w);
        ConfereTolerancia(turno.Abaixo(), QStringLiteral("abaixo"), horas, w);
    }
}
