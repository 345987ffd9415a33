// vesk-admin turno adicionar|listar|remover PASTA ...

#include "Argumentos.h"
#include "Cadastros.h"
#include "Comandos.h"
#include "Conversoes.h"
#include "Descricoes.h"
#include "PastaVesk.h"
#include "settings/Erro.h"

namespace {

// Weekday index (0 = Sunday) of "dom" .. "sab".
int DiaDe(const QString& texto) {
    static const QStringList dias{QStringLiteral("dom"), QStringLiteral("seg"), QStringLiteral("ter"), QStringLiteral("qua"),
                                  QStringLiteral("qui"), QStringLiteral("sex"), QStringLiteral("sab")};
    QString t = texto.trimmed().toLower();
    t.replace(QStringLiteral("á"), QStringLiteral("a"));
    const int w = static_cast<int>(dias.indexOf(t.left(3)));
    if (w < 0) throw Erro(QStringLiteral("Dia desconhecido: \"%1\" (use dom, seg, ter, qua, qui, sex ou sab).").arg(texto));
    return w;
}

// "seg-sex" -> Monday to Friday; "sab-seg" -> Saturday, Sunday, Monday.
QList<int> DiasDe(const QString& texto) {
    const QStringList partes = texto.split(QLatin1Char('-'));
    if (partes.size() > 2) throw Erro(QStringLiteral("Dias inválidos: \"%1\".").arg(texto));
    const int primeiro = DiaDe(partes.first());
    const int ultimo = DiaDe(partes.last());
    QList<int> dias{primeiro};
    for (int w = primeiro; w != ultimo;) dias << (w = (w + 1) % 7);
    return dias;
}

// "08:00-12:00,14:00-18:00" or "folga".
DiaTurno DiaDoHorario(const QString& texto) {
    if (texto.trimmed().toLower() == QStringLiteral("folga")) return DiaTurno::Folga();
    QList<TDateTime> horas;
    for (const QString& par : texto.split(QLatin1Char(','))) {
        const QStringList extremos = par.split(QLatin1Char('-'));
        if (extremos.size() != 2) throw Erro(QStringLiteral("Horário inválido: \"%1\" (use HH:MM-HH:MM).").arg(par));
        horas << StrToTime(extremos[0]) << StrToTime(extremos[1]);
    }
    if (horas.size() > 4) throw Erro(QStringLiteral("Um dia de turno tem no máximo dois pares de horários: \"%1\".").arg(texto));
    return DiaTurno::Trabalho(horas);
}

TurnoNovo TurnoDasOpcoes(const Argumentos& args) {
    TurnoNovo turno = args.Tem(QStringLiteral("comercial")) ? TurnoNovo::Comercial() : TurnoNovo();
    if (!args.Tem(QStringLiteral("comercial"))) {
        turno.dias.fill(DiaTurno::Folga());
        turno.toleraAcima = turno.toleraAbaixo = 0.0;
    }
    for (const QString& opcao : args.Valores(QStringLiteral("dia"))) {
        const int igual = opcao.indexOf(QLatin1Char('='));
        if (igual < 0) throw Erro(QStringLiteral("Use --dia DIAS=HH:MM-HH:MM[,HH:MM-HH:MM], não \"%1\".").arg(opcao));
        const DiaTurno dia = DiaDoHorario(opcao.mid(igual + 1));
        for (const int w : DiasDe(opcao.left(igual))) turno.dias[w] = dia;
    }
    if (args.Tem(QStringLiteral("tolerancia-acima"))) turno.toleraAcima = StrToTime(args.Valor(QStringLiteral("tolerancia-acima")));
    if (args.Tem(QStringLiteral("tolerancia-abaixo"))) turno.toleraAbaixo = StrToTime(args.Valor(QStringLiteral("tolerancia-abaixo")));
    turno.feriados = !args.Tem(QStringLiteral("sem-feriados"));
    if (std::none_of(turno.dias.begin(), turno.dias.end(), [](const DiaTurno& d) { return d.util; }))
        throw Erro(QStringLiteral("O turno não tem nenhum dia útil: use --comercial ou --dia."));
    return turno;
}

void Lista() {
    const QList<TurnoCadastrado> turnos = LeTurnos(DetectaLayout());
    Saida() << QStringLiteral("%1 turno(s)\n").arg(turnos.size());
    for (const TurnoCadastrado& turno : turnos) Saida() << DescreveTurno(turno) << '\n';
}

}  // namespace

void ComandoTurno(const QStringList& argumentos) {
    const QString acao = AcaoDe(argumentos, QStringLiteral("turno"));
    const bool adicionar = acao == QStringLiteral("adicionar");
    const Argumentos args(argumentos.mid(1),
                          adicionar ? QStringList{QStringLiteral("dia"), QStringLiteral("tolerancia-acima"), QStringLiteral("tolerancia-abaixo")}
                                    : QStringList(),
                          adicionar ? QStringList{QStringLiteral("comercial"), QStringLiteral("sem-feriados")} : QStringList());
    AbrePasta(args.Posicional(0, QStringLiteral("a pasta de dados")));
    args.LimitaPosicionais(acao == QStringLiteral("remover") ? 2 : 1);
    if (adicionar) {
        const TurnoNovo turno = TurnoDasOpcoes(args);
        const int numero = AdicionaTurno(turno);
        Saida() << QStringLiteral("Turno adicionado.\n") << DescreveTurno({numero, turno}) << '\n';
    } else if (acao == QStringLiteral("listar")) {
        Lista();
    } else {
        const int numero = InteiroDe(args.Posicional(1, QStringLiteral("o número do turno")), QStringLiteral("O número do turno"), 1, 32767);
        RemoveTurno(numero, DetectaLayout());
        Saida() << QStringLiteral("Turno %1 removido.\n").arg(numero);
    }
}
