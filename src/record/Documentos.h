#pragma once

// Brazilian tax numbers: CPF (people, 11 digits) and CNPJ (companies, 14 digits), with
// their two check digits.

#include <QString>

// The digits of a number written with or without its dots, slash and dash; empty when
// the text holds anything else.
QString SoDigitos(const QString& texto);

bool CpfValido(const QString& cpf);    // digits only
bool CnpjValido(const QString& cnpj);  // digits only

// The digits of a valid CPF or CNPJ; raises Erro naming what for (o que) otherwise.
QString CpfConferido(const QString& texto, const QString& oQue);
QString CnpjConferido(const QString& texto, const QString& oQue);

// "123.456.789-09" / "12.345.678/0001-95"; other texts as they are.
QString CpfFormatado(const QString& cpf);
QString CnpjFormatado(const QString& cnpj);

// The CPF of nine digits with its two check digits appended.
QString CpfComDigitos(const QString& noveDigitos);
