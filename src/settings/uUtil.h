#pragma once

// Registry parameters of the station and small shared routines.

#include "settings/uFormatos.h"

#include <QString>

// One value under the station's key. The writers report their own failure
// ("Erro ao salvar parametro.\r\nErro: "); the readers answer false and leave the output
// alone when the value is missing, and also after "Erro ao ler parametro.\r\nErro: "
// for a value of another type.
void SalvaParametroTexto(const QString& nome, const QString& valor);
void SalvaParametroInteiro(const QString& nome, int valor);
bool LeParametroTexto(const QString& nome, QString& valor);
bool LeParametroInteiro(const QString& nome, int& valor);
bool LeParametroLogico(const QString& nome, bool& valor);
int LogicoParaInteiro(bool valor);

QString PastaTemporaria();               // with a trailing "/", or empty
void FiltraTeclaNumerica(void* sender, QChar& tecla);  // keeps digits, backspace, CR
bool ExisteImpressora();                 // at least one printer installed
QString SubstituiTexto(const QString& padrao, const QString& novo, const QString& texto);

// Span in milliseconds from inicio to fim, times of day in milliseconds (the end comes
// first); past midnight when fim is earlier than inicio.
qint64 DiferencaHoras(qint64 fim, qint64 inicio);
