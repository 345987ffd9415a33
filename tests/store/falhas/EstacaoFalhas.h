#pragma once

// The fault suite's station: its database on a data folder (anywhere: a
// temporary folder, a small file system, a private server) with the current tables, one
// employee on the commercial shift, scripted boxes, and a count of punches reported stored against the rows found by a
// connection of the test's own.

#include "MensagensRoteiro.h"
#include "PontoMostrado.h"
#include "attendance/uPontos.h"
#include "attendance/uTurnos.h"
#include "store/Banco.h"
#include "settings/uFormatos.h"
#include "attendance/uUsuario.h"

#include <QSet>
#include <QStringList>
#include <QTest>

class EstacaoFalhas {
public:
    // Makes the tables in the folder (its vesk.sqlite or servidor.conf must be there), unless
    // another station of the test has made them.
    enum class Cadastro { Cria, Existente };
    explicit EstacaoFalhas(const QString& pasta, Cadastro cadastro = Cadastro::Cria);

    // Punches Entrada1 at 08:00 on day n (from 1 March 2024); answers SalvaPonto's answer.
    bool Bate(int dia);
    // Every punch asked for after this one is counted; the rows found are those of the days punched.
    // Compares with the rows that a connection of the test's own finds, prints the counts
    // under the case's name, and fails for a lost or duplicated punch or a damaged file.
    void Confere(const QString& caso);

    QString pasta;
    TDatabase banco;
    Escala escala;
    UsuariosEstacao usuarios;
    MensagensRoteiro caixas;
    int pedidos = 0;
    QSet<QString> relatados;  // days reported stored, as ISO dates
    QSet<QString> naoRelatados;
};

// The days of PONTOS as ISO dates (one entry per row), and whether the file or server
// passed its integrity check, read without the station's database.
struct LinhasEncontradas {
    QStringList dias;
    bool integro = true;
};
LinhasEncontradas LeLinhas(const QString& pasta);

// A data folder on a PostgreSQL server: servidor.conf with the connection string.
void EscreveServidorConf(const QString& pasta, const QString& conexao);

// The text of the first error box shown since the last call, emptied.
QString PrimeiroErro(MensagensRoteiro& caixas);
