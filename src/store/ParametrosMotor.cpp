#include "store/ParametrosMotor.h"

QByteArray TextoDoParametro(const Parametro& parametro) {
    const QVariant& valor = parametro.valor;
    switch (parametro.tipo) {
    case TipoCampo::Data: {
        int ano = 0, mes = 0, dia = 0;
        DecodeDate(valor.toDouble(), ano, mes, dia);
        return QString::asprintf("%04d-%02d-%02d", ano, mes, dia).toLatin1();
    }
    case TipoCampo::Hora: {
        int h = 0, m = 0, s = 0, ms = 0;
        DecodeTime(valor.toDouble(), h, m, s, ms);
        return QString::asprintf("%02d:%02d:%02d", h, m, s).toLatin1();
    }
    case TipoCampo::Logico: return valor.toBool() ? "true" : "false";
    case TipoCampo::Inteiro: return QByteArray::number(valor.toLongLong());
    default: return valor.toString().toUtf8();
    }
}
