#include "store/ParametrosMotor.h"

#include "settings/Milissegundos.h"
#include "store/HoraDoDia.h"

#include <cstdio>

QByteArray TextoDoParametro(const Parametro& parametro) {
    const QVariant& valor = parametro.valor;
    switch (parametro.tipo) {
    case TipoCampo::Data: {
        const QDate data = valor.toDate();
        if (!data.isValid() || data.year() < 0 || data.year() > 9999) return data.toString(Qt::ISODate).toLatin1();
        char texto[16];
        return QByteArray(texto, std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", data.year(), data.month(), data.day()));
    }
    case TipoCampo::Hora: {
        const qint64 segundos = MsDoDia(valor.value<HoraDoDia>().ms) / 1000;
        char texto[16];
        return QByteArray(texto, std::snprintf(texto, sizeof texto, "%02lld:%02lld:%02lld", segundos / 3600,
                                               segundos / 60 % 60, segundos % 60));
    }
    case TipoCampo::Logico: return valor.toBool() ? "true" : "false";
    case TipoCampo::Inteiro: return QByteArray::number(valor.toLongLong());
    default: return valor.toString().toUtf8();
    }
}
