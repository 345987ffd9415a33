#include "Cadastros.h"

#include "CadastroTurno.h"
#include "data/ContagemTabelas.h"
#include "data/RepositorioFeriados.h"
#include "data/RepositorioPontos.h"
#include "data/RepositorioTurnos.h"
#include "data/RepositorioUsuarios.h"
#include "settings/Erro.h"
#include "store/Banco.h"
#include "store/Conexao.h"

Conexao& BaseVesk() { return DataBaseVESK().conexao(); }

void TransacaoCadastro(const std::function<void()>& corpo) {
    constexpr qint64 ChaveCadastro = 0x5645534B41444D;  // "VESKADM"
    BaseVesk().Transacao(TipoTransacao::Serializada, ChaveCadastro, corpo);
}

int ContaLinhas(const QString& tabela) { return ContaLinhas(BaseVesk(), tabela); }

void AdicionaUsuario(const TUsuario& usuario) { RepositorioUsuarios(BaseVesk(), DetectaLayout()).Insere(usuario); }

void AdicionaFeriado(const QDate& data, const QString& descricao) { RepositorioFeriados(BaseVesk()).Insere({data, descricao}); }

int AdicionaTurno(const TPontoConf& turno) {
    const LayoutVesk layout = DetectaLayout();
    int numero = 0;
    TransacaoCadastro([&] { numero = RepositorioTurnos(BaseVesk(), layout).Insere(turno); });
    return numero;
}

int AdicionaTurno(const std::array<DiaDoTurno, 7>& dias, std::optional<qint64> toleraAcima,
                  std::optional<qint64> toleraAbaixo, std::optional<bool> feriados) {
    TPontoConf turno;
    turno.Dias = dias;
    turno.ToleraAcima = toleraAcima;
    turno.ToleraAbaixo = toleraAbaixo;
    turno.Feriados = feriados;
    return AdicionaTurno(turno);
}

int AdicionaTurnoComercial(qint64 toleraAcima, qint64 toleraAbaixo) {
    return AdicionaTurno(TPontoConf::Comercial(toleraAcima, toleraAbaixo));
}

void RemoveUsuario(int codigo, bool comPontos) {
    const LayoutVesk layout = DetectaLayout();
    TransacaoCadastro([&] {
        const RepositorioUsuarios usuarios(BaseVesk(), layout);
        if (!usuarios.Existe(codigo)) throw Erro(QStringLiteral("Não existe usuário com o código %1.").arg(codigo));
        const RepositorioPontos pontos(BaseVesk(), layout);
        const int dias = pontos.ContaDoUsuario(codigo);
        if (dias > 0 && !comPontos)
            throw Erro(QStringLiteral("O usuário %1 tem %2 dia(s) de marcações em PONTOS. Use --com-pontos para "
                                      "removê-lo junto com elas.").arg(codigo).arg(dias));
        if (dias > 0) pontos.RemoveDoUsuario(codigo);
        usuarios.Remove(codigo);
    });
}

void RemoveTurno(int numero, const LayoutVesk& layout) {
    if (!layout.pontoconfComTurno)
        throw Erro(QStringLiteral("A tabela PONTOCONF tem o layout antigo, sem TURNO: seus turnos não têm número "
                                  "e não podem ser removidos um a um."));
    TransacaoCadastro([&] {
        const RepositorioTurnos turnos(BaseVesk(), layout);
        if (!turnos.Existe(numero)) throw Erro(QStringLiteral("Não existe o turno %1.").arg(numero));
        if (const int usuarios = RepositorioUsuarios(BaseVesk(), layout).ContaNoTurno(numero))
            throw Erro(QStringLiteral("O turno %1 ainda é o de %2 usuário(s); mude-os antes de removê-lo.")
                           .arg(numero).arg(usuarios));
        turnos.Remove(numero);
    });
}

void RemoveFeriado(const QDate& data) {
    TransacaoCadastro([&] {
        const RepositorioFeriados feriados(BaseVesk());
        if (!feriados.Existe(data))
            throw Erro(QStringLiteral("Não há feriado em %1.").arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
        feriados.Remove(data);
    });
}
