#include "record/Estacao.h"

#include "settings/uUtil.h"

#include <QSysInfo>

QString NomeDaEstacao() {
    static const QString nome = [] {
        QString valor;
        if (LeParametroTexto(QStringLiteral("Estacao"), valor) && !valor.trimmed().isEmpty()) return valor.trimmed().left(64);
        return QSysInfo::machineHostName().left(64);
    }();
    return nome;
}
