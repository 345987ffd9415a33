#include "AplicacaoVozer.h"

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

bool InstalaTraducao(QCoreApplication& aplicacao) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    auto* traducao = new QTranslator(&aplicacao);
    if (!traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    aplicacao.installTranslator(traducao);
    return true;
}

void MostraExcecao(const std::exception& erro) { Msg().Erro(MensagemDe(erro)); }
