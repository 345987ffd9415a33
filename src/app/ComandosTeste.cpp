#include "app/ComandosTeste.h"

#include "app/AplicacaoVozer.h"
#include "app/frPonto.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

ComandosTeste::ComandosTeste(TfrmPonto& janela, QObject* parent) : QObject(parent), janela_(janela) {
    if (!qEnvironmentVariableIsSet("VOZER_COMANDOS")) return;
    entrada_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(entrada_, &QSocketNotifier::activated, this, &ComandosTeste::Le);
}

void ComandosTeste::Le() {
    char bloco[256];
    const ssize_t lidos = ::read(STDIN_FILENO, bloco, sizeof bloco);
    if (lidos <= 0) {  // the script closed its end
        entrada_->setEnabled(false);
        return;
    }
    pendente_.append(bloco, lidos);
    for (qsizetype fim; (fim = pendente_.indexOf('\n')) >= 0;) {
        const QByteArray linha = pendente_.left(fim).trimmed();
        pendente_.remove(0, fim + 1);
        Protege([&] { Executa(linha); });
    }
}

void ComandosTeste::Executa(const QByteArray& linha) {
    const QList<QByteArray> partes = linha.split(' ');
    const QByteArray& comando = partes.first();
    if (comando == "codigo" && partes.size() == 2)
        janela_.findChild<QLineEdit*>(QStringLiteral("eCodigo"))->setText(QString::fromLatin1(partes[1]));
    else if (comando == "marcacao" && partes.size() == 2)
        janela_.findChild<QComboBox*>(QStringLiteral("cmbMarcacao"))->setCurrentIndex(partes[1].toInt());
    else if (comando == "minimiza")
        janela_.btnSairClick();
    else if (comando == "registra")
        janela_.btnRegistrarClick();
    else if (comando == "estado")
        std::printf("estado visivel=%d minimizada=%d ativa=%d\n", janela_.isVisible(), janela_.isMinimized(),
                    janela_.isActiveWindow());
    else {
        std::printf("? %s\n", linha.constData());
        std::fflush(stdout);
        return;
    }
    std::printf("ok %s\n", comando.constData());
    std::fflush(stdout);
}
