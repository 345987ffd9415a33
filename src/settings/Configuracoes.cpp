#include "Configuracoes.h"

#include "Erro.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// What stands in the way of writing the file there, or empty when nothing does; its folder
// is created when missing. Asked before QSettings is given the values: a value it could
// not write stays pending in its memory of the file for the rest of the run, and later
// reads in this process would see it.
QString ProblemaDoCaminho(const QString& caminho) {
    const QString pasta = QFileInfo(caminho).absolutePath();
    const QFileInfo infoPasta(pasta);
    if (infoPasta.exists() && !infoPasta.isDir()) return QStringLiteral("\"%1\" não é uma pasta").arg(pasta);
    if (!infoPasta.exists() && !QDir().mkpath(pasta))
        return QStringLiteral("não foi possível criar a pasta \"%1\"").arg(pasta);
    if (!QFileInfo(pasta).isWritable()) return QStringLiteral("sem permissão de escrita na pasta \"%1\"").arg(pasta);
    const QFileInfo arquivo(caminho);
    if (arquivo.isDir()) return QStringLiteral("o caminho é uma pasta, não um arquivo");
    if (arquivo.exists() && !arquivo.isWritable()) return QStringLiteral("sem permissão de escrita no arquivo");
    return {};
}

}  // namespace

QString CaminhoConfiguracoes() {
    const QString definido = qEnvironmentVariable("VOZER_CONFIGURACOES");
    if (!definido.isEmpty()) return definido;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tolvan/Vozer.conf");
}

QVariant LeConfiguracao(const QString& nome) {
    return QSettings(CaminhoConfiguracoes(), QSettings::NativeFormat).value(nome);
}

void GravaConfiguracoes(const QList<std::pair<QString, QVariant>>& valores) {
    const QString caminho = CaminhoConfiguracoes();
    const QString problema = ProblemaDoCaminho(caminho);
    if (!problema.isEmpty()) throw Erro(problema);
    QSettings arquivo(caminho, QSettings::NativeFormat);
    for (const auto& [nome, valor] : valores) arquivo.setValue(nome, valor);
    arquivo.sync();
    // A FormatError only says that part of the old content could not be read: the file was
    // written all the same, with what could.
    if (arquivo.status() == QSettings::AccessError)
        throw Erro(QStringLiteral("não foi possível gravar o arquivo (disco cheio?)"));
}
