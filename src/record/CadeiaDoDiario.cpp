#include "record/CadeiaDoDiario.h"

#include "store/LinhaCorrente.h"
#include "store/ParametrosMotor.h"

#include <QCryptographicHash>

namespace {

void AcrescentaColuna(QByteArray& corpo, bool nulo, QByteArrayView valor) {
    if (nulo) {
        corpo += '-';
        return;
    }
    corpo += QByteArray::number(valor.size());
    corpo += ':';
    corpo += valor;
}

}  // namespace

QByteArray CorpoDoDiario(const Parametros& colunas) {
    QByteArray corpo;
    for (const Parametro& coluna : colunas) {
        const bool nulo = !coluna.valor.isValid();
        AcrescentaColuna(corpo, nulo, nulo ? QByteArray() : TextoDoParametro(coluna));
    }
    return corpo;
}

QByteArray CorpoDoDiario(const LinhaCorrente& linha, int colunas) {
    QByteArray corpo;
    for (int c = 0; c < colunas; ++c) AcrescentaColuna(corpo, linha.Nulo(c), linha.Texto(c));
    return corpo;
}

QString HashDoDiario(const QString& anterior, const QByteArray& corpo) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(anterior.toLatin1());
    hash.addData(corpo);
    return QString::fromLatin1(hash.result().toHex());
}
