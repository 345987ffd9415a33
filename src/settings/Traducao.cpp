#include "settings/Traducao.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The catalogue installed with the programs first (the one they were built with), then the
// toolkit's own.
bool InstalaTraducao(QCoreApplication& aplicacao) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    auto* traducao = new QTranslator(&aplicacao);
    for (const QString& pasta : {QCoreApplication::applicationDirPath() + QStringLiteral("/" VOZER_TRADUCOES_DO_BINARIO),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)})
        if (traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
            aplicacao.installTranslator(traducao);
            return true;
        }
    delete traducao;
    return false;
}
