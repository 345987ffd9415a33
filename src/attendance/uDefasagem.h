#pragma once

// The analysis of a punch without its error box, for SalvaPonto, which shows the box
// only after the day's row is released.

#include <QString>

class TPonto;
struct Escala;

// As AnalisaDefasagem; on a failure answers empty and puts the box's text in falha.
QString AplicaPonto(const Escala& escala, TPonto& ponto, QString& falha);
