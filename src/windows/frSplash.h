#pragma once

// The splash window shown while the main window runs its start-up, naming each step.

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    void DefineAcao(const QString& acao);  // "Iniciando " + acao + "..."

protected:
    void resizeEvent(QResizeEvent* evento) override;  // FormResize: the picture follows the size

private:
    QLabel* imSplash;
    QLabel* lbAcao;
};

extern QPointer<TfrmSplash> frmSplash;  // the splash on screen, null while there is none

// Shows a new splash and paints it at once; it closes when the caller lets it go.
[[nodiscard]] std::unique_ptr<TfrmSplash> MostraSplash();
void MostraAcao(const QString& acao);  // "Iniciando " + acao + "...", painted at once; nothing without a splash
