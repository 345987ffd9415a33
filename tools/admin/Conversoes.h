#pragma once

// Values typed by a person (command options, CSV fields), with Portuguese errors.

#include <QByteArrayView>
#include <QDate>
#include <QString>

// A whole number from minimo to maximo; raises Erro naming oque otherwise.
int InteiroDe(const QString& texto, const QString& oque, int minimo, int maximo);
// sim/não, s/n, 1/0, verdadeiro/falso, true/false; empty is não. Raises Erro otherwise.
bool LogicoDe(const QString& texto, const QString& oque);
// Why the text cannot be a name, login or description: a control character or line break,
// or one of the marks that turn the direction of the text, which would show it in the
// lists other than it is stored ("tem um caractere de controle (U+0007)"). Empty when it can.
QString DefeitoDoTexto(const QString& texto);
// The text as typed; raises Erro naming campo ("o nome") for what DefeitoDoTexto finds.
QString TextoDigitado(const QString& texto, const QString& campo = QStringLiteral("o texto"));
// Bytes read as UTF-8, checked before they become a QString, which silently holds U+FFFD
// in the place of what does not decode.
struct TextoLido {
    QString texto;
    bool utf8Valido = true;
};
TextoLido DeUtf8(QByteArrayView bytes);
QDate DataDigitada(const QString& texto);   // DD/MM/AAAA; raises Erro otherwise
qint64 HoraDigitada(const QString& texto);  // HH:MM[:SS], in milliseconds; raises Erro otherwise
