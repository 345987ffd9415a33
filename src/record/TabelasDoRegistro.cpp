#include "record/TabelasDoRegistro.h"


const QStringList& NomesDoDiario() {
    static const QStringList nomes{
        QStringLiteral("NSR"),       QStringLiteral("TIPO"),           QStringLiteral("OPERACAO"),
        QStringLiteral("COD_USUARIO"), QStringLiteral("CPF"),          QStringLiteral("NOME"),
        QStringLiteral("DIA"),       QStringLiteral("DATA_HORA"),      QStringLiteral("GRAVACAO"),
        QStringLiteral("ESTACAO"),   QStringLiteral("COLETOR"),        QStringLiteral("OFFLINE"),
        QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("DOCUMENTO"), QStringLiteral("CNO_CAEPF"),
        QStringLiteral("LOCAL_TRABALHO"), QStringLiteral("CPF_RESPONSAVEL"), QStringLiteral("MARCACAO"),
        QStringLiteral("HASH_SHA256"), QStringLiteral("HASH_DIARIO")};
    return nomes;
}
