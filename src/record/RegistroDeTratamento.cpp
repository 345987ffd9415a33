#include "record/RegistroDeTratamento.h"

#include "data/RepositorioUsuarios.h"
#include "record/RegistrosAfd.h"
#include "record/RepositorioTratamentos.h"
#include "record/TextoDeUmaLinha.h"
#include "settings/Erro.h"
#include "settings/Relogio.h"
#include "store/Conexao.h"

#include <tuple>

namespace {

constexpr int MinutosDeUmDia = 24 * 60;

QString Data(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }
QString DataHora(const QDateTime& momento) { return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

// To the minute, as the record keeps the marks.
QDateTime NoMinuto(const QDateTime& momento) {
    return QDateTime(momento.date(), QTime(momento.time().hour(), momento.time().minute()));
}

// What can be told from the treatment alone.
void ConfereValores(Tratamento& t) {
    t.motivo = TextoDeUmaLinha(t.motivo, QStringLiteral("o motivo"), 150);
    t.responsavel = TextoDeUmaLinha(t.responsavel, QStringLiteral("o responsável"), 64);
    switch (t.tipo) {
    case TipoTratamento::Inclusao:
        if (!t.momento.isValid()) throw Erro(QStringLiteral("Informe a data e a hora da marcação incluída."));
        if (t.sentido == TipoMarcacao::Desconsiderada)
            throw Erro(QStringLiteral("Uma marcação incluída é de entrada ou de saída."));
        t.momento = NoMinuto(t.momento);
        t.data = t.momento.date();
        break;
    case TipoTratamento::PreAssinalacao:
        if (!t.momento.isValid() || !t.fim.isValid())
            throw Erro(QStringLiteral("Informe o início e o fim do intervalo pré-assinalado."));
        t.momento = NoMinuto(t.momento);
        t.fim = NoMinuto(t.fim);
        if (t.fim <= t.momento)
            throw Erro(QStringLiteral("O fim do intervalo pré-assinalado (%1) precisa vir depois do início (%2).")
                           .arg(DataHora(t.fim), DataHora(t.momento)));
        t.data = t.momento.date();
        break;
    case TipoTratamento::Ausencia:
        if (!t.data.isValid()) throw Erro(QStringLiteral("Informe a data da ausência."));
        if (AusenciaComMinutos(t.ausencia) && (t.minutos < 1 || t.minutos > MinutosDeUmDia))
            throw Erro(QStringLiteral("Informe os minutos do lançamento no banco de horas (de 1 a %1).").arg(MinutosDeUmDia));
        if (!AusenciaComMinutos(t.ausencia) && t.minutos != 0)
            throw Erro(QStringLiteral("Só os lançamentos no banco de horas levam minutos."));
        break;
    case TipoTratamento::Desconsideracao:
    case TipoTratamento::Cancelamento:
        break;
    }
}

void ExigeUsuario(Conexao& conexao, int codUsuario) {
    if (!RepositorioUsuarios(conexao).Existe(codUsuario))
        throw Erro(QStringLiteral("Não há usuário cadastrado com o código %1.").arg(codUsuario));
}

// What the marks as made and the treatments in force say of it.
void ConfereNaBase(Conexao& conexao, Tratamento& t) {
    const RepositorioTratamentos tratamentos(conexao);
    switch (t.tipo) {
    case TipoTratamento::Inclusao:
        ExigeUsuario(conexao, t.codUsuario);
        if (tratamentos.MarcacoesNoMinuto(t.codUsuario, t.momento) > 0)
            throw Erro(QStringLiteral("O empregado %1 já tem uma marcação em %2: não cabem duas no mesmo minuto.")
                           .arg(t.codUsuario).arg(DataHora(t.momento)));
        break;
    case TipoTratamento::Desconsideracao: {
        const auto marcacao = tratamentos.MarcacaoDoDiario(t.nsr);
        if (!marcacao) throw Erro(QStringLiteral("Não há marcação de ponto com o NSR %1 no registro.").arg(t.nsr));
        if (const auto anterior = tratamentos.DesconsideracaoDe(t.nsr))
            throw Erro(QStringLiteral("A marcação de NSR %1 já está desconsiderada (tratamento %2).").arg(t.nsr).arg(*anterior));
        std::tie(t.codUsuario, t.data) = *marcacao;
        break;
    }
    case TipoTratamento::PreAssinalacao:
        ExigeUsuario(conexao, t.codUsuario);
        break;
    case TipoTratamento::Ausencia:
        ExigeUsuario(conexao, t.codUsuario);
        if (!AusenciaComMinutos(t.ausencia) && tratamentos.MarcacoesDoDia(t.codUsuario, t.data) > 0)
            throw Erro(QStringLiteral("O empregado %1 tem marcações em %2: o dia não pode ser lançado como %3.")
                           .arg(t.codUsuario).arg(Data(t.data), NomeDaAusencia(t.ausencia)));
        break;
    case TipoTratamento::Cancelamento: {
        const auto alvo = tratamentos.Le(t.cancelado);
        if (!alvo) throw Erro(QStringLiteral("Não há tratamento de número %1.").arg(t.cancelado));
        if (alvo->tipo == TipoTratamento::Cancelamento)
            throw Erro(QStringLiteral("O tratamento %1 é um cancelamento: não pode ser cancelado.").arg(t.cancelado));
        if (const auto anterior = tratamentos.CancelamentoDe(t.cancelado))
            throw Erro(QStringLiteral("O tratamento %1 já foi cancelado (tratamento %2).").arg(t.cancelado).arg(*anterior));
        t.codUsuario = alvo->codUsuario;
        t.data = alvo->data;
        break;
    }
    }
}

}  // namespace

void RegistraTratamento(Conexao& conexao, Tratamento& tratamento) {
    ConfereValores(tratamento);
    const Tratamento pedido = tratamento;
    conexao.Transacao(TipoTransacao::Serializada, RepositorioTratamentos::ChaveDosTratamentos, [&] {
        tratamento = pedido;  // a transaction run again on a new connection starts from what was asked
        ConfereNaBase(conexao, tratamento);
        tratamento.gravacao = Afd::DataHora(Now());
        RepositorioTratamentos(conexao).Insere(tratamento);
    });
}
