#pragma once

// Bringing older table layouts up to date, and the start-up of the stored data.

void IniciaPontos();    // CarregaFeriados, AtualizaBaseDados, CarregaTurnos
void IniciaUsuarios();  // AtualizaUsuarios, CarregaUsuarios
void AtualizaBaseDados();
void AtualizaUsuarios();
