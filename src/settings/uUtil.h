#pragma once

// The station's parameters in its settings file (settings/Configuracoes) and small shared
// routines.

#include "settings/uFormatos.h"

#include <QString>
#include <QStringList>

#include <functional>

// One value of the settings file. The writers raise "Erro ao salvar parametro.\r\nErro: ...";
// the readers answer false and leave the output alone when the value is missing, and
// raise "Erro ao ler parametro.\r\nErro: ..." for a value of another kind. A text value
// reads any single value as its text; an integer value only a whole number in decimal
// digits.
void SalvaParametroTexto(const QString& nome, const QString& valor);
void SalvaParametroInteiro(const QString& nome, int valor);
bool LeParametroTexto(const QString& nome, QString& valor);
bool LeParametroInteiro(const QString& nome, int& valor);
bool LeParametroLogico(const QString& nome, bool& valor);
int LogicoParaInteiro(bool valor);

QString PastaTemporaria();               // with a trailing "/", or empty
void FiltraTeclaNumerica(void* sender, QChar& tecla);  // keeps digits, backspace, CR
QString SubstituiTexto(const QString& padrao, const QString& novo, const QString& texto);

// The printers installed, as the platform lists them: the window layer gives the
// toolkit's list, tests a list of their own. Without one no printer is known.
using ListaImpressoras = std::function<QStringList()>;
bool ExisteImpressora(const ListaImpressoras& lista);  // at least one printer in the list

// Span in milliseconds from inicio to fim, times of day in milliseconds (the end comes
// first); past midnight when fim is earlier than inicio.
qint64 DiferencaHoras(qint64 fim, qint64 inicio);
