// vesk-admin turno adicionar|editar|listar|remover: the shifts of PONTOCONF.

#include "CadastroTurno.h"
#include "Cadastros.h"
#include "Comandos.h"
#include "Conversoes.h"
#include "Descricoes.h"
#include "LinhaDeComando.h"
#include "attendance/ConfereTurno.h"
#include "PastaVesk.h"
#include "data/EsquemaVesk.h"
#include "store/Banco.h"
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

TPontoConf TurnoDasOpcoes(const LinhaDeComando& parametros) {
    TPontoConf turno = parametros.Tem(QStringLiteral("comercial")) ? TPontoConf::Comercial() : TPontoConf();
    if (!parametros.Tem(QStringLiteral("comercial"))) {
        turno.Dias.fill(DiaDoTurno::Folga());
        turno.ToleraAcima = turno.ToleraAbaixo = 0;
    }
    for (const QString& opcao : parametros.Valores(QStringLiteral("dia"))) {
        const int igual = opcao.indexOf(QLatin1Char('='));
        if (igual < 0) throw Erro(QStringLiteral("Use --dia DIAS=HH:MM-HH:MM[,HH:MM-HH:MM], não \"%1\".").arg(opcao));
        const DiaDoTurno dia = DiaDoHorario(opcao.mid(igual + 1));
        for (const int w : DiasDe(opcao.left(igual))) turno.Dias[w] = dia;
    }
    if (parametros.Tem(QStringLiteral("tolerancia-acima"))) turno.ToleraAcima = HoraDigitada(parametros.Valor(QStringLiteral("tolerancia-acima")));
    if (parametros.Tem(QStringLiteral("tolerancia-abaixo"))) turno.ToleraAbaixo = HoraDigitada(parametros.Valor(QStringLiteral("tolerancia-abaixo")));
    turno.Feriados = !parametros.Tem(QStringLiteral("sem-feriados"));
    ConfereTurno(turno);
    return turno;
}

const QList<Opcao>& OpcoesDoHorario() {
    static const QList<Opcao> opcoes{
        {.nome = QStringLiteral("comercial"), .descricao = QStringLiteral("parte do horário comercial")},
        {.nome = QStringLiteral("dia"), .valor = QStringLiteral("DIAS=HH:MM-HH:MM[,HH:MM-HH:MM]"),
         .descricao = QStringLiteral("o horário desses dias: um ou dois pares de entrada e saída, ou folga"),
         .repetivel = true},
        {.nome = QStringLiteral("tolerancia-acima"), .valor = QStringLiteral("HH:MM"),
         .descricao = QStringLiteral("a tolerância acima do horário")},
        {.nome = QStringLiteral("tolerancia-abaixo"), .valor = QStringLiteral("HH:MM"),
         .descricao = QStringLiteral("a tolerância abaixo do horário")},
        {.nome = QStringLiteral("sem-feriados"), .descricao = QStringLiteral("grava o turno com FERIADOS falso")}};
    return opcoes;
}

const QString ExplicacaoDoHorario = QStringLiteral(
    "DIAS: dom, seg, ter, qua, qui, sex, sab ou um intervalo como seg-sex;\n"
    "DIAS=folga tira o dia. --comercial parte de 08:00-12:00,14:00-18:00 de\n"
    "segunda a sexta. Os horários de cada dia vêm em ordem, e cada tolerância\n"
    "cabe no menor intervalo entre dois horários de um dia útil. Exemplo:\n"
    "  --dia seg-sex=08:00-12:00,13:00-17:00 --dia sab=08:00-12:00");

class Adicionar : public Comando {
public:
    Adicionar()
        : Comando(QStringLiteral("turno adicionar"),
                  QStringLiteral("Adiciona um turno a PONTOCONF, com o número seguinte.\n") + ExplicacaoDoHorario,
                  {ArgumentoPasta()}, OpcoesDoHorario()) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        Conexao& conexao = banco.conexao();
        TPontoConf turno = TurnoDasOpcoes(parametros);
        turno.Turno = AdicionaTurno(conexao, turno);
        Saida() << QStringLiteral("Turno adicionado.\n") << DescreveTurno(turno) << '\n';
    }
};

class Editar : public Comando {
public:
    Editar()
        : Comando(QStringLiteral("turno editar"),
                  QStringLiteral("Troca o horário inteiro de um turno de PONTOCONF pelo das opções, que são as\n"
                                 "de turno adicionar; o turno mantém o número, e as marcações já gravadas\n"
                                 "mantêm o que a estação julgou nelas. ") + ExplicacaoDoHorario,
                  {ArgumentoPasta(), {QStringLiteral("NUMERO"), QStringLiteral("o número do turno")}}, OpcoesDoHorario()) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        TPontoConf turno = TurnoDasOpcoes(parametros);
        turno.Turno = InteiroDe(parametros.Posicional(1), QStringLiteral("O número do turno"), 1, 32767);
        AlteraTurno(banco.conexao(), turno);
        Saida() << QStringLiteral("Turno %1 alterado.\n").arg(turno.Turno) << DescreveTurno(turno) << '\n';
    }
};

class Listar : public Comando {
public:
    Listar() : Comando(QStringLiteral("turno listar"), QStringLiteral("Lista os turnos de PONTOCONF."), {ArgumentoPasta()}, {}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        Conexao& conexao = banco.conexao();
        const std::vector<TPontoConf> turnos = RepositorioTurnos(conexao, DetectaLayout(conexao)).LeTodos();
        Saida() << QStringLiteral("%1 turno(s)\n").arg(turnos.size());
        for (const TPontoConf& turno : turnos) Saida() << DescreveTurno(turno) << '\n';
    }
};

class Remover : public Comando {
public:
    Remover()
        : Comando(QStringLiteral("turno remover"), QStringLiteral("Remove um turno que nenhum usuário tem."),
                  {ArgumentoPasta(), {QStringLiteral("NUMERO"), QStringLiteral("o número do turno")}}, {}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        Conexao& conexao = banco.conexao();
        const int numero = InteiroDe(parametros.Posicional(1), QStringLiteral("O número do turno"), 1, 32767);
        RemoveTurno(conexao, numero, DetectaLayout(conexao));
        Saida() << QStringLiteral("Turno %1 removido.\n").arg(numero);
    }
};

}  // namespace

QList<const Comando*> ComandosTurno() {
    static const Adicionar adicionar;
    static const Editar editar;
    static const Listar listar;
    static const Remover remover;
    return {&adicionar, &editar, &listar, &remover};
}
