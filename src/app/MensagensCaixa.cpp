#include "app/MensagensCaixa.h"

#include "app/AplicacaoVozer.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconeDe(Icone icone) {
    switch (icone) {
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Aviso: return QMessageBox::Warning;
    case Icone::Erro: return QMessageBox::Critical;
    case Icone::Pergunta: break;
    }
    return QMessageBox::Question;
}

// The window the box belongs to: the one in front of the station, so that the window
// manager keeps the box above it (a box of no window may be put under the focused one).
// Never the splash, which steps aside while a box is up.
QWidget* DonoDaCaixa() {
    QWidget* dono = QApplication::activeModalWidget();
    if (!dono) dono = QApplication::activeWindow();
    if (dono && (!dono->isVisible() || dono->windowType() == Qt::SplashScreen)) return nullptr;
    return dono;
}

QMessageBox::StandardButton Mostra(QMessageBox::Icon icone, const QString& texto,
                                   QMessageBox::StandardButtons botoes) {
    QMessageBox caixa(icone, TituloAplicacao, TextoParaMostrar(texto), botoes, DonoDaCaixa());
    caixa.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(caixa.exec());
}

}  // namespace

void MensagensCaixa::Erro(const QString& texto) { Mostra(QMessageBox::Critical, texto, QMessageBox::Ok); }

void MensagensCaixa::Informacao(const QString& texto) { Mostra(QMessageBox::Information, texto, QMessageBox::Ok); }

void MensagensCaixa::Aviso(const QString& texto) { Mostra(QMessageBox::Warning, texto, QMessageBox::Ok); }

Resposta MensagensCaixa::Pergunta(const QString& texto, Botoes botoes, Icone icone) {
    QMessageBox::StandardButtons escolhas = QMessageBox::Yes | QMessageBox::No;
    if (botoes == Botoes::SimNaoCancelar) escolhas |= QMessageBox::Cancel;
    switch (Mostra(IconeDe(icone), texto, escolhas)) {
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    default: return botoes == Botoes::SimNao ? Resposta::Nao : Resposta::Cancelar;
    }
}
