#include "store/LinhaCorrente.h"

#include "settings/uFormatos.h"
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

QDate LinhaCorrente::Data(int coluna) const {
    switch (Forma(coluna)) {
    case FormaValor::Nulo: return {};
    case FormaValor::Inteiro:
    case FormaValor::Logico: return ValorDoNumero(static_cast<double>(InteiroDoMotor(coluna)), TipoCampo::Data).toDate();
    case FormaValor::Real: return ValorDoNumero(RealDoMotor(coluna), TipoCampo::Data).toDate();
    case FormaValor::Texto: break;
    }
    const QByteArrayView texto = TextoDoMotor(coluna);
    if (texto.isEmpty()) return {};
    if (const auto data = DataIsoDe(texto)) return *data;
    if (const auto momento = DataHoraIsoDe(texto)) return momento->date();
    TDateTime curta = 0;
    if (TryStrToDate(QString::fromUtf8(texto), curta)) return ParaQDate(curta);
    Recusa(coluna, QStringLiteral("uma data"));
}
