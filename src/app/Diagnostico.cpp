#include "app/Diagnostico.h"

#include "app/frPonto.h"
#include "windows/frSobre.h"
#include "windows/frSplash.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

Diagnostico::Diagnostico()
    : pronto_(qEnvironmentVariableIsSet("VOZER_PRONTO")), pasta_(qEnvironmentVariable("VOZER_CAPTURA")) {
    if (!Ativo()) return;
    if (!pasta_.isEmpty()) QDir().mkpath(pasta_);
    qApp->installEventFilter(this);
}

bool Diagnostico::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Show && objeto->isWidgetType())
        if (auto* caixa = qobject_cast<QMessageBox*>(objeto))
            QTimer::singleShot(0, caixa, [this, caixa] {
                if (!pasta_.isEmpty()) Grava(*caixa, QStringLiteral("caixa-%1").arg(++caixas_));
                if (QAbstractButton* botao = caixa->defaultButton()) botao->click();
                else caixa->accept();
            });
    return false;
}

void Diagnostico::JanelaPronta(TfrmPonto& janela) {
    if (pronto_)
        QTimer::singleShot(0, [] {
            std::fputs("pronto\n", stdout);
            std::fflush(stdout);
        });
    if (!pasta_.isEmpty()) QTimer::singleShot(1500, &janela, [this, &janela] { Captura(janela); });
}

void Diagnostico::Grava(QWidget& janela, const QString& nome) {
    janela.grab().save(pasta_ + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

void Diagnostico::Captura(TfrmPonto& janela) {
    janela.MostraJanela();
    Grava(janela, QStringLiteral("principal"));
    if (QScreen* tela = QGuiApplication::primaryScreen())
        tela->grabWindow(0).save(pasta_ + QStringLiteral("/tela.png"));
    auto* nomes = janela.findChild<QComboBox*>(QStringLiteral("cmbNome"));
    if (nomes->count() > 0) {
        nomes->setCurrentIndex(0);
        janela.cmbNomeChange();
        janela.findChild<QComboBox*>(QStringLiteral("cmbMarcacao"))->setCurrentIndex(0);
        Grava(janela, QStringLiteral("escolhido"));
    }
    janela.btnOpcoesClick();
    Grava(janela, QStringLiteral("opcoes"));
    janela.btnOpcoesClick();

    {
        const auto splash = MostraSplash();
        MostraAcao(janela.Nucleo().opcoes.BaseDados);
        Grava(*splash, QStringLiteral("splash"));
    }

    QTimer::singleShot(200, [this] {
        if (!frmSobre) return;
        Grava(*frmSobre, QStringLiteral("sobre"));
        frmSobre->bbtnOkClick();
    });
    MostraSobre();
    janela.Encerra(0);
}
