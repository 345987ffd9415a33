#include "store/ParametrosMotor.h"

#include "settings/Milissegundos.h"
#include "store/HoraDoDia.h"

#include <cstdio>

namespace {

QDate DataDe(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::QDate: return valor.toDate();
    case QMetaType::QDateTime: return valor.toDateTime().date();
    default: return ParaQDate(valor.toDouble());
    }
}

qint64 MilissegundosDe(const QVariant& valor) {
    if (valor.metaType() == QMetaType::fromType<HoraDoDia>()) return valor.value<HoraDoDia>().ms;
    if (valor.typeId() == QMetaType::QTime) return valor.toTime().msecsSinceStartOfDay();
    return ParaQTime(valor.toDouble()).msecsSinceStartOfDay();
}

}  // namespace

QByteArray TextoDoParametro(const Parametro& parametro) {
    const QVariant& valor = parametro.valor;
    switch (parametro.tipo) {
    case TipoCampo::Data: {
        const QDate data = DataDe(valor);
        if (!data.isValid() || data.year() < 0 || data.year() > 9999) return data.toString(Qt::ISODate).toLatin1();
        char texto[16];
        return QByteArray(texto, std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", data.year(), data.month(), data.day()));
    }
    case TipoCampo::Hora: {
        const qint64 segundos = MsDoDia(MilissegundosDe(valor)) / 1000;
        char texto[16];
        return QByteArray(texto, std::snprintf(texto, sizeof texto, "%02lld:%02lld:%02lld", segundos / 3600,
                                               segundos / 60 % 60, segundos % 60));
    }
    case TipoCampo::Logico: return valor.toBool() ? "true" : "false";
    case TipoCampo::Inteiro: return QByteArray::number(valor.toLongLong());
    default: return valor.toString().toUtf8();
    }
}
