/*
 * Declares the two certificate options for an export command and later turns their values into an
 * opened certificate, or null when none was asked for.
 */
#include "CertificadoDaLinha.h"

#include "LinhaDeComando.h"
#include "SenhaCertificado.h"

QList<Opcao> OpcoesCertificado(const QString& oQue) {
    return {{.nome = QStringLiteral("certificado"), .valor = QStringLiteral("ARQUIVO.p12"),
             .descricao = QStringLiteral("o certificado com que assinar %1").arg(oQue)},
            {.nome = QStringLiteral("senha-arquivo"), .valor = QStringLiteral("ARQUIVO"),
             .descricao = QStringLiteral("o arquivo com a senha do certificado na primeira linha")}};
}

std::unique_ptr<CertificadoCades> AbreCertificado(const LinhaDeComando& parametros) {
    if (!parametros.Tem(QStringLiteral("certificado"))) return nullptr;
    // Kept in a local so that the text handed to the constructor outlives the call; it is
    // destroyed on return.
    const SenhaCertificado senha = LeSenhaCertificado(parametros.Valor(QStringLiteral("senha-arquivo")));
    return std::make_unique<CertificadoCades>(parametros.Valor(QStringLiteral("certificado")), senha.Texto());
}
