/*
 * Small factories for labels, buttons, line fields and dialog buttons. They pass the visible text
 * through TextoSemAtalho for the accessible name, so the two cannot differ by more than the
 * mnemonic mark.
 */
#include "office/RotuloAcessivel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString TextoSemAtalho(const QString& rotulo) {
    QString texto;
    for (qsizetype i = 0; i < rotulo.size(); ++i) {
        // Skips the mark and keeps what follows it, so in "A && B" the second "&" survives. A lone
        // "&" at the very end is kept.
        if (rotulo[i] == QLatin1Char('&') && i + 1 < rotulo.size()) ++i;
        texto += rotulo[i];
    }
    return texto;
}

QLabel* RotuloDoCampo(const QString& rotulo, QWidget* campo) {
    auto* etiqueta = new QLabel(rotulo);
    etiqueta->setBuddy(campo);
    campo->setAccessibleName(TextoSemAtalho(rotulo));
    return etiqueta;
}

void LinhaDoFormulario(QFormLayout* formulario, const QString& rotulo, QWidget* campo) {
    formulario->addRow(RotuloDoCampo(rotulo, campo), campo);
}

QPushButton* BotaoNomeado(const QString& rotulo, QWidget* pai, const char* nome) {
    auto* botao = new QPushButton(rotulo, pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setAccessibleName(TextoSemAtalho(rotulo));
    return botao;
}

QLineEdit* CampoDeTexto(QWidget* pai, const char* nome, int tamanho) {
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(QLatin1String(nome));
    if (tamanho > 0) campo->setMaxLength(tamanho);
    return campo;
}

QLineEdit* CampoDeCodigo(QWidget* pai) {
    // Nine digits at most, matching the validator's upper bound, which fits an int.
    QLineEdit* campo = CampoDeTexto(pai, "edCodigo", 9);
    campo->setValidator(new QIntValidator(1, 999999999, campo));
    return campo;
}

BotoesDoDialogo CriaBotoesDoDialogo(QDialog* dialogo, const QString& rotuloAceitar, const char* nomeAceitar) {
    QPushButton* aceitar = BotaoNomeado(rotuloAceitar, dialogo, nomeAceitar);
    aceitar->setDefault(true);
    QPushButton* cancelar = BotaoNomeado(QStringLiteral("&Cancelar"), dialogo, "btnCancelar");
    auto* caixa = new QDialogButtonBox(dialogo);
    caixa->addButton(aceitar, QDialogButtonBox::AcceptRole);
    caixa->addButton(cancelar, QDialogButtonBox::RejectRole);
    // Only Cancelar is connected here; the caller connects aceitar, so that it can check the input
    // before closing the dialog.
    QObject::connect(cancelar, &QPushButton::clicked, dialogo, &QDialog::reject);
    return {caixa, aceitar};
}
