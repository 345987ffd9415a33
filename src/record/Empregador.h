#pragma once

// The rows of EMPREGADOR (the one employer) and EMPREGADOS (an employee's documents per
// user code): the models shared by the station and vesk-admin.

#include <QDate>
#include <QString>

struct Empregador {
    int tipoDocumento = 1;  // 1 CNPJ, 2 CPF
    QString documento;
    QString cnoCaepf;
    QString nome;
    QString local;
    QString registroPrograma;
    int tipoDocumentoDesenvolvedor = 1;
    QString documentoDesenvolvedor;
    QString cpfResponsavel;
};

struct Empregado {
    int codUsuario = 0;
    QString cpf;
    QDate admissao;
    QString cargo;
};
