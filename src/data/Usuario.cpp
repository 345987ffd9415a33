#include "data/Usuario.h"

#include <algorithm>
#include <iterator>

bool TipoMarcaPonto(int tipo) {
    return std::find(std::begin(TiposQueMarcamPonto), std::end(TiposQueMarcamPonto), tipo) != std::end(TiposQueMarcamPonto);
}
