#include "store/NaturezaDaFalha.h"

#include "store/ErroBanco.h"

NaturezaFalha NaturezaDe(const std::exception& falha) {
    if (dynamic_cast<const ErroBancoInacessivel*>(&falha) || dynamic_cast<const ErroConexaoPerdida*>(&falha))
        return NaturezaFalha::Inacessivel;
    if (dynamic_cast<const ErroBancoOcupado*>(&falha)) return NaturezaFalha::Ocupado;
    return NaturezaFalha::Recusa;
}
