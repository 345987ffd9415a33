#include "AncorasDoAdmin.h"

#include "Comando.h"
#include "record/AncorasDiario.h"
#include "store/Banco.h"

void AncoraLinhas(const TDatabase& banco, const QList<RegistroDiario>& linhas) {
    const QString arquivo = ArquivoDeAncoras(banco.PastaDados());
    try {
        for (const RegistroDiario& r : linhas) GravaAncora(arquivo, r);
    } catch (const std::exception& e) {
        MostraAvisos({QStringLiteral("A alteração foi gravada no registro de ponto, mas não a sua âncora fora da base de dados: %1")
                          .arg(QString::fromUtf8(e.what()))});
    }
}
