/*
 * Writes the demo's legal record: an employer, the employees, then each generated punch in order
 * of time, and answers the journal rows read back at the end. A fixed clock is moved to each
 * punch's moment before it is saved, so that code reading the clock sees demo time. The order of
 * the steps matters: the employer's row gives the NSR where the reading starts, and shifts and
 * users are loaded before the first SalvaPonto.
 */
#include "RegistroDemo.h"

#include "record/CadastroDoRegistro.h"
#include "record/Documentos.h"
#include "record/RepositorioDiario.h"
#include "data/EsquemaEstacao.h"
#include "attendance/uPontos.h"
#include "settings/Erro.h"
#include "settings/Falhas.h"
#include "settings/Relogio.h"
#include "store/Banco.h"
#include "attendance/uUsuario.h"

#include <algorithm>

namespace {

// Restores the clock before it however the demo ends.
class RelogioDaDemo {
public:
    // Declared before uso_, which is built from it. Members are destroyed in reverse order, so the
    // clock outlives its use.
    RelogioFixo relogio;

private:
    UsaRelogio uso_{relogio};
};

struct MarcacaoDemo {
    QDateTime momento;
    int codUsuario;
    int marcacao;
};

// Flattens the rows into single punches, since SalvaPonto takes them one at a time. Empty and zero
// slots add nothing.
QList<MarcacaoDemo> EmOrdem(const std::vector<DiaPonto>& pontos) {
    QList<MarcacaoDemo> marcacoes;
    for (const DiaPonto& dia : pontos)
        for (int s = 0; s < QuantidadeMarcacoes; ++s)
            if (const qint64 hora = dia.Marcacao(static_cast<MarcacaoDoDia>(s)).value_or(0))
                marcacoes.append({QDateTime(dia.Data, QTime(0, 0).addMSecs(static_cast<int>(hora))), dia.CodUsuario, s});
    // Stable, so punches at the same moment keep the order of pontos and, within a row, that of
    // the slots.
    std::stable_sort(marcacoes.begin(), marcacoes.end(),
                     [](const MarcacaoDemo& a, const MarcacaoDemo& b) { return a.momento < b.momento; });
    return marcacoes;
}

}  // namespace

QList<RegistroDiario> PreencheRegistroDemo(TDatabase& banco, const QList<int>& codigos, const std::vector<DiaPonto>& pontos) {
    Conexao& conexao = banco.conexao();
    GaranteEsquemaEstacao(conexao);
    const QList<MarcacaoDemo> marcacoes = EmOrdem(pontos);
    // The employer and the employees are registered early on the first day.
    RelogioDaDemo relogio;
    if (!marcacoes.isEmpty()) relogio.relogio.Define(QDateTime(marcacoes.front().momento.date(), QTime(6, 0)));
    Empregador empregador;
    empregador.documento = QStringLiteral("11222333000181");
    empregador.nome = QStringLiteral("Empresa de Demonstração Ltda");
    empregador.local = QStringLiteral("Rua da Demonstração, 100 - São Paulo/SP");
    empregador.cpfResponsavel = CpfComDigitos(QStringLiteral("529982247"));
    // The NSR of the first row written here, kept for the reading at the end.
    const qint64 primeiro = DefineEmpregador(conexao, empregador).front().nsr;
    // The last employee is left without a CPF, to show how the tool reports it.
    for (qsizetype i = 0; i + 1 < codigos.size(); ++i)
        DefineEmpregado(conexao, {codigos[i], CpfComDigitos(QString::number(100000000 + 12345679 * codigos[i])), {}, {}});

    Escala escala;
    UsuariosEstacao usuarios;
    // Shifts come first, because CarregaUsuarios takes the filled escala.
    CarregaTurnos(banco, escala);
    CarregaUsuarios(banco, escala, usuarios);
    for (const MarcacaoDemo& m : marcacoes) {
        relogio.relogio.Define(m.momento);
        TPonto ponto = PontoEm(m.codUsuario, m.marcacao, m.momento);
        const PontoSalvo salvo = SalvaPonto(banco, escala, usuarios.lista.get(), ponto);
        // Failures are shown even when the punch was saved; only an unsaved punch stops the demo.
        MostraFalhas(salvo.falhas);
        if (!salvo.gravado)
            throw Erro(QStringLiteral("A marcação de demonstração do usuário %1 em %2 não foi gravada.")
                           .arg(m.codUsuario).arg(m.momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    }
    // The demo's transaction holds the journal from its first row on: every row after it is its own.
    QList<RegistroDiario> linhas;
    RepositorioDiario(conexao).Percorre(primeiro, std::nullopt, std::nullopt, [&linhas](const RegistroDiario& r) {
        linhas << r;
        return true;
    });
    return linhas;
}
