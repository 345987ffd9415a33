#pragma once

// The month of the office's "Mês" tab: the summary period of the station's options, and
// for each employee the station's punch report over it, read and prepared by the report's
// own code (RelatorioPontos), so that the table, the preview and the files give the same
// numbers as the station.

#include "attendance/ApuracaoDoMes.h"
#include "attendance/uFiltroPontos.h"
#include "attendance/uTurnos.h"
#include "attendance/uUsuario.h"
#include "reports/Exportacao.h"
#include "reports/GravacaoAParte.h"
#include "reports/RelatorioPontos.h"

#include <QDate>
#include <QList>

class TDatabase;

struct PeriodoMes {
    QDate de;
    QDate ate;
};

// The summary period (option IniciaMes) that holds the first day of mes's month: with 1,
// the calendar month (also with 0); with 21, March is 21/02 to 20/03. Raises Erro for a
// text that is not a number.
PeriodoMes PeriodoDoMes(const QDate& mes, const QString& iniciaMes);

// The treated month of the employee of codigo, or of all, with the treatments recorded, as
// vesk-admin espelho and aej compute it.
MesApurado ApuraMesDaGestao(TDatabase& banco, const PeriodoMes& periodo, std::optional<int> codigo);

// An employee's month as the report gives it: the rows of PONTOS in date order and the
// period's hours as the report prints them ("81,25"; empty without punches).
struct MesDoFuncionario {
    int codigo = 0;
    QString nome;
    std::vector<DiaPonto> dias;
    QString total;
    QString debito;
    QString credito;
};

// What the report reads, loaded once as vesk-admin relatorio loads it: the schedules,
// the holidays (the report goes on without them) and the users.
class FonteMes {
public:
    explicit FonteMes(TDatabase& banco);
    FonteMes(const FonteMes&) = delete;
    FonteMes& operator=(const FonteMes&) = delete;

    // Why the holidays could not be read; empty when they were.
    const QString& FalhaFeriados() const { return falhaFeriados_; }
    // The users who punch, in the station's list order.
    QList<const TUsuario*> Funcionarios() const;

    // The employee's report over the period, prepared in relatorio (whose totals it fills).
    RelatorioPreparado Prepara(RelatorioPontos& relatorio, const TUsuario& usuario, const PeriodoMes& periodo);
    MesDoFuncionario Mes(const TUsuario& usuario, const PeriodoMes& periodo);

private:
    TDatabase& banco_;
    Escala escala_;
    UsuariosEstacao usuarios_;
    TRelPontosPar filtro_;
    QString falhaFeriados_;
};

// One file per employee in pasta ("NOME - CÓDIGO.pdf"), in the format given. The files
// are written aside and moved in at the end (GravacaoAParte): stopped, or failed before
// the end, nothing is left in pasta.
// Answers the files written, none when stopped. Raises Erro on a failure.
QStringList ExportaRelatoriosDoMes(FonteMes& fonte, const QList<const TUsuario*>& funcionarios, const PeriodoMes& periodo,
                                   const DescricaoFormato& formato, const QString& pasta, const AvancoPorEmpregado& avanco);
