#pragma once

// The AEJ of a treated month written to a file, with its signature beside it when given:
// vesk-admin aej and the office's export alike.

#include "attendance/ApuracaoDoMes.h"
#include "record/ArquivoAfd.h"
#include "record/DadosAej.h"

struct AejGravado {
    DadosAej dados;
    QString assinatura;  // the ".p7s" beside the file, when signed
};

// versao "001" or "002"; geracao, the moment the file is made. The file and its signature
// are written together or not at all (GravaComAssinatura). Raises Erro when the AEJ
// cannot hold the month's data or a file cannot be written.
AejGravado GravaAej(const MesApurado& mes, const QString& versao, const QDateTime& geracao, const QString& arquivo,
                    const AssinaturaAfd& assina = {});

// "AEJ_<início>_<fim>.txt", the file's name when a folder is chosen.
QString NomeArquivoAej(const MesApurado& mes);
