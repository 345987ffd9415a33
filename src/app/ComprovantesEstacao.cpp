#include "app/ComprovantesEstacao.h"

#include "app/ArquivosComprovantes.h"
#include "app/NucleoEstacao.h"
#include "record/ComprovantePdf.h"
#include "record/RepositorioEmpregados.h"
#include "settings/Falhas.h"
#include "store/Banco.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace {

constexpr int HorasDosComprovantes = 48;

}  // namespace

QString MostraComprovantes(TDatabase& banco, const TUsuario* usuario, ArquivosComprovantes& arquivos) {
    if (!usuario) {
        Msg().Informacao(QStringLiteral("Escolha primeiro o seu nome ou digite o seu código."));
        return {};
    }
    QString gravado;
    MostraFalhaDe(QStringLiteral("Erro ao gerar os comprovantes."), [&] {
        Conexao& conexao = banco.conexao();
        const auto empregador = RepositorioEmpregados(conexao).LeEmpregador();
        if (!empregador)
            throw Erro(QStringLiteral("O empregador ainda não foi cadastrado; peça ao administrador do ponto."));
        const QByteArray pdf = PdfComprovantes(
            ComprovantesRecentes(conexao, usuario->Codigo, usuario->Nome, HorasDosComprovantes), *empregador);
        const QString caminho = arquivos.Grava(pdf, usuario->Codigo);
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)))
            Msg().Informacao(QStringLiteral("Comprovantes gravados em %1").arg(caminho));
        gravado = caminho;
    });
    return gravado;
}

void InstalaComprovantes(QWidget* janela, NucleoEstacao& nucleo) {
    auto* acao = new QAction(QStringLiteral("Comprovantes das minhas marcações (48 horas)"), janela);
    acao->setObjectName(QStringLiteral("pmComprovantes"));
    auto* arquivos = new ArquivosComprovantes(janela);  // the last file goes with the window
    QObject::connect(acao, &QAction::triggered, janela,
                     [&nucleo, arquivos] { MostraComprovantes(nucleo.banco, nucleo.usuarios.atual, *arquivos); });
    janela->addAction(acao);
    janela->setContextMenuPolicy(Qt::ActionsContextMenu);
}
