#pragma once

// The certificate of a signed export (--certificado ARQ.p12 and --senha-arquivo ARQUIVO),
// opened before anything is written: a wrong password writes nothing.

#include "AssinaturaCades.h"
#include "Comando.h"

#include <memory>

class LinhaDeComando;

// The two options, for the file called oQue ("o AEJ").
QList<Opcao> OpcoesCertificado(const QString& oQue);
// The certificate of --certificado, with the password of --senha-arquivo or typed at the
// terminal; null without --certificado. Raises Erro when it cannot be opened.
std::unique_ptr<CertificadoCades> AbreCertificado(const LinhaDeComando& parametros);
