#include "store/ParametrosMotor.h"

#include "settings/Digitos.h"
#include "settings/Milissegundos.h"
#include "store/HoraDoDia.h"


QByteArray TextoDoParametro(const Parametro& parametro) {
    const QVariant& valor = parametro.valor;
    switch (parametro.tipo) {
    case TipoCampo::Data: {
        const QDate data = valor.toDate();
        if (!data.isValid() || data.year() < 0 || data.year() > 9999) return data.toString(Qt::ISODate).toLatin1();
        char texto[10] = {0, 0, 0, 0, '-', 0, 0, '-', 0, 0};
        EscreveDigitos(texto, data.year(), 4);
        EscreveDigitos(texto + 5, data.month(), 2);
        EscreveDigitos(texto + 8, data.day(), 2);
        return QByteArray(texto, sizeof texto);
    }
    case TipoCampo::Hora: {
        const qint64 segundos = MsDoDia(valor.value<HoraDoDia>().ms) / 1000;
        char texto[8] = {0, 0, ':', 0, 0, ':', 0, 0};
        EscreveDigitos(texto, segundos / 3600, 2);
        EscreveDigitos(texto + 3, segundos / 60 % 60, 2);
        EscreveDigitos(texto + 6, segundos % 60, 2);
        return QByteArray(texto, sizeof texto);
    }
    case TipoCampo::Logico: return valor.toBool() ? "true" : "false";
    case TipoCampo::Inteiro: return QByteArray::number(valor.toLongLong());
    default: return valor.toString().toUtf8();
    }
}
