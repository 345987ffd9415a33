/*
 * Turns each change to users, shifts and holidays into repository calls on the connection it is
 * given. Additions of a user or a holiday go straight to the repository, while shift writes and
 * removals run inside TransacaoCadastro, so that what they check and what they write stand or fall
 * together. The table layout is detected before the transaction opens, except in RemoveTurno,
 * whose caller supplies it. A refusal is an Erro thrown from inside the body, which leaves the
 * tables as they were.
 */
#include "Cadastros.h"

#include "CadastroTurno.h"
#include "data/RepositorioFeriados.h"
#include "data/RepositorioPontos.h"
#include "data/RepositorioTurnos.h"
#include "data/RepositorioUsuarios.h"
#include "settings/Erro.h"
#include "data/EsquemaVesk.h"
#include "store/Conexao.h"

void TransacaoCadastro(Conexao& conexao, const std::function<void()>& corpo) {
    // One key shared by every caller is what serialises them against each other. Another value
    // here would let a copy of the tool with the old key run at the same time.
    constexpr qint64 ChaveCadastro = 0x5645534B41444D;  // "VESKADM"
    conexao.Transacao(TipoTransacao::Serializada, ChaveCadastro, corpo);
}

void AdicionaUsuario(Conexao& conexao, const TUsuario& usuario) {
    RepositorioUsuarios(conexao, DetectaLayout(conexao)).Insere(usuario);
}

void AdicionaFeriado(Conexao& conexao, const QDate& data, const QString& descricao) {
    RepositorioFeriados(conexao).Insere({data, descricao});
}

int AdicionaTurno(Conexao& conexao, const TPontoConf& turno) {
    const LayoutVesk layout = DetectaLayout(conexao);
    int numero = 0;
    // The number comes out through the captured reference, and is returned only once the
    // transaction has ended without throwing.
    TransacaoCadastro(conexao, [&] { numero = RepositorioTurnos(conexao, layout).Insere(turno); });
    return numero;
}

void AlteraTurno(Conexao& conexao, const TPontoConf& turno) {
    const LayoutVesk layout = DetectaLayout(conexao);
    TransacaoCadastro(conexao, [&] { RepositorioTurnos(conexao, layout).Atualiza(turno); });
}

// Gathers the parts into a TPontoConf and passes it to the overload above, which assigns the
// number; Turno is left at its default.
int AdicionaTurno(Conexao& conexao, const std::array<DiaDoTurno, 7>& dias, std::optional<qint64> toleraAcima,
                  std::optional<qint64> toleraAbaixo, std::optional<bool> feriados) {
    TPontoConf turno;
    turno.Dias = dias;
    turno.ToleraAcima = toleraAcima;
    turno.ToleraAbaixo = toleraAbaixo;
    turno.Feriados = feriados;
    return AdicionaTurno(conexao, turno);
}

int AdicionaTurnoComercial(Conexao& conexao, qint64 toleraAcima, qint64 toleraAbaixo) {
    return AdicionaTurno(conexao, TPontoConf::Comercial(toleraAcima, toleraAbaixo));
}

// With 12 days of punches and comPontos false, it throws before deleting anything; with 0 days,
// comPontos makes no difference.
void RemoveUsuario(Conexao& conexao, int codigo, bool comPontos) {
    const LayoutVesk layout = DetectaLayout(conexao);
    TransacaoCadastro(conexao, [&] {
        const RepositorioUsuarios usuarios(conexao, layout);
        if (!usuarios.Existe(codigo)) throw Erro(QStringLiteral("Não existe usuário com o código %1.").arg(codigo));
        const RepositorioPontos pontos(conexao, layout);
        const int dias = pontos.ContaDoUsuario(codigo);
        if (dias > 0 && !comPontos)
            throw Erro(QStringLiteral("O usuário %1 tem %2 dia(s) de marcações em PONTOS. Use --com-pontos para "
                                      "removê-lo junto com elas.").arg(codigo).arg(dias));
        // Punches go before their user, in the same transaction, so a failure while removing the
        // user also brings the punches back.
        if (dias > 0) pontos.RemoveDoUsuario(codigo);
        usuarios.Remove(codigo);
    });
}

void RemoveTurno(Conexao& conexao, int numero, const LayoutVesk& layout) {
    // Checked against the caller's layout before a transaction is opened: without the TURNO column
    // there is no number to look a row up by.
    if (!layout.pontoconfComTurno)
        throw Erro(QStringLiteral("A tabela PONTOCONF tem o layout antigo, sem TURNO: seus turnos não têm número "
                                  "e não podem ser removidos um a um."));
    TransacaoCadastro(conexao, [&] {
        const RepositorioTurnos turnos(conexao, layout);
        if (!turnos.Existe(numero)) throw Erro(QStringLiteral("Não existe o turno %1.").arg(numero));
        // Any count other than zero refuses the removal, so no user is left pointing at a shift
        // that is gone.
        if (const int usuarios = RepositorioUsuarios(conexao, layout).ContaNoTurno(numero))
            throw Erro(QStringLiteral("O turno %1 ainda é o de %2 usuário(s); mude-os antes de removê-lo.")
                           .arg(numero).arg(usuarios));
        turnos.Remove(numero);
    });
}

void RemoveFeriado(Conexao& conexao, const QDate& data) {
    TransacaoCadastro(conexao, [&] {
        const RepositorioFeriados feriados(conexao);
        if (!feriados.Existe(data))
            throw Erro(QStringLiteral("Não há feriado em %1.").arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
        feriados.Remove(data);
    });
}
