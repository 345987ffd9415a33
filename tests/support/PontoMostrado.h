#pragma once

#include "attendance/uPontos.h"
#include "settings/Falhas.h"

// SalvaPonto answered as the punch window answers it: each failure in an error box, and
// whether the punch was stored.
inline bool SalvaPontoMostrando(TDatabase& banco, const Escala& escala, const TListaUsuarios* usuarios, TPonto& ponto) {
    const PontoSalvo salvo = SalvaPonto(banco, escala, usuarios, ponto);
    MostraFalhas(salvo.falhas);
    return salvo.gravado;
}
