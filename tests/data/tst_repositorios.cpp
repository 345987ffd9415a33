// The four tables of the server system written and read back through their repositories,
// on both back ends, in the current layout and the oldest one: every column kind, texts
// that a statement's text could not hold, NULLs, the ends of the day and the calendar.

#include "BaseTeste.h"
#include "FalhaDe.h"
#include "TurnoLido.h"
#include "data/ConsultaPontos.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioFeriados.h"
#include "data/RepositorioPontos.h"
#include "data/RepositorioTurnos.h"
#include "data/RepositorioUsuarios.h"
#include "data/TabelasVesk.h"
#include "store/Conexao.h"

#include <QtTest>
#include <algorithm>

Q_DECLARE_METATYPE(LayoutVesk)

namespace {

constexpr qint64 UltimoSegundo = (23 * 3600 + 59 * 60 + 59) * qint64{1000};  // 23:59:59
qint64 Hora(int h, int m) { return (h * 60 + m) * qint64{60000}; }

// Quotes, a backslash, control characters, accents: bound as given, stored as given.
const QString TextoDificil = QStringLiteral("D'Ávila \"Zé\" C:\\x\\ \t\r\n\x01 ção");

// The tables of the layout in a new database, and a connection of the test's own to it.
class Tabelas {
public:
    Tabelas(MotorTeste motor, const LayoutVesk& layout) : base(motor) {
        conexao = AbreConexao(base.pasta());
        CriaTabelasVesk(*conexao, layout);
    }

    BaseTeste base;
    std::unique_ptr<Conexao> conexao;
};

#define TABELAS(nome)              \
    QFETCH(MotorTeste, motor);     \
    QFETCH(LayoutVesk, layout);    \
    EXIGE_MOTOR(motor);            \
    Tabelas nome(motor, layout)

#define TABELAS_ATUAIS(nome)       \
    QFETCH(MotorTeste, motor);     \
    EXIGE_MOTOR(motor);            \
    Tabelas nome(motor, LayoutVesk::Atual())

void AdicionaLayouts() {
    AdicionaColunaMotor();
    QTest::addColumn<LayoutVesk>("layout");
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "atual") << LayoutVesk::Atual();
        LinhaMotor(m, "mais antigo") << LayoutVesk::MaisAntigo();
    }
}

TUsuario Usuario(int codigo, const QString& nome, std::optional<int> turno) {
    TUsuario u;
    u.Codigo = codigo;
    u.Nome = nome;
    u.Login = nome.left(TamanhoLogin);
    u.SenhaCry = nome.left(TamanhoSenhaCry);
    u.Ramal = 32767 + codigo;
    u.Categoria = codigo % 6;
    u.Tipo = codigo % 5;
    u.Contato = codigo % 2 == 1;
    u.Usuario = 1000 + codigo;
    u.Turno = turno;
    return u;
}

// Every column of a day row different, so that none is read into another's field.
DiaPonto Dia(int codigo, const QDate& data, qint64 primeira) {
    DiaPonto dia;
    dia.CodUsuario = codigo;
    dia.Data = data;
    dia.DiaSemana = data.dayOfWeek() % 7 + 1;
    dia.Turno = 3;
    for (int m = 0; m < QuantidadeMarcacoes; ++m) dia.Marcacao(static_cast<MarcacaoDoDia>(m)) = primeira + Hora(m + 1, m);
    dia.TotalDia = Hora(7, 59);
    dia.Credito = UltimoSegundo;
    dia.Debito = 0;
    dia.Atrasado = true;
    dia.Adiantado = false;
    return dia;
}

