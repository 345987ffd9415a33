#include "CertificadoDaLinha.h"

#include "LinhaDeComando.h"

QList<Opcao> OpcoesCertificado(const QString& oQue) {
    return {{.nome = QStringLiteral("certificado"), .valor = QStringLiteral("ARQUIVO.p12"),
             .descricao = QStringLiteral("o certificado com que assinar %1").arg(oQue)},
            {.nome = QStringLiteral("senha-arquivo"), .valor = QStringLiteral("ARQUIVO"),
             .descricao = QStringLiteral("o arquivo com a senha do certificado na primeira linha")}};
}

std::unique_ptr<CertificadoCades> AbreCertificado(const LinhaDeComando& parametros) {
    if (!parametros.Tem(QStringLiteral("certificado"))) return nullptr;
    return std::make_unique<CertificadoCades>(parametros.Valor(QStringLiteral("certificado")),
                                              LeSenhaCertificado(parametros.Valor(QStringLiteral("senha-arquivo"))));
}

AssinaturaAfd AssinaturaCom(const CertificadoCades* certificado) {
    if (!certificado) return {};
    return [certificado](const QByteArray& conteudo) { return certificado->Assina(conteudo); };
}
