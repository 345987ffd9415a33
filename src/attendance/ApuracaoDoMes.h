#pragma once

// The treated month of one or all employees, read from the data folder: the marks as made
// (the punches of the legal journal), who each employee is, the employer, the contractual
// schedule of each day from the employee's shift (a holiday is a day off) and the
// treatment, computed with the employer's policy.

#include "attendance/ApuracaoJornada.h"
#include "record/Empregador.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class TDatabase;

struct EmpregadoDoMes {
    int codigo = 0;
    QString nome;
    Empregado documentos;  // CPF, admission and role as EMPREGADOS holds them (empty when missing)
    int turno = 0;
    std::array<std::optional<HorarioContratual>, 7> semana;  // the shift's, Monday first; none on a day off
    QList<MarcacaoFeita> feitas;              // from the day before the period to the day after it
    QMap<QDate, HorarioContratual> horarios;  // the working days of the period (and the day after), holidays left out
    Tratamentos tratamentos;
    ApuracaoPeriodo apuracao;  // points into horarios: the employee is not copied once computed
};

struct MesApurado {
    Empregador empregador;
    QDate inicio, fim;
    PoliticaJornada politica;
    std::vector<EmpregadoDoMes> empregados;  // by code
};

// The treatment of one employee over the period.
using TratamentosDoEmpregado = std::function<Tratamentos(int codigo, const QDate& inicio, const QDate& fim)>;

// The treatments recorded in the data folder's TRATAMENTOS, those in force.
TratamentosDoEmpregado TratamentosGravados(TDatabase& banco);

// The month of the employee of that code, or of every user who punches and everyone with
// a punch in the period when codigo is empty. The journal is read once for all of them;
// without tratamentos every employee's treatment is empty. Raises Erro when the employer
// is not defined, the code is nobody's or an employee's shift has no schedule.
MesApurado ApuraMes(TDatabase& banco, const QDate& inicio, const QDate& fim, std::optional<int> codigo = std::nullopt,
                    const TratamentosDoEmpregado& tratamentos = {}, const PoliticaJornada& politica = {});