void ComparaDia(const DiaPonto& lido, const DiaPonto& esperado) {
    QCOMPARE(lido.CodUsuario, esperado.CodUsuario);
    QCOMPARE(lido.Data, esperado.Data);
    QCOMPARE(lido.DiaSemana, esperado.DiaSemana);
    QCOMPARE(lido.Turno, esperado.Turno);
    for (int m = 0; m < QuantidadeMarcacoes; ++m)
        QCOMPARE(lido.Marcacao(static_cast<MarcacaoDoDia>(m)), esperado.Marcacao(static_cast<MarcacaoDoDia>(m)));
    QCOMPARE(lido.TotalDia, esperado.TotalDia);
    QCOMPARE(lido.Credito, esperado.Credito);
    QCOMPARE(lido.Debito, esperado.Debito);
    QCOMPARE(lido.Atrasado, esperado.Atrasado);
    QCOMPARE(lido.Adiantado, esperado.Adiantado);
}

// A schedule with each kind of value: both ends of the day, NULL times, a day off.
TPontoConf TurnoVariado() {
    TPontoConf turno;
    for (int w = 0; w < 7; ++w) {
        DiaDoTurno& dia = turno.Dias[w];
        dia.util = w % 3 != 0;
        dia.horas = {Hora(w, 1), Hora(12, w), std::nullopt, UltimoSegundo};
        dia.total = w == 4 ? std::nullopt : std::optional<qint64>(Hora(w, 30));
    }
    turno.Dias[1].horas[0] = 0;
    turno.ToleraAcima = 0;
    turno.ToleraAbaixo = std::nullopt;
    turno.Feriados = false;
    return turno;
}

}  // namespace

class TstRepositorios : public QObject {
    Q_OBJECT

private slots:
    void usuarios_data() { AdicionaLayouts(); }
    void usuarios();
    void turnos_data() { AdicionaLayouts(); }
    void turnos();
    void turnoAtualizado_data() { AdicionaLayouts(); }
    void turnoAtualizado();
    void feriados_data() { AdicionaMotores(); }
    void feriados();
    void pontos_data() { AdicionaLayouts(); }
    void pontos();
    void marcacoesDoDia_data() { AdicionaMotores(); }
    void marcacoesDoDia();
};

void TstRepositorios::usuarios() {
    TABELAS(t);
    const RepositorioUsuarios usuarios(*t.conexao, layout);
    const QList<TUsuario> gravados{Usuario(9, TextoDificil, 2), Usuario(4, QStringLiteral("JOSÉ DA CONCEIÇÃO"), std::nullopt),
                                   Usuario(7, QString(), 0)};
    for (const TUsuario& u : gravados) usuarios.Insere(u);

    QList<int> ordemDaTabela;
    usuarios.Percorre([&](TUsuario&& u) { ordemDaTabela << u.Codigo; });
    QCOMPARE(ordemDaTabela, (QList<int>{9, 4, 7}));
    const std::vector<TUsuario> lidos = usuarios.LeTodos();
    QCOMPARE(lidos.size(), size_t(3));
    for (const TUsuario& lido : lidos) {
        const TUsuario& u = *std::find_if(gravados.begin(), gravados.end(), [&](const TUsuario& g) { return g.Codigo == lido.Codigo; });
        QCOMPARE(lido.Nome, u.Nome);
        QCOMPARE(lido.Login, u.Login);
        QCOMPARE(lido.SenhaCry, u.SenhaCry);
        QCOMPARE(lido.Ramal, u.Ramal);
        QCOMPARE(lido.Categoria, u.Categoria);
        QCOMPARE(lido.Tipo, u.Tipo);
        QCOMPARE(lido.Contato, u.Contato);
        QCOMPARE(lido.Usuario, u.Usuario);
        QCOMPARE(lido.Turno, layout.usuariosComTurno ? u.Turno : std::nullopt);
    }
    QCOMPARE(lidos.front().Codigo, 4);  // by code

    QCOMPARE(usuarios.ContaNoTurno(2), layout.usuariosComTurno ? 1 : 0);
    QVERIFY(usuarios.Existe(9));
    usuarios.Remove(9);
    QVERIFY(!usuarios.Existe(9));
    QCOMPARE(usuarios.LeTodos().size(), size_t(2));
}

