#pragma once

// The splash window shown while the main window runs its start-up, naming each step.

#include <QWidget>

class QLabel;

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    QLabel* imSplash;
    QLabel* lbAcao;

protected:
    void resizeEvent(QResizeEvent* evento) override;  // FormResize: the picture follows the size
};

extern TfrmSplash* frmSplash;  // null while no splash exists

void MostraSplash();                     // creates it when needed and paints it at once
void MostraAcao(const QString& acao);    // "Iniciando " + acao + "...", painted at once
void FechaSplash();                      // frees it; harmless when there is none
