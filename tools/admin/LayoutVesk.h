#pragma once

// The tables of the server system, as the administration tool creates and fills them:
// the current layout, or one of the older layouts that the station upgrades at start.
// Everything runs on DataBaseVESK ("BASEVESK" through the alias "VESK").

#include "settings/uFormatos.h"
#include "data/TabelasVesk.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// DetectaLayout, TabelasExistentes and CriaTabelasVesk of the schema module
// (data/EsquemaVesk.h) on DataBaseVESK's connection.
LayoutVesk DetectaLayout();
QStringList TabelasExistentes();
void CriaTabelas(const LayoutVesk& layout = LayoutVesk::Atual());

struct UsuarioNovo {
    int codigo = 0;
    QString login;
    QString senhaCry;
    QString nome;
    int categoria = 0;
    int tipo = 1;
    int ramal = 0;
    bool contato = false;
    int usuario = 0;
    std::optional<int> turno;  // NULL when empty; left out when USUARIOS has no TURNO
};

// One weekday of a shift, index 0 = Sunday .. 6 = Saturday.
struct DiaTurno {
    bool util = true;
    std::array<std::optional<TDateTime>, 4> horas;  // HORA1..HORA4, NULL when empty
    std::optional<TDateTime> total;

    // A working day punched at these times (entry/exit pairs: two or four times); the
    // total is the sum of the pairs.
    static DiaTurno Trabalho(const QList<TDateTime>& horas);
    static DiaTurno Folga();  // not a working day, total 00:00
};

struct TurnoNovo {
    std::array<DiaTurno, 7> dias;
    std::optional<TDateTime> toleraAcima;
    std::optional<TDateTime> toleraAbaixo;
    std::optional<bool> feriados;
    // 08:00-12:00 and 14:00-18:00 Monday to Friday, 8 hours, the weekend off.
    static TurnoNovo Comercial(TDateTime toleraAcima = 0, TDateTime toleraAbaixo = 0);
};

void AdicionaUsuario(const UsuarioNovo& usuario);
int AdicionaTurno(const TurnoNovo& turno);  // returns the TURNO given (1, 2, ... on old layouts too)
void AdicionaFeriado(TDateTime data);

// The same on tables of a known layout: no probes and no transaction of their own, so a
// caller can add many in one transaction.
void AdicionaUsuario(const UsuarioNovo& usuario, const LayoutVesk& layout);
int AdicionaTurno(const TurnoNovo& turno, const LayoutVesk& layout);
void AdicionaFeriado(TDateTime data, const QString& descricao);
