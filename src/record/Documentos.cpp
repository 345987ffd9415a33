#include "record/Documentos.h"

#include "settings/Erro.h"

namespace {

bool TodosIguais(const QString& digitos) { return digitos.count(digitos.front()) == digitos.size(); }

// Check digit of the digits so far, with the weights running down from pesoInicial and,
// for a CNPJ, starting again at 9 after 2.
int DigitoVerificador(QStringView digitos, int pesoInicial, bool reinicia) {
    int soma = 0;
    int peso = pesoInicial;
    for (QChar c : digitos) {
        soma += c.digitValue() * peso;
        if (--peso < 2 && reinicia) peso = 9;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool ConfereDigitos(const QString& numero, int tamanho, int peso1, int peso2, bool reinicia) {
    if (numero.size() != tamanho || SoDigitos(numero) != numero || TodosIguais(numero)) return false;
    const QStringView v(numero);
    return DigitoVerificador(v.first(tamanho - 2), peso1, reinicia) == numero[tamanho - 2].digitValue() &&
           DigitoVerificador(v.first(tamanho - 1), peso2, reinicia) == numero[tamanho - 1].digitValue();
}

}  // namespace

QString SoDigitos(const QString& texto) {
    QString digitos;
    for (QChar c : texto) {
        if (c >= u'0' && c <= u'9') digitos += c;
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ') return {};
    }
    return digitos;
}

bool CpfValido(const QString& cpf) { return ConfereDigitos(cpf, 11, 10, 11, false); }

bool CnpjValido(const QString& cnpj) { return ConfereDigitos(cnpj, 14, 5, 6, true); }

QString CpfConferido(const QString& texto, const QString& oQue) {
    const QString digitos = SoDigitos(texto);
    if (!CpfValido(digitos))
        throw Erro(QStringLiteral("O CPF \"%1\" %2 não é válido (11 dígitos com os dígitos verificadores).").arg(texto, oQue));
    return digitos;
}

QString CnpjConferido(const QString& texto, const QString& oQue) {
    const QString digitos = SoDigitos(texto);
    if (!CnpjValido(digitos))
        throw Erro(QStringLiteral("O CNPJ \"%1\" %2 não é válido (14 dígitos com os dígitos verificadores).").arg(texto, oQue));
    return digitos;
}

QString CpfFormatado(const QString& cpf) {
    if (cpf.size() != 11) return cpf;
    return QStringLiteral("%1.%2.%3-%4").arg(cpf.mid(0, 3), cpf.mid(3, 3), cpf.mid(6, 3), cpf.mid(9, 2));
}

QString CnpjFormatado(const QString& cnpj) {
    if (cnpj.size() != 14) return cnpj;
    return QStringLiteral("%1.%2.%3/%4-%5").arg(cnpj.mid(0, 2), cnpj.mid(2, 3), cnpj.mid(5, 3), cnpj.mid(8, 4), cnpj.mid(12, 2));
}

QString CpfComDigitos(const QString& noveDigitos) {
    QString cpf = noveDigitos;
    cpf += QString::number(DigitoVerificador(cpf, 10, false));
    cpf += QString::number(DigitoVerificador(cpf, 11, false));
    return cpf;
}
