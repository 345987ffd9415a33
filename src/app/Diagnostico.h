#pragma once

// Aids for the test and benchmark scripts, off unless the environment asks for them:
//  VOZER_PRONTO=1        writes "pronto" on standard output once the start-up is done and
//                        the message loop runs;
//  VOZER_CAPTURA=PASTA   saves the main window, the options panel, the splash and the
//                        about box as PNG files in PASTA, then ends the program.
// With either one, a message box is answered with its default button as soon as it shows
// (and, when capturing, saved first), so that an unattended run never waits for a click.

#include <QObject>
#include <QString>

class TfrmPonto;

class Diagnostico : public QObject {
    Q_OBJECT
public:
    Diagnostico();  // before the main window, to see the boxes of the start-up

    bool Ativo() const { return pronto_ || !pasta_.isEmpty(); }
    void JanelaPronta(TfrmPonto& janela);  // after the main window is up

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Captura(TfrmPonto& janela);
    void Grava(QWidget& janela, const QString& nome);

    bool pronto_;
    QString pasta_;
    int caixas_ = 0;
};
