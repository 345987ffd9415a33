#pragma once

// A text typed by a person that the record's files carry in one field of one line (a
// treatment's reason in the AEJ): refused when entered if it would break the line or the
// fields, or show other than it is stored.

#include <QString>

// The text without the blanks around it. Raises Erro naming campo ("o motivo") when it is
// empty or longer than maximo, has a line break or another control character, a "|" (the
// fields' separator) or a mark that turns the direction of the text.
QString TextoDeUmaLinha(const QString& texto, const QString& campo, int maximo);
