#pragma once

// Fixture of the report tests: the server system's tables on a BaseTeste database, with
// a 08:00-12:00/14:00-18:00 shift that counts expected hours and the user 7; the station's
// schedules, holidays and users loaded here, user 7 current, the clock fixed. Also captures the
// preview: each report that would be shown is saved to PDF and its texts are kept.

#include "BaseTeste.h"
#include "attendance/PontoOpcoes.h"
#include "attendance/uFiltroPontos.h"
#include "attendance/uResumoMes.h"
#include "attendance/uTurnos.h"
#include "reports/RelatorioPontos.h"
#include "attendance/uUsuario.h"
#include "windows/frVisualizacao.h"
#include "RelogioTeste.h"

#include <QList>
#include <array>
#include <optional>

inline constexpr int CodigoUsuario = 7;
inline const QString NomeUsuario = QStringLiteral("MARIA DA SILVA");

// One PONTOS row.
struct PontoTeste {
    int usuario = CodigoUsuario;
    TDateTime data = 0;
    std::optional<int> diaSemana;  // the weekday of data when empty
    std::array<std::optional<TDateTime>, 6> horas;
    std::optional<TDateTime> total, credito, debito;
    bool atrasado = false;
    bool adiantado = false;
};

TDateTime Dia(int ano, int mes, int dia);
TDateTime Hora(int hora, int minuto);
// 08:00, 12:00, 13:00, 17:15: worked 08:15, credit 00:15, no debit.
PontoTeste DiaNormal(TDateTime data, int usuario = CodigoUsuario);
// DiaNormal on the first `quantos` weekdays (Monday to Friday) from `inicio` on.
QList<PontoTeste> DiasUteis(TDateTime inicio, int quantos, int usuario = CodigoUsuario);
QString NomeDoDia(TDateTime data);  // "Domingo" .. "Sábado"

class RelatorioTeste {
public:
    RelatorioTeste(BaseTeste& base, TDateTime agora);
    RelatorioTeste(const RelatorioTeste&) = delete;
    RelatorioTeste& operator=(const RelatorioTeste&) = delete;

    void Insere(const QList<PontoTeste>& pontos);
    void Filtra(int usuario, bool mes);  // the filter for one user: the current month, or everything

    // What the report windows read, and the summary after a punch.
    DadosRelatorio dados() { return {base_.banco(), escala, usuarios, filtro}; }
    FonteResumo resumo() { return {base_.banco(), escala, filtro, usuarios.atual, opcoes.IniciaMes}; }

    Escala escala;
    UsuariosEstacao usuarios;
    TRelPontosPar filtro;
    TPontoOpcoes opcoes;

private:
    BaseTeste& base_;
    RelogioTeste relogio_;
};

// What the preview showed: the report saved to PDF and the texts of its bands.
struct PreviaCapturada {
    QString pdf;
    int paginas = 0;
    int paginasDaPrevia = 0;  // as the preview widget counted them
    QString textoPagina;      // the preview's page indicator
    QStringList titulo;
    QList<QStringList> detalhes;
    QStringList sumario;
};

// While it lives, a report that would be previewed is captured instead of shown; `extra`
// runs on the preview window after the capture (to export it, to draw its pages ...).
class CapturaPrevia {
public:
    explicit CapturaPrevia(const QString& pasta, ExibicaoVisualizacao extra = {});
    ~CapturaPrevia();
    CapturaPrevia(const CapturaPrevia&) = delete;
    CapturaPrevia& operator=(const CapturaPrevia&) = delete;

    QList<PreviaCapturada> previas;

private:
    void Captura(TfrmVisualizacao& janela);

    QString pasta_;
    ExibicaoVisualizacao extra_;
};

// Where the tests leave files worth looking at (page images): the test's build folder.
QString PastaSaida();
