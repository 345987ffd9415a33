#pragma once

// The station's options and their registry storage.

#include <QString>

class TPontoOpcoes {
public:
    QString BaseDados;
    QString ServidorDB;
    bool Aviso = false;
    QString TempoAviso;
    bool Resumo = false;
    QString IniciaMes;
};

extern TPontoOpcoes PontoOpcoes;

// Default data folder: $XDG_DATA_HOME/Tolvan/VESK/Dados.
QString BaseDadosPadrao();

void CarregaOpcoes();        // the six values, each with its default when absent or unreadable
bool OpcoesCarregadas();     // whether CarregaOpcoes has finished once (any thread may ask)
void SalvaOpcoesRegistro();  // the six values, each write on its own
