#pragma once

// The journal's check as vesk-admin verificar makes it (without the stations' anchor
// files), told in one text for a box: first whether the record holds, then what was found.

#include "record/AvancoDoDiario.h"

#include <QString>

class Conexao;

struct RegistroVerificado {
    bool integro = false;
    QString texto;
    bool interrompida = false;  // stopped by avanco: nothing told
};

RegistroVerificado VerificaRegistro(Conexao& conexao, const AvancoDoDiario& avanco = {});
