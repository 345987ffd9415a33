#include "office/MensagensGestao.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton Mostra(QMessageBox::Icon icone, const QString& texto, QMessageBox::StandardButtons botoes) {
    QWidget* dono = QApplication::activeModalWidget();
    if (!dono) dono = QApplication::activeWindow();
    QMessageBox caixa(icone, TituloGestao, TextoParaMostrar(texto), botoes, dono);
    caixa.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(caixa.exec());
}

}  // namespace

void MensagensGestao::Erro(const QString& texto) { Mostra(QMessageBox::Critical, texto, QMessageBox::Ok); }
void MensagensGestao::Informacao(const QString& texto) { Mostra(QMessageBox::Information, texto, QMessageBox::Ok); }
void MensagensGestao::Aviso(const QString& texto) { Mostra(QMessageBox::Warning, texto, QMessageBox::Ok); }

Resposta MensagensGestao::Pergunta(const QString& texto, Botoes botoes, Icone icone) {
    QMessageBox::StandardButtons escolhas = QMessageBox::Yes | QMessageBox::No;
    if (botoes == Botoes::SimNaoCancelar) escolhas |= QMessageBox::Cancel;
    const auto simbolo = icone == Icone::Aviso ? QMessageBox::Warning : QMessageBox::Question;
    switch (Mostra(simbolo, texto, escolhas)) {
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    default: return botoes == Botoes::SimNao ? Resposta::Nao : Resposta::Cancelar;
    }
}
