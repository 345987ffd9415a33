#pragma once

// Detached CAdES-BES signature (DER, for a ".p7s" beside the file) with the key and
// certificate of a PKCS#12 file, through OpenSSL.

#include "ProcessoSemDump.h"
#include "record/ArquivoAfd.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The key and certificate of a PKCS#12 file, opened with its password. The process cannot
// be dumped while the key is in memory.
class CertificadoCades {
public:
    // Raises Erro with OpenSSL's reason when the file cannot be opened (wrong password).
    CertificadoCades(const QString& certificadoP12, const char* senha);
    ~CertificadoCades();
    CertificadoCades(const CertificadoCades&) = delete;
    CertificadoCades& operator=(const CertificadoCades&) = delete;

    // The detached signature of conteudo; raises Erro when signing fails.
    QByteArray Assina(const QByteArray& conteudo) const;

private:
    struct Chaves;
    ProcessoSemDump semDump_;  // before chaves_: given back only after the key is freed
    std::unique_ptr<Chaves> chaves_;
};

// Signs with certificado (which must outlive the answer); empty without one.
AssinaturaAfd AssinaturaCom(const CertificadoCades* certificado);
