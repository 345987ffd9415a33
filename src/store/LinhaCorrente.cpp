#include "store/LinhaCorrente.h"

#include "store/ValoresLidos.h"

#include <cmath>

void LinhaCorrente::Recusa(int coluna, const QString& oque) const {
    RecusaValor(QString::fromUtf8(TextoDoMotor(coluna)), NomeDaColuna(coluna), oque);
}

qint64 LinhaCorrente::Inteiro(int coluna) const {
    switch (Forma(coluna)) {
    case FormaValor::Nulo: return 0;
    case FormaValor::Inteiro:
    case FormaValor::Logico: return InteiroDoMotor(coluna);
    case FormaValor::Real: return std::llround(RealDoMotor(coluna));
    case FormaValor::Texto: break;
    }
    if (TextoDoMotor(coluna).isEmpty()) return 0;
    bool ok = false;
    const qint64 inteiro = TextoDoMotor(coluna).trimmed().toLongLong(&ok);
    if (!ok) Recusa(coluna, QStringLiteral("um número inteiro"));
    return inteiro;
}

bool LinhaCorrente::Logico(int coluna) const {
    switch (Forma(coluna)) {
    case FormaValor::Nulo: return false;
    case FormaValor::Inteiro:
    case FormaValor::Logico: return InteiroDoMotor(coluna) != 0;
    case FormaValor::Real: return RealDoMotor(coluna) != 0;
    case FormaValor::Texto: break;
    }
    if (TextoDoMotor(coluna).isEmpty()) return false;
    const auto logico = LogicoDe(TextoDoMotor(coluna));
    if (!logico) Recusa(coluna, QStringLiteral("um valor lógico"));
    return *logico;
}
