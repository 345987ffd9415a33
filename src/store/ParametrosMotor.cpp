#include "store/ParametrosMotor.h"

#include "store/HoraDoDia.h"

QByteArray TextoDoParametro(const Parametro& parametro) {
    const QVariant& valor = parametro.valor;
    switch (parametro.tipo) {
    case TipoCampo::Data: return valor.toDate().toString(Qt::ISODate).toLatin1();
    case TipoCampo::Hora: {
        constexpr qint64 MsPorDia = 86400000;  // a time of day: a whole day wraps to midnight
        const qint64 segundos = (valor.value<HoraDoDia>().ms % MsPorDia + MsPorDia) % MsPorDia / 1000;
        return QString::asprintf("%02lld:%02lld:%02lld", segundos / 3600, segundos / 60 % 60, segundos % 60).toLatin1();
    }
    case TipoCampo::Logico: return valor.toBool() ? "true" : "false";
    case TipoCampo::Inteiro: return QByteArray::number(valor.toLongLong());
    default: return valor.toString().toUtf8();
    }
}
