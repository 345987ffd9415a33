#include "app/AplicacaoVozer.h"

#include "settings/Erro.h"
#include "settings/Mensagens.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

AplicacaoVozer::AplicacaoVozer(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("vozer"));
    setQuitOnLastWindowClosed(false);  // the station lives on in the tray with no window shown
}

bool AplicacaoVozer::notify(QObject* destino, QEvent* evento) {
    try {
        return QApplication::notify(destino, evento);
    } catch (const std::exception& erro) {
        MostraExcecao(erro);
        return false;
    }
}

// The catalogue installed with the station first (the one it was built with), then the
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

void MostraExcecao(const std::exception& erro) { Msg().Erro(MensagemDe(erro)); }
