/*
 * Wraps a modal progress dialog in callbacks that long work calls as it advances, each answering
 * whether to go on. The callbacks hold this object's address, so it must outlive them.
 */
#include "office/ProgressoDaExportacao.h"

#include <QCoreApplication>

ProgressoDaExportacao::ProgressoDaExportacao(QWidget* janela, const QString& titulo, int total)
    : dialogo_(QString(), QStringLiteral("Cancelar"), 0, total, janela) {
    dialogo_.setObjectName(QStringLiteral("progresso"));
    dialogo_.setWindowTitle(titulo);
    dialogo_.setWindowModality(Qt::WindowModal);
    dialogo_.setMinimumDuration(0);
    dialogo_.show();
}

bool ProgressoDaExportacao::Segue() {
    // Lets a click on Cancelar be handled while the work occupies this thread; without it
    // wasCanceled() would not notice.
    QCoreApplication::processEvents();
    return !dialogo_.wasCanceled();
}

AvancoPorEmpregado ProgressoDaExportacao::PorEmpregado(const QString& oQue) {
    return [this, oQue](int feitos, const QString& nome) {
        if (!nome.isEmpty())
            dialogo_.setLabelText(QStringLiteral("%1 %2 de %3: %4").arg(oQue).arg(feitos + 1).arg(dialogo_.maximum()).arg(nome));
        dialogo_.setValue(feitos);
        return Segue();
    };
}

AvancoDoDiario ProgressoDaExportacao::DoDiario() {
    return [this](qint64 lidas) {
        dialogo_.setLabelText(QStringLiteral("%1 linha(s) do registro lida(s)").arg(lidas));
        return Segue();
    };
}
