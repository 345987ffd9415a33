#include "reports/ArquivoAssinado.h"

#include "settings/Erro.h"
#include "store/ArquivoPrivado.h"

#include <QFile>
#include <QSaveFile>

void FalhaAoGravar(const QSaveFile& arquivo) {
    throw Erro(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(arquivo.fileName(), arquivo.errorString()));
}

QString GravaComAssinatura(const QString& caminho, const QByteArray& conteudo, const AssinaturaAfd& assina) {
    QSaveFile arquivo(caminho);
    if (!AbrePrivado(arquivo) || arquivo.write(conteudo) != conteudo.size()) FalhaAoGravar(arquivo);
    if (!assina) {
        if (!arquivo.commit()) FalhaAoGravar(arquivo);
        return {};
    }
    // Signed before either is committed: a signature that fails leaves both as they were.
    const QByteArray assinatura = assina(conteudo);
    const QString caminhoP7s = caminho + QStringLiteral(".p7s");
    QSaveFile p7s(caminhoP7s);
    if (!AbrePrivado(p7s) || p7s.write(assinatura) != assinatura.size()) FalhaAoGravar(p7s);
    if (!arquivo.commit()) FalhaAoGravar(arquivo);
    if (!p7s.commit()) {
        // The new file would stand beside the earlier one's signature: neither is kept.
        QFile::remove(caminho);
        QFile::remove(caminhoP7s);
        FalhaAoGravar(p7s);
    }
    return caminhoP7s;
}
