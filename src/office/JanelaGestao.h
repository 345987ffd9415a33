#pragma once

// The office's main window for the user who signed in: the menu bar (Arquivo: Encerrar
// sessão, Sair; Ajuda: Sobre) and one tab per subject.

#include <QMainWindow>

class TDatabase;

class JanelaGestao : public QMainWindow {
    Q_OBJECT
public:
    // iniciaMes: the option IniciaMes, the day each month's period begins (by default the 1st).
    JanelaGestao(TDatabase& banco, int usuario, const QString& iniciaMes = QStringLiteral("1"), QWidget* parent = nullptr);

    bool SessaoEncerrada() const { return sessaoEncerrada_; }

signals:
    void Fechada();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void MontaMenus();
    void EncerraSessao();

    bool sessaoEncerrada_ = false;
};
