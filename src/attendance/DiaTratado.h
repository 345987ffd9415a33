#pragma once

// The treated day: the marks as the worker made them plus what the treatment added (an
// included mark, a mark not to be considered, a pre-marked break, an absence or hour-bank
// entry, each with its reason), put in journeys of entries and exits. Nothing made is
// removed: a disregarded mark stays, flagged, out of the sequence. Moments are taken to
// the minute, as the legal record writes them.

#include "attendance/PoliticaJornada.h"
#include "record/TiposJornada.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct MarcacaoFeita {
    QDateTime momento;
    qint64 nsr = 0;
};

struct MarcacaoIncluida {
    QDateTime momento;
    QString motivo;
};

struct Desconsideracao {
    qint64 nsr = 0;
    QString motivo;
};

// The break written in advance: its start is an exit, its end an entry.
struct IntervaloPreAssinalado {
    QDateTime inicio, fim;
};

struct AusenciaTratada {
    QDate data;
    TipoAusencia tipo = TipoAusencia::DescansoSemanal;
    int minutos = 0;  // hour-bank movements only
    QString motivo;
};

struct Tratamentos {
    QList<MarcacaoIncluida> incluidas;
    QList<Desconsideracao> desconsideradas;
    QList<IntervaloPreAssinalado> intervalos;
    QList<AusenciaTratada> ausencias;
};

struct MarcacaoTratada {
    QDateTime momento;
    qint64 nsr = 0;  // none for an included or a pre-marked one
    FonteMarcacao fonte = FonteMarcacao::Original;
    TipoMarcacao tipo = TipoMarcacao::Entrada;
    int sequencia = 0;  // the entry/exit pair of its journey, from 1; 0 when disregarded
    QString motivo;
};

struct Periodo {
    QDateTime inicio, fim;
    int Minutos() const { return static_cast<int>(inicio.secsTo(fim) / 60); }
};

struct Jornada {
    QList<MarcacaoTratada> marcacoes;  // in time order, the disregarded ones among them
    bool semSaida = false;             // its last entry has no exit

    // The day it began on: the date of its first mark considered.
    QDate Data() const;
    // Its first and last marks considered.
    QDateTime Inicio() const;
    QDateTime Fim() const;
    // The periods of work (each entry with its exit) and the breaks between them.
    QList<Periodo> Trabalho() const;
    QList<Periodo> Intervalos() const;
};

// The journeys of one employee's marks, in time order, split as the policy's novaJornadaApos
// and saidaAte say; a disregarded mark goes with the journey nearest to it.
QList<Jornada> MontaJornadas(const QList<MarcacaoFeita>& feitas, const Tratamentos& tratamentos,
                             const PoliticaJornada& politica);
