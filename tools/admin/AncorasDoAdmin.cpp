/*
 * Anchors the rows under the database's data folder and shows the resulting warnings.
 */
#include "AncorasDoAdmin.h"

#include "Comando.h"
#include "record/AncorasDiario.h"
#include "store/Banco.h"

void AncoraLinhas(const TDatabase& banco, const QList<RegistroDiario>& linhas) {
    MostraAvisos(AncoraLinhasGravadas(banco.PastaDados(), linhas));
}
