#pragma once

// The registry file of earlier releases, in the registry-export format, read once so that
// its values come into the settings file (attendance/ImportaRegistro):
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Tolvan\Vozer]
//   "BaseDados"="/home/ana/Dados"
//   "Aviso"=dword:00000001
//
// (ValorRegistro.h gives the syntax of the values.) Key and value names compare without
// regard to letter case, as in the registry. Long hex data may go on over several lines,
// each but the last ending in a backslash. A damaged file never stops the reading: a line
// that cannot be understood is skipped, and a value whose data is damaged is kept as
// unreadable, with its cause, for its reader to report.

#include "ValorRegistro.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class ArquivoRegistro {
public:
    // $VOZER_REGISTRO when set, else $XDG_CONFIG_HOME/Tolvan/Vozer.reg.
    static QString CaminhoPadrao();

    explicit ArquivoRegistro(const QString& caminho = CaminhoPadrao());

    // Reads the file. False, with nothing loaded, when it does not exist or cannot be read.
    bool Abre();
    // Takes the keys and values from a file's content.
    void Interpreta(const QByteArray& conteudo);

    bool ExisteChave(const QString& chave) const;
    // The value of that name under the key, or nullptr when either is missing.
    const ValorRegistro* Valor(const QString& chave, const QString& nome) const;

private:
    // Names are found through indices by their case-folded form, so that reading a file
    // of n values takes time in proportion to n.
    struct Chave {
        QString nome;
        QList<ValorRegistro> valores;
        QHash<QString, qsizetype> indiceValores;
    };

    qsizetype IndiceDaChave(const QString& nome) const;
    qsizetype ObtemChave(const QString& nome);
    void DefineEm(qsizetype chave, const ValorRegistro& valor);  // the last of a name wins

    QString caminho_;
    QList<Chave> chaves_;
    QHash<QString, qsizetype> indiceChaves_;
};
