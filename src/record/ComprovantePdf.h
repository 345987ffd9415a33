#pragma once

// The receipts as a PDF, one A6 page each, drawn with the toolkit's PDF writer and the
// system's fonts, so that every name prints as written. Needs a QGuiApplication.

#include "record/Comprovantes.h"

#include <QByteArray>

// A PDF with one page per receipt; a PDF with a single page saying there is none when the
// list is empty.
QByteArray PdfComprovantes(const QList<Comprovante>& comprovantes, const Empregador& empregador);
