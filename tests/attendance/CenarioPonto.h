#pragma once

// A data folder with the tables of the current layout on one back end, what a station
// loads from it, a fixed clock and scripted message boxes, for the tests that read and
// write PONTOS.

#include "BaseTeste.h"
#include "Cadastros.h"
#include "MensagensRoteiro.h"
#include "PontoMostrado.h"
#include "attendance/uPontos.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioPontos.h"
#include "settings/Erro.h"
#include "settings/Falhas.h"
#include "RelogioTeste.h"
#include "attendance/uUsuario.h"

inline TDateTime HM(int hora, int minuto, int segundo = 0, int ms = 0) { return EncodeTime(hora, minuto, segundo, ms); }
// A time of day as the rules and the schedules hold it: milliseconds from midnight.
inline qint64 Ms(TDateTime hora) { return std::llround(TimeOf(hora) * MSegPorDia); }
// The same time of day in milliseconds, as the tables' models hold it.
inline qint64 HoraMs(int hora, int minuto, int segundo = 0) { return ((hora * 60 + minuto) * 60 + segundo) * qint64{1000}; }

// What a station loads from its database and holds beside it (report filter, options),
// and its punches.
class EstacaoCarregada {
public:
    explicit EstacaoCarregada(TDatabase& banco) : banco(banco) {}

    // Loads holidays, schedules and users as the station's start-up does.
    void carrega() {
        MostraErroDe([this] { CarregaFeriados(banco, escala); });
        CarregaTurnos(banco, escala);
        CarregaUsuarios(banco, escala, usuarios);
    }
    // One punch of the station: SalvaPonto with the record the punch entry builds.
    bool bate(int codigo, int marcacao, TDateTime data, TDateTime hora) {
        TPonto ponto = PontoEm(codigo, marcacao, ParaQDateTime(DateOf(data) + TimeOf(hora)));
        return SalvaPontoMostrando(banco, escala, usuarios.lista.get(), ponto);
    }

    // What the summary after a punch reads, and the filter it leaves.
    FonteResumo resumo() { return {banco, escala, filtro, usuarios.atual, opcoes.IniciaMes}; }

    TDatabase& banco;
    Escala escala;
    UsuariosEstacao usuarios;
    TRelPontosPar filtro;
    TPontoOpcoes opcoes;
};

class CenarioPonto {
public:
    explicit CenarioPonto(MotorTeste motor) : base(motor) { CriaTabelasVesk(base.conexao()); }

    Conexao& conexao() { return base.conexao(); }
    void carrega() { estacao.carrega(); }
    bool bate(int codigo, int marcacao, TDateTime data, TDateTime hora) { return estacao.bate(codigo, marcacao, data, hora); }

    BaseTeste base;
    EstacaoCarregada estacao{base.banco()};
    RelogioTeste relogio;
    MensagensRoteiro caixas;
};

#define CENARIO_PONTO(nome)    \
    QFETCH(MotorTeste, motor); \
    EXIGE_MOTOR(motor);        \
    CenarioPonto nome(motor)

inline TUsuario Funcionario(int codigo, std::optional<int> turno, const QString& nome = QString()) {
    TUsuario usuario;
    usuario.Codigo = codigo;
    usuario.Login = QStringLiteral("u%1").arg(codigo);
    usuario.Nome = nome.isEmpty() ? QStringLiteral("FUNCIONARIO %1").arg(codigo) : nome;
    usuario.Categoria = 0;
    usuario.Tipo = 1;
    usuario.Turno = turno;
    return usuario;
}

// A day's row written straight into PONTOS, as an earlier punch would have left it.
struct LinhaPonto {
    int codUsuario = 1;
    int turno = 1;
    TDateTime data = 0;
    TDateTime totalDia = 0;
    TDateTime credito = 0;
    TDateTime debito = 0;
    bool atrasado = false;
    bool adiantado = false;
};

inline void InsereLinha(BaseTeste& base, const LinhaPonto& l) {
    DiaPonto dia;
    dia.CodUsuario = l.codUsuario;
    dia.Turno = l.turno;
    dia.Data = ParaQDate(l.data);
    dia.DiaSemana = DayOfWeek(l.data);
    dia.TotalDia = Ms(l.totalDia);
    dia.Credito = Ms(l.credito);
    dia.Debito = Ms(l.debito);
    dia.Atrasado = l.atrasado;
    dia.Adiantado = l.adiantado;
    RepositorioPontos(base.conexao()).Insere(dia);
}

