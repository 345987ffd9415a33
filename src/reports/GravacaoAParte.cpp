/*
 * Writes an export's files into a temporary folder and moves them to their destination when
 * Conclui is called.
 */
#include "reports/GravacaoAParte.h"

#include "settings/Erro.h"
#include "store/ArquivoPrivado.h"

#include <QDir>
#include <QFile>

namespace {

QString CriaPasta(const QString& pasta) {
    if (!CriaPastaPrivada(pasta)) throw Erro(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    return pasta;
}

}  // namespace

// pasta_ is declared before aparte_, so CriaPasta has made the folder by the time the temporary
// one is created inside it.
GravacaoAParte::GravacaoAParte(const QString& pasta)
    : pasta_(CriaPasta(pasta)), aparte_(QDir(pasta).filePath(QStringLiteral(".exportando-XXXXXX"))) {
    if (!aparte_.isValid()) throw Erro(QStringLiteral("Não foi possível gravar na pasta %1.").arg(pasta));
}

QString GravacaoAParte::Caminho(const QString& nome) {
    nomes_ << nome;
    return aparte_.filePath(nome);
}

QStringList GravacaoAParte::Conclui() {
    QStringList arquivos;
    for (const QString& nome : std::as_const(nomes_)) {
        const QString destino = QDir(pasta_).filePath(nome);
        // QFile::rename refuses to replace an existing file, so the earlier one has to go first.
        QFile::remove(destino);
        if (!QFile::rename(aparte_.filePath(nome), destino)) throw Erro(QStringLiteral("Não foi possível gravar %1.").arg(destino));
        arquivos << destino;
    }
    nomes_.clear();
    return arquivos;
}
