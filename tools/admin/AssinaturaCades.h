#pragma once

// Detached CAdES-BES signature (DER, for a ".p7s" beside the file) with the key and
// certificate of a PKCS#12 file, through OpenSSL.

#include <QByteArray>
#include <QString>
#include <memory>

// The key and certificate of a PKCS#12 file, opened with its password.
class CertificadoCades {
public:
    // Raises Erro with OpenSSL's reason when the file cannot be opened (wrong password).
    CertificadoCades(const QString& certificadoP12, const QByteArray& senha);
    ~CertificadoCades();
    CertificadoCades(const CertificadoCades&) = delete;
    CertificadoCades& operator=(const CertificadoCades&) = delete;

    // The detached signature of conteudo; raises Erro when signing fails.
    QByteArray Assina(const QByteArray& conteudo) const;

private:
    struct Chaves;
    std::unique_ptr<Chaves> chaves_;
};

// The password of the certificate: the first line of arquivoSenha when given, else typed
// at the terminal without echo. Raises Erro when neither is possible.
QByteArray LeSenhaCertificado(const QString& arquivoSenha);
