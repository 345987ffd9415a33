#pragma once

// The benchmarks of the attendance rules and the user directory, each against the raw
// C library doing the same work. See README.md.

#include "attendance/uFiltroPontos.h"
#include "attendance/uTurnos.h"
#include "store/Banco.h"
#include "attendance/uUsuario.h"

#include <benchmark/benchmark.h>
#include <string>

class BaseAtendimento;
struct sqlite3;
struct pg_conn;

// One data folder per back end for the whole run, made on first use.
BaseAtendimento& BaseDoMotor(bool postgres);

// While it lives, banco is open on the back end's folder, beside what a station loads.
class SessaoVozer {
public:
    explicit SessaoVozer(bool postgres);

    TDatabase banco;
    Escala escala;
    UsuariosEstacao usuarios;
    TRelPontosPar filtro;
};

// While it lives, a raw connection of the C library to the back end's folder: the one
// of the back end is set, the other null.
class ConexaoBruta {
public:
    explicit ConexaoBruta(bool postgres);
    ~ConexaoBruta();
    sqlite3* sqlite = nullptr;
    pg_conn* postgres = nullptr;
};

// Registers "<nome>/<motor>/vozer" and "<nome>/<motor>/bruto".
using Medida = void (*)(benchmark::State& estado, bool postgres);
void RegistraPar(const std::string& nome, bool postgres, Medida vozer, Medida bruto, benchmark::TimeUnit unidade);

void RegistraSalvaPonto(bool postgres);
void RegistraCargas(bool postgres);
void RegistraTotais(bool postgres);
void RegistraFila(bool postgres);
void RegistraAncora();
