#pragma once

// The station's settings file: QSettings in the standard per-user file of organisation
// "Tolvan", application "Vozer" ($XDG_CONFIG_HOME/Tolvan/Vozer.conf), or the file that
// $VOZER_CONFIGURACOES names, which keeps tests and test harnesses apart from the user's
// own settings. Every call opens the file and closes it again: a value that another
// program has changed is seen by the next read.

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

QString CaminhoConfiguracoes();

// The value as the file holds it; invalid when the file or the value is missing.
QVariant LeConfiguracao(const QString& nome);

// Writes the values in one go and keeps every other value of the file: the file is read
// afresh and replaced whole, under a lock file, so that two writers at once cannot lose
// each other's values. Raises Erro with the cause in Portuguese when it cannot be written.
void GravaConfiguracoes(const QList<std::pair<QString, QVariant>>& valores);
