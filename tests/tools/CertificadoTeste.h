#pragma once

// A self-signed certificate in a PKCS#12 file for the signed exports, its password the
// first line of senha.

#include "ExecucaoPrograma.h"

#include <QFile>
#include <QTemporaryDir>

struct CertificadoTeste {
    QTemporaryDir pasta;
    QString senha = pasta.filePath(QStringLiteral("senha.txt")), chave = pasta.filePath(QStringLiteral("chave.pem")),
            certificado = pasta.filePath(QStringLiteral("cert.pem")), p12 = pasta.filePath(QStringLiteral("empresa.p12"));
    bool criado = false;

    CertificadoTeste() {
        QFile arquivo(senha);
        criado = arquivo.open(QIODevice::WriteOnly) && arquivo.write("segredo do teste\n") > 0 && arquivo.flush() &&
                 Openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                          QStringLiteral("-nodes"), QStringLiteral("-keyout"), chave, QStringLiteral("-out"), certificado,
                          QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Empresa de Teste")}) &&
                 Openssl({QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-inkey"), chave, QStringLiteral("-in"),
                          certificado, QStringLiteral("-out"), p12, QStringLiteral("-passout"), QStringLiteral("file:") + senha});
    }

    // Whether assinatura is a valid detached signature of arquivo by this certificate.
    bool Confere(const QString& arquivo, const QString& assinatura) const {
        return Openssl({QStringLiteral("cms"), QStringLiteral("-verify"), QStringLiteral("-binary"), QStringLiteral("-inform"),
                        QStringLiteral("DER"), QStringLiteral("-in"), assinatura, QStringLiteral("-content"), arquivo,
                        QStringLiteral("-CAfile"), certificado, QStringLiteral("-out"), QStringLiteral("/dev/null")});
    }

    static bool Openssl(const QStringList& argumentos) { return Executa(QStringLiteral("openssl"), argumentos).codigo == 0; }
};
