/*
 * Derives the AEJ's data from the treated month, turns them into text and passes that on to be
 * written and signed, so the data returned are the ones the file was made from.
 */
#include "reports/ArquivoAej.h"

#include "attendance/AejDoMes.h"
#include "record/RegistrosAej.h"
#include "reports/ArquivoAssinado.h"
#include "reports/TextosEspelho.h"

AejGravado GravaAej(const MesApurado& mes, const QString& versao, const QDateTime& geracao, const QString& arquivo,
                    const AssinaturaAfd& assina) {
    AejGravado gravado{AejDoMes(mes, versao, geracao), {}};
    gravado.assinatura = GravaComAssinatura(arquivo, Aej::Texto(gravado.dados), assina);
    return gravado;
}

QString NomeArquivoAej(const MesApurado& mes) {
    return QStringLiteral("AEJ_%1.txt").arg(PeriodoNoNome(mes));
}
