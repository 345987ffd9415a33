#include "store/Insercao.h"

QString ComandoInsert(const QString& tabela, const QStringList& colunas) {
    QStringList marcadores;
    for (qsizetype i = 1; i <= colunas.size(); ++i) marcadores << QLatin1Char('$') + QString::number(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas.join(QLatin1Char(',')), marcadores.join(QLatin1Char(',')));
}
