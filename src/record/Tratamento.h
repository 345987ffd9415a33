#pragma once

// A treatment of the punches (table TRATAMENTOS): what the treatment program adds to the
// marks as they were made, never changing them. A treatment is undone only by another,
// the cancellation, with its own reason.

#include "record/TiposJornada.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

enum class TipoTratamento {
    Inclusao = 1,         // a mark the worker did not make: employee, moment, entry or exit
    Desconsideracao = 2,  // a punch of the journal not to be considered: its NSR
    PreAssinalacao = 3,   // the break written in advance: employee, start and end
    Ausencia = 4,         // an absence or an hour-bank entry of one day
    Cancelamento = 5      // an earlier treatment undone: its id
};

// Every member has its default, so that a treatment is written naming only what it sets.
struct Tratamento {
    qint64 id = 0;       // given when recorded, 1, 2, 3 ...
    TipoTratamento tipo = TipoTratamento::Inclusao;
    int codUsuario = 0;  // a disregard's and a cancellation's come from what they point at
    QDate data{};        // the day it concerns (the mark's, the break's start, the absence's)
    QDateTime momento{};  // the included mark, or the break's start; to the minute
    QDateTime fim{};      // the break's end
    TipoMarcacao sentido = TipoMarcacao::Entrada;  // of the included mark: entry or exit
    qint64 nsr = 0;                                // the punch disregarded
    TipoAusencia ausencia = TipoAusencia::DescansoSemanal;
    int minutos = 0;       // hour-bank entries only (AusenciaComMinutos)
    qint64 cancelado = 0;  // the treatment a cancellation undoes
    QString motivo{};
    QString responsavel{};  // who recorded it
    QString gravacao{};     // when: "AAAA-MM-DDThh:mm:ss-0300"
};

// What the user reads of a kind of absence: "falta injustificada".
QString NomeDaAusencia(TipoAusencia tipo);

// What the treatment does, in a few words: "inclusão de saída às 12:00".
QString DescricaoDoTratamento(const Tratamento& tratamento);

// The number each kind of absence has in the table; the kind of a number (nullopt when
// unknown).
int CodigoDaAusencia(TipoAusencia tipo);
std::optional<TipoAusencia> AusenciaDoCodigo(int codigo);
