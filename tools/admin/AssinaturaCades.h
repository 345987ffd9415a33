#pragma once

// Detached CAdES-BES signature (a DER ".p7s" beside the file) with the key and certificate
// of a PKCS#12 file, through OpenSSL.

#include <QByteArray>
#include <QString>

// Signs the file's bytes and writes arquivo + ".p7s"; answers that path. Raises Erro with
// OpenSSL's reason when the PKCS#12 cannot be opened (wrong password) or signing fails.
QString AssinaArquivo(const QString& arquivo, const QString& certificadoP12, const QByteArray& senha);

// The password of the certificate: the first line of arquivoSenha when given, else typed
// at the terminal without echo. Raises Erro when neither is possible.
QByteArray LeSenhaCertificado(const QString& arquivoSenha);
