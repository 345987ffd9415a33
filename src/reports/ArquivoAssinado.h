#pragma once

// A file with its detached signature beside it (arquivo + ".p7s"), written together.

#include "record/ArquivoAfd.h"

class QSaveFile;

// Writes conteudo to arquivo (0600) and, with assina, the signature of conteudo beside it:
// both, or neither when anything fails (an earlier pair then left as it was). Answers the
// signature's file, empty without assina. Raises Erro in the words of the failure.
QString GravaComAssinatura(const QString& arquivo, const QByteArray& conteudo, const AssinaturaAfd& assina);

// Raises Erro: "Não foi possível gravar "<arquivo>": <razão>".
[[noreturn]] void FalhaAoGravar(const QSaveFile& arquivo);
