#pragma once

// The journal's check as vesk-admin verificar makes it (numbering and hash chain, each
// punch's day, the stations' recording times, PONTOS against the journal, who owns the
// tables), told in one text for a box.

#include <QString>

class Conexao;

struct RegistroVerificado {
    bool integro = false;
    QString texto;
};

RegistroVerificado VerificaRegistro(Conexao& conexao);
