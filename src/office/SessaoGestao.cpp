/*
 * Runs sign-in and main window in a loop, one turn for each session. Giving up a dialog or closing
 * the window without ending the session answers 0; a failed password check answers 1.
 */
#include "office/SessaoGestao.h"

#include "data/AcessoGestao.h"
#include "office/JanelaEntrada.h"
#include "office/JanelaGestao.h"
#include "office/JanelaPrimeiroAdministrador.h"
#include "settings/Falhas.h"
#include "store/Banco.h"

#include <QEventLoop>

int ExecutaSessoes(TDatabase& banco, const AtrasoDeEntrada& atraso, const QString& iniciaMes) {
    Conexao& conexao = banco.conexao();
    for (;;) {
        bool semSenhas = false;
        if (!MostraErroDe([&] { semSenhas = GestaoSemSenhas(conexao); })) return 1;
        if (semSenhas && JanelaPrimeiroAdministrador(conexao).exec() != QDialog::Accepted) return 0;
        JanelaEntrada entrada(conexao, atraso);
        if (entrada.exec() != QDialog::Accepted) return 0;
        JanelaGestao janela(banco, entrada.UsuarioQueEntrou(), iniciaMes);
        // A local loop holds this turn, and janela with it, until Fechada is emitted.
        QEventLoop laco;
        QObject::connect(&janela, &JanelaGestao::Fechada, &laco, &QEventLoop::quit);
        janela.show();
        laco.exec();
        if (!janela.SessaoEncerrada()) return 0;
    }
}
