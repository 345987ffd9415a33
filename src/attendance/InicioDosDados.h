#pragma once

// The start-up of the stored data: the older layouts of the shared tables brought up to
// date, the station's own tables up to their version, then what the station loads.

void IniciaPontos();    // CarregaFeriados, AtualizaBaseDados, the station's tables, CarregaTurnos
void IniciaUsuarios();  // AtualizaUsuarios, CarregaUsuarios
