#pragma once

// Files and folders that hold personal data (names, CPFs, punches) are their owner's alone,
// whatever the umask: the mode is given when the file or folder is made, before any content.

#include <QString>

class QSaveFile;

// Opens arquivo for writing with its new content readable by the owner alone (0600).
bool AbrePrivado(QSaveFile& arquivo);

// Creates pasta and the missing folders above it, each 0700; true when pasta is a folder
// at the end. Folders already there keep their mode.
bool CriaPastaPrivada(const QString& pasta);

// Creates caminho to be written, readable by this user alone (0600), never through a link
// and never over anything already there; the open descriptor, or -1 with errno set.
int CriaArquivoNovoPrivado(const QString& caminho);

// An empty file of mode 0600 at caminho when there is none there yet; false when it can
// neither be made nor is there.
bool CriaArquivoPrivado(const QString& caminho);
