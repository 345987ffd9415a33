#include "record/Estacao.h"

#include "settings/uUtil.h"

#include <QSysInfo>

QString NomeDaEstacao() {
    static const QString nome = [] {
        // A value of another kind in the settings file names no station: the host does.
        QString valor;
        try {
            if (LeParametroTexto(QStringLiteral("Estacao"), valor) && !valor.trimmed().isEmpty())
                return valor.trimmed().left(64);
        } catch (const std::exception&) {
        }
        return QSysInfo::machineHostName().left(64);
    }();
    return nome;
}
