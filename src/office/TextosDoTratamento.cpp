#include "office/TextosDoTratamento.h"

#include "data/RepositorioUsuarios.h"

namespace {

constexpr int TamanhoDoResponsavel = 64;  // TRATAMENTOS.RESPONSAVEL

QString Hora(const QDateTime& momento) { return momento.toString(QStringLiteral("HH:mm")); }

// The end of a break on the day of its start shows its hour only.
QString FimDoIntervalo(const Tratamento& t) {
    return t.fim.date() == t.momento.date() ? Hora(t.fim) : t.fim.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

}  // namespace

QString DescricaoDoTratamento(const Tratamento& t) {
    switch (t.tipo) {
    case TipoTratamento::Inclusao:
        return QStringLiteral("Inclusão de %1 às %2")
            .arg(t.sentido == TipoMarcacao::Saida ? QStringLiteral("saída") : QStringLiteral("entrada"), Hora(t.momento));
    case TipoTratamento::Desconsideracao: return QStringLiteral("Desconsideração da marcação de NSR %1").arg(t.nsr);
    case TipoTratamento::PreAssinalacao:
        return QStringLiteral("Intervalo pré-assinalado de %1 a %2").arg(Hora(t.momento), FimDoIntervalo(t));
    case TipoTratamento::Ausencia: {
        const QString nome = NomeDaAusenciaNaGestao(t.ausencia);
        return AusenciaComMinutos(t.ausencia) ? QStringLiteral("%1: %2 min").arg(nome).arg(t.minutos) : nome;
    }
    case TipoTratamento::Cancelamento: return QStringLiteral("Cancelamento do tratamento %1").arg(t.cancelado);
    }
    return {};
}

QString NomeDaAusenciaNaGestao(TipoAusencia tipo) {
    QString nome = NomeDaAusencia(tipo);
    if (!nome.isEmpty()) nome[0] = nome[0].toUpper();
    return nome;
}

QString GravacaoDoTratamento(const Tratamento& t) {
    // The wall clock of the station, its UTC offset left out.
    const QDateTime gravacao = QDateTime::fromString(t.gravacao.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return gravacao.isValid() ? gravacao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : t.gravacao;
}

QString ResponsavelDaGestao(Conexao& conexao, int usuario) {
    const QString codigo = QStringLiteral(" (%1)").arg(usuario);
    for (const TUsuario& u : RepositorioUsuarios(conexao).LeTodos())
        if (u.Codigo == usuario) return u.Nome.trimmed().left(TamanhoDoResponsavel - codigo.size()) + codigo;
    return codigo.trimmed();
}
