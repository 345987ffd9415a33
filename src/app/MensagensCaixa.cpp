#include "MensagensCaixa.h"

#include "AplicacaoVozer.h"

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

// The texts break lines with CR LF; the box shows them as plain text.
QMessageBox::StandardButton Mostra(QMessageBox::Icon icone, const QString& texto,
                                   QMessageBox::StandardButtons botoes) {
    QMessageBox caixa(icone, TituloAplicacao, QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                      botoes);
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
