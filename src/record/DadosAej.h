#pragma once

// The contents of an AEJ (Arquivo Eletrônico de Jornada) as plain values: the treated
// marks of a period with what identifies them. Record numbers are the identifiers the file
// itself gives (a REP, an employment, a contractual schedule), as the ministry's layout
// links its records.

#include "record/TiposJornada.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

struct CabecalhoAej {
    int tipoDocumento = 1;  // 1 CNPJ, 2 CPF
    QString documento;
    QString caepf, cno;     // when they exist
    QString nome;
    QDate inicio, fim;
    QDateTime geracao;
    // "001"; "002" lets the employer's CNPJ hold letters (the alphanumeric CNPJ).
    QString versao = QStringLiteral("001");
};

struct RepAej {
    int id = 1;
    int tipo = 3;  // 1 REP-C, 2 REP-A, 3 REP-P
    QString numero;  // registration (REP-P, REP-A) or manufacture (REP-C) number, 17 digits
};

struct VinculoAej {
    int id = 1;
    QString cpf;
    QString nome;
};

struct HorarioAej {
    QString codigo;
    int duracaoMinutos = 0;
    QList<QPair<QTime, QTime>> periodos;  // entry and exit of each period, in order
};

struct MarcacaoAej {
    int vinculo = 1;
    QDateTime momento;
    int rep = 1;
    TipoMarcacao tipo = TipoMarcacao::Entrada;
    int sequencia = 0;  // the entry/exit pair of the journey; none for a disregarded mark
    FonteMarcacao fonte = FonteMarcacao::Original;
    QString codigoHorario;  // written on the entries
    QString motivo;         // required for an included or a disregarded mark
};

struct AusenciaAej {
    int vinculo = 1;
    TipoAusencia tipo = TipoAusencia::DescansoSemanal;
    QDate data;
    int minutos = 0;  // hour-bank movements only
};

struct ProgramaAej {
    QString nome, versao;
    int tipoDocumentoDesenvolvedor = 1;
    QString documentoDesenvolvedor;
    QString nomeDesenvolvedor;
    QString email;
};

struct DadosAej {
    CabecalhoAej cabecalho;
    QList<RepAej> reps;
    QList<VinculoAej> vinculos;
    QList<HorarioAej> horarios;
    QList<MarcacaoAej> marcacoes;
    QList<AusenciaAej> ausencias;
    ProgramaAej programa;
};
