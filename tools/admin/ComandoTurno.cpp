// vesk-admin turno adicionar|listar|remover PASTA ...

#include "Argumentos.h"
#include "CadastroTurno.h"
#include "Cadastros.h"
#include "Comandos.h"
#include "Conversoes.h"
#include "Descricoes.h"
#include "PastaVesk.h"
#include "data/RepositorioTurnos.h"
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
DiaDoTurno DiaDoHorario(const QString& texto) {
    if (texto.trimmed().toLower() == QStringLiteral("folga")) return DiaDoTurno::Folga();
    QList<qint64> horas;
    for (const QString& par : texto.split(QLatin1Char(','))) {
        const QStringList extremos = par.split(QLatin1Char('-'));
        if (extremos.size() != 2) throw Erro(QStringLiteral("Horário inválido: \"%1\" (use HH:MM-HH:MM).").arg(par));
        horas << HoraDigitada(extremos[0]) << HoraDigitada(extremos[1]);
    }
    if (horas.size() > 4) throw Erro(QStringLiteral("Um dia de turno tem no máximo dois pares de horários: \"%1\".").arg(texto));
    return DiaDoTurno::Trabalho(horas);
}

TPontoConf TurnoDasOpcoes(const Argumentos& args) {
    TPontoConf turno = args.Tem(QStringLiteral("comercial")) ? TPontoConf::Comercial() : TPontoConf();
    if (!args.Tem(QStringLiteral("comercial"))) {
        turno.Dias.fill(DiaDoTurno::Folga());
        turno.ToleraAcima = turno.ToleraAbaixo = 0;
    }
    for (const QString& opcao : args.Valores(QStringLiteral("dia"))) {
        const int igual = opcao.indexOf(QLatin1Char('='));
        if (igual < 0) throw Erro(QStringLiteral("Use --dia DIAS=HH:MM-HH:MM[,HH:MM-HH:MM], não \"%1\".").arg(opcao));
        const DiaDoTurno dia = DiaDoHorario(opcao.mid(igual + 1));
        for (const int w : DiasDe(opcao.left(igual))) turno.Dias[w] = dia;
    }
    if (args.Tem(QStringLiteral("tolerancia-acima"))) turno.ToleraAcima = HoraDigitada(args.Valor(QStringLiteral("tolerancia-acima")));
    if (args.Tem(QStringLiteral("tolerancia-abaixo"))) turno.ToleraAbaixo = HoraDigitada(args.Valor(QStringLiteral("tolerancia-abaixo")));
    turno.Feriados = !args.Tem(QStringLiteral("sem-feriados"));
    if (std::none_of(turno.Dias.begin(), turno.Dias.end(), [](const DiaDoTurno& d) { return d.util; }))
        throw Erro(QStringLiteral("O turno não tem nenhum dia útil: use --comercial ou --dia."));
    return turno;
}

void Lista() {
    const std::vector<TPontoConf> turnos = RepositorioTurnos(BaseVesk(), DetectaLayout()).LeTodos();
    Saida() << QStringLiteral("%1 turno(s)\n").arg(turnos.size());
    for (const TPontoConf& turno : turnos) Saida() << DescreveTurno(turno) << '\n';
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
        TPontoConf turno = TurnoDasOpcoes(args);
        turno.Turno = AdicionaTurno(turno);
        Saida() << QStringLiteral("Turno adicionado.\n") << DescreveTurno(turno) << '\n';
    } else if (acao == QStringLiteral("listar")) {
        Lista();
    } else {
        const int numero = InteiroDe(args.Posicional(1, QStringLiteral("o número do turno")), QStringLiteral("O número do turno"), 1, 32767);
        RemoveTurno(numero, DetectaLayout());
        Saida() << QStringLiteral("Turno %1 removido.\n").arg(numero);
    }
}