void TstRepositorios::turnos() {
    TABELAS(t);
    const RepositorioTurnos turnos(*t.conexao, layout);
    const QList<TPontoConf> gravados{TurnoVariado(), TPontoConf::Comercial(Hora(0, 10), Hora(0, 5)), TPontoConf{}};
    for (qsizetype i = 0; i < gravados.size(); ++i) QCOMPARE(turnos.Insere(gravados[i]), int(i) + 1);
    const std::vector<TPontoConf> lidos = turnos.LeTodos();
    QCOMPARE(lidos.size(), size_t(3));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(lidos[size_t(i)].Turno, i + 1);
        ComparaTurnos(lidos[size_t(i)], ComoLido(gravados[i], layout));
    }
    if (!layout.pontoconfComTurno) return;
    QVERIFY(turnos.Existe(2));
    turnos.Remove(2);
    QVERIFY(!turnos.Existe(2));
    QCOMPARE(turnos.Insere(TurnoVariado()), 4);
}

// A schedule written over a saved one: every column replaced, NULLs included, the number
// and the other rows kept; a number no row has, and a layout without numbers, refused
// with nothing changed.
void TstRepositorios::turnoAtualizado() {
    TABELAS(t);
    const RepositorioTurnos turnos(*t.conexao, layout);
    const TPontoConf primeiro = TPontoConf::Comercial(Hora(0, 10), Hora(0, 5));
    turnos.Insere(primeiro);
    turnos.Insere(primeiro);
    TPontoConf novo = TurnoVariado();
    novo.Turno = 2;
    if (!layout.pontoconfComTurno) {
        QCOMPARE(FalhaDe([&] { turnos.Atualiza(novo); }),
                 QStringLiteral("A tabela PONTOCONF tem o layout antigo, sem TURNO: seus turnos não têm número e não "
                                "podem ser alterados um a um."));
        ComparaTurnos(turnos.LeTodos().at(1), ComoLido(primeiro, layout));
        return;
    }
    turnos.Atualiza(novo);
    std::vector<TPontoConf> lidos = turnos.LeTodos();
    QCOMPARE(lidos.size(), size_t(2));
    QCOMPARE(lidos[1].Turno, 2);
    ComparaTurnos(lidos[1], ComoLido(novo, layout));
    ComparaTurnos(lidos[0], ComoLido(primeiro, layout));

    turnos.Remove(2);
    QCOMPARE(FalhaDe([&] { turnos.Atualiza(novo); }), QStringLiteral("Não existe o turno 2: nada foi alterado."));
    lidos = turnos.LeTodos();
    QCOMPARE(lidos.size(), size_t(1));
    ComparaTurnos(lidos[0], ComoLido(primeiro, layout));
}

void TstRepositorios::feriados() {
    TABELAS_ATUAIS(t);
    const RepositorioFeriados feriados(*t.conexao);
    const QList<Feriado> gravados{{QDate(2024, 2, 29), TextoDificil},
                                  {QDate(2024, 1, 1), QStringLiteral("Confraternização")},
                                  {QDate(2023, 12, 31), QString()}};
    for (const Feriado& f : gravados) feriados.Insere(f);
    const std::vector<Feriado> lidos = feriados.LeTodos();
    QCOMPARE(lidos.size(), size_t(3));
    for (size_t i = 0; i < 3; ++i) {
        QCOMPARE(lidos[i].data, gravados[2 - qsizetype(i)].data);
        QCOMPARE(lidos[i].descricao, gravados[2 - qsizetype(i)].descricao);
    }
    QVERIFY(feriados.Existe(QDate(2024, 2, 29)));
    QVERIFY(!feriados.Existe(QDate(2024, 2, 28)));
    feriados.Remove(QDate(2024, 1, 1));
    QCOMPARE(feriados.LeTodos().size(), size_t(2));
}

