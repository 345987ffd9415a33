#include "app/ComprovantesEstacao.h"

#include "app/NucleoEstacao.h"
#include "record/ComprovantePdf.h"
#include "record/RepositorioEmpregados.h"
#include "settings/Falhas.h"
#include "settings/Relogio.h"
#include "store/Banco.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QSaveFile>
#include <QUrl>
#include <QWidget>

namespace {

constexpr int HorasDosComprovantes = 48;

}  // namespace

QString MostraComprovantes(TDatabase& banco, const TUsuario* usuario) {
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
        // Only the desktop's user may read it: it carries the worker's CPF.
        const QString caminho = QDir(QDir::tempPath()).filePath(
            QStringLiteral("comprovantes-%1-%2.pdf")
                .arg(usuario->Codigo)
                .arg(Now().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
        QSaveFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(pdf) != pdf.size() ||
            !arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !arquivo.commit())
            throw Erro(arquivo.errorString());
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)))
            Msg().Informacao(QStringLiteral("Comprovantes gravados em %1").arg(caminho));
        gravado = caminho;
    });
    return gravado;
}

void InstalaComprovantes(QWidget* janela, NucleoEstacao& nucleo) {
    auto* acao = new QAction(QStringLiteral("Comprovantes das minhas marcações (48 horas)"), janela);
    acao->setObjectName(QStringLiteral("pmComprovantes"));
    QObject::connect(acao, &QAction::triggered, janela, [&nucleo] { MostraComprovantes(nucleo.banco, nucleo.usuarios.atual); });
    janela->addAction(acao);
    janela->setContextMenuPolicy(Qt::ActionsContextMenu);
}