// Whole rows, written as vesk-admin writes the demo punches: a slot at 00:00:00 is one not
// punched, written NULL and read as 0.
void TstRepositorios::pontos() {
    TABELAS(t);
    const RepositorioPontos pontos(*t.conexao, layout);
    QCOMPARE(pontos.Extensao().dias, 0);
    QVERIFY(!pontos.Extensao().primeiro.isValid());
    QList<DiaPonto> gravados{Dia(1, QDate(2024, 1, 1), 0), Dia(1, QDate(2023, 12, 31), Hora(0, 1)),
                             Dia(2, QDate(2024, 2, 29), UltimoSegundo - Hora(6, 5))};
    gravados[0].Adiantado = true;
    gravados[2].Marcacao(MarcacaoDoDia::Saida2).reset();
    for (const DiaPonto& dia : gravados) pontos.Insere(dia);

    if (!layout.pontosComTurno)
        for (DiaPonto& dia : gravados) dia.Turno = 0;
    const std::vector<DiaPonto> lidos = pontos.Le({});
    QCOMPARE(lidos.size(), size_t(3));
    ComparaDia(lidos[0], gravados[1]);  // by date, across the turn of the year
    ComparaDia(lidos[1], gravados[0]);
    ComparaDia(lidos[2], gravados[2]);
    ConsultaPontos doUsuario;
    doUsuario.codUsuario = 1;
    doUsuario.de = QDate(2024, 1, 1);
    QCOMPARE(pontos.Le(doUsuario).size(), size_t(1));
    QCOMPARE(pontos.LeDia(2, QDate(2024, 2, 29))->Marcacao(MarcacaoDoDia::Extra2), gravados[2].Marcacao(MarcacaoDoDia::Extra2));

    const ExtensaoPontos extensao = pontos.Extensao();
    QCOMPARE(extensao.dias, 3);
    QCOMPARE(extensao.primeiro, QDate(2023, 12, 31));
    QCOMPARE(extensao.ultimo, QDate(2024, 2, 29));
    QCOMPARE(pontos.ContaDoUsuario(1), 2);
    pontos.RemoveDoUsuario(1);
    QCOMPARE(pontos.ContaDoUsuario(1), 0);
    QCOMPARE(pontos.Extensao().dias, 1);
}

// The station's way: the day's first punch inserts the row, each later one updates its slot.
void TstRepositorios::marcacoesDoDia() {
    TABELAS_ATUAIS(t);
    const RepositorioPontos pontos(*t.conexao);
    DiaPonto dia = Dia(5, QDate(2024, 12, 31), UltimoSegundo - Hora(6, 5));
    pontos.InsereDia(dia, MarcacaoDoDia::Extra2);
    const DiaPonto primeira = *pontos.LeDia(5, dia.Data);
    QCOMPARE(primeira.Marcacao(MarcacaoDoDia::Extra2), UltimoSegundo);
    QVERIFY(!primeira.Marcacao(MarcacaoDoDia::Entrada1));
    dia.TotalDia = UltimoSegundo;
    dia.Adiantado = true;
    pontos.AtualizaMarcacao(dia, MarcacaoDoDia::Entrada1);
    const DiaPonto segunda = *pontos.LeDia(5, dia.Data);
    QCOMPARE(segunda.Marcacao(MarcacaoDoDia::Entrada1), dia.Marcacao(MarcacaoDoDia::Entrada1));
    QCOMPARE(segunda.Marcacao(MarcacaoDoDia::Extra2), UltimoSegundo);
    QVERIFY(!segunda.Marcacao(MarcacaoDoDia::Saida1));
    QCOMPARE(segunda.TotalDia, UltimoSegundo);
    QVERIFY(segunda.Adiantado.value_or(false));
    QVERIFY(!pontos.LeDia(5, QDate(2025, 1, 1)));
}

QTEST_GUILESS_MAIN(TstRepositorios)
#include "tst_repositorios.moc"
