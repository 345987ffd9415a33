// The demo data set: national holidays with the Easter-dependent ones, users of every
// type, three shifts and two months of punches balanced as the station balances them.

#include "BaseTeste.h"
#include "Cadastros.h"
#include "DadosDemo.h"
#include "data/ContagemTabelas.h"
#include "data/EsquemaVesk.h"
#include "FeriadosNacionais.h"
#include "MensagensRoteiro.h"
#include "attendance/uPontos.h"
#include "data/RepositorioFeriados.h"
#include "data/RepositorioPontos.h"
#include "data/RepositorioUsuarios.h"
#include "settings/Erro.h"
#include "RelogioTeste.h"

#include <QtTest>

namespace {

QDate D(int dia, int mes, int ano) { return QDate(ano, mes, dia); }

QList<QDate> DatasDe(const std::vector<Feriado>& feriados) {
    QList<QDate> datas;
    for (const Feriado& f : feriados) datas << f.data;
    return datas;
}

std::vector<Feriado> FeriadosGravados(Conexao& conexao) { return RepositorioFeriados(conexao).LeTodos(); }

// Fixes the station's clock while it lives.
struct RelogioDoTeste : RelogioTeste {
    explicit RelogioDoTeste(const QDateTime& momento) : RelogioTeste(DeQDateTime(momento)) {}
};

std::vector<DiaPonto> LePontos(Conexao& conexao) { return RepositorioPontos(conexao).Le({}); }

QString TextoDaHora(const std::optional<qint64>& ms) { return ms ? TimeToStr(*ms) : QString(); }

// The day as the station leaves it after its punches were registered one by one in
// slot order.
TPonto RegistraNaEstacao(const Escala& escala, const DiaPonto& dia) {
    TPonto ponto;
    ponto.CodUsuario = dia.CodUsuario;
    ponto.Data = dia.Data;
    ponto.DiaSemana = static_cast<quint8>(dia.DiaSemana.value_or(0));
    ponto.Turno = dia.Turno.value_or(0);
    for (int s = 0; s < QuantidadeMarcacoes; ++s) {
        if (!dia.Marcacoes[s]) continue;
        ponto.Marcacao = static_cast<quint8>(s);
        ponto.Hora = *dia.Marcacoes[s];
        AnalisaDefasagem(escala, ponto);
    }
    return ponto;
}

}  // namespace

class TstDemo : public QObject {
    Q_OBJECT

private slots:
    void domingoDePascoa_data();
    void domingoDePascoa();
    void feriadosNacionais();
    void demonstracao_data() { AdicionaMotores(); }
    void demonstracao();
    void periodoQueCruzaOAno();
    void layoutMaisAntigo_data() { AdicionaMotores(); }
    void layoutMaisAntigo();
};

void TstDemo::domingoDePascoa_data() {
    QTest::addColumn<int>("ano");
    QTest::addColumn<QDate>("pascoa");
    QTest::newRow("2024") << 2024 << D(31, 3, 2024);
    QTest::newRow("2025") << 2025 << D(20, 4, 2025);
    QTest::newRow("2026") << 2026 << D(5, 4, 2026);
    QTest::newRow("2027") << 2027 << D(28, 3, 2027);
    QTest::newRow("2038, a mais tardia possível") << 2038 << D(25, 4, 2038);
    QTest::newRow("2285, a mais cedo possível") << 2285 << D(22, 3, 2285);
    QTest::newRow("1954") << 1954 << D(18, 4, 1954);
}

void TstDemo::domingoDePascoa() {
    QFETCH(int, ano);
    QFETCH(QDate, pascoa);
    QCOMPARE(DomingoDePascoa(ano), pascoa);
}

void TstDemo::feriadosNacionais() {
    QCOMPARE(DatasDe(FeriadosNacionais(2026)),
             QList<QDate>({D(1, 1, 2026), D(17, 2, 2026), D(3, 4, 2026), D(21, 4, 2026), D(1, 5, 2026), D(4, 6, 2026),
                           D(7, 9, 2026), D(12, 10, 2026), D(2, 11, 2026), D(15, 11, 2026), D(20, 11, 2026),
                           D(25, 12, 2026)}));
    QCOMPARE(FeriadosNacionais(2026).at(1).descricao, QStringLiteral("Carnaval"));
    QCOMPARE(FeriadosNacionais(2026).at(5).descricao, QStringLiteral("Corpus Christi"));
    QVERIFY(!DatasDe(FeriadosNacionais(2023)).contains(D(20, 11, 2023)));
}

void TstDemo::demonstracao() {
    BASE_TESTE(base);
    RelogioDoTeste relogio(QDateTime(D(15, 3, 2026), QTime(10, 0)));
    CriaTabelasVesk(base.conexao());
    const ResumoDemo resumo = PreencheDemo(base.banco());
    QCOMPARE(resumo.inicio, D(15, 1, 2026));
    QCOMPARE(resumo.fim, D(14, 3, 2026));

    const std::vector<TUsuario> usuarios = RepositorioUsuarios(base.conexao()).LeTodos();
    QCOMPARE(usuarios.size(), size_t(12));
    QSet<int> tipos;
    QHash<int, TUsuario> porCodigo;
    for (const TUsuario& u : usuarios) {
        tipos.insert(u.Tipo);
        porCodigo.insert(u.Codigo, u);
    }
    QCOMPARE(tipos, QSet<int>({0, 1, 2, 3, 4}));

    // The shifts as the station loads them (entry 0 is its built-in default).
    MensagensRoteiro mensagens;
    Escala escala;
    if (!base.banco().Connected()) base.banco().Open();
    CarregaTurnos(base.banco(), escala);
    QCOMPARE(ContaLinhas(base.conexao(), "PONTOCONF"), 3);
    QCOMPARE(escala.turnos.size(), size_t(4));
    QCOMPARE(std::count_if(escala.turnos.begin() + 1, escala.turnos.end(), [](const auto& t) { return t->DiaUtil(6); }), 1);

    QCOMPARE(DatasDe(FeriadosGravados(base.conexao())), DatasDe(FeriadosNacionais(2026)));
    QCOMPARE(resumo.feriados, 12);

    // One row per user and day, in the period, on working days of the user's own shift
    // that are not holidays, for the users of the station's types only.
    const std::vector<DiaPonto> linhas = LePontos(base.conexao());
    QCOMPARE(int(linhas.size()), resumo.pontos);
    QSet<QPair<int, QDate>> dias;
    QSet<int> comPontos;
    int atrasados = 0, adiantados = 0, extras = 0;
    for (const DiaPonto& l : linhas) {
        QVERIFY2(!dias.contains({l.CodUsuario, l.Data}), qPrintable(DateToStr(l.Data)));
        dias.insert({l.CodUsuario, l.Data});
        comPontos.insert(l.CodUsuario);
        QVERIFY(l.Data >= resumo.inicio && l.Data <= resumo.fim);
        QVERIFY(l.Data != D(17, 2, 2026));
        QCOMPARE(l.DiaSemana, std::optional<int>(DayOfWeek(l.Data)));
        const TUsuario u = porCodigo.value(l.CodUsuario);
        QCOMPARE(l.Turno, u.Turno);
        QVERIFY(u.Tipo == 1 || u.Tipo == 2 || u.Tipo == 4);
        QVERIFY(escala.turnos[*l.Turno]->DiaUtil(*l.DiaSemana - 1));
        atrasados += l.Atrasado.value_or(false);
        adiantados += l.Adiantado.value_or(false);
        extras += l.Marcacao(MarcacaoDoDia::Extra2).has_value();
    }
    QCOMPARE(comPontos.size(), 10);
    QVERIFY(linhas.size() > 10 * 30);
    QVERIFY(linhas.front().Data <= D(16, 1, 2026));
    QVERIFY(linhas.back().Data >= D(13, 3, 2026));

    // The totals, credits, debits and flags are those the station works out.
    for (const DiaPonto& l : linhas) {
        const TPonto ponto = RegistraNaEstacao(escala, l);
        const QString dia = QStringLiteral("%1 em %2").arg(l.CodUsuario).arg(DateToStr(l.Data));
        QVERIFY2(TimeToStr(ponto.TotalDia) == TextoDaHora(l.TotalDia), qPrintable(dia + ": total " + TextoDaHora(l.TotalDia)));
        QVERIFY2(TimeToStr(ponto.Credito) == TextoDaHora(l.Credito), qPrintable(dia + ": crédito " + TextoDaHora(l.Credito)));
        QVERIFY2(TimeToStr(ponto.Debito) == TextoDaHora(l.Debito), qPrintable(dia + ": débito " + TextoDaHora(l.Debito)));
        QVERIFY2(ponto.Atrasado == l.Atrasado.value_or(false) && ponto.Adiantado == l.Adiantado.value_or(false), qPrintable(dia));
    }
    QCOMPARE(mensagens.textos(), QStringList());

    QVERIFY_THROWS_EXCEPTION(Erro, PreencheDemo(base.banco()));
    QCOMPARE(ContaLinhas(base.conexao(), "USUARIOS"), 12);
}

// Early in January the punches start in November: the holidays of both years are there.
void TstDemo::periodoQueCruzaOAno() {
    BaseTeste base(MotorTeste::SQLite);
    RelogioDoTeste relogio(QDateTime(D(10, 1, 2027), QTime(7, 0)));
    CriaTabelasVesk(base.conexao());
    const ResumoDemo resumo = PreencheDemo(base.banco());
    QCOMPARE(resumo.inicio, D(10, 11, 2026));
    QCOMPARE(DatasDe(FeriadosGravados(base.conexao())), DatasDe(FeriadosNacionais(2026)) + DatasDe(FeriadosNacionais(2027)));
    for (const DiaPonto& l : LePontos(base.conexao())) QVERIFY(l.Data != D(25, 12, 2026) && l.Data != D(1, 1, 2027));
}

void TstDemo::layoutMaisAntigo() {
    BASE_TESTE(base);
    RelogioDoTeste relogio(QDateTime(D(15, 3, 2026), QTime(10, 0)));
    CriaTabelasVesk(base.conexao(), LayoutVesk::MaisAntigo());
    const ResumoDemo resumo = PreencheDemo(base.banco());
    QCOMPARE(ContaLinhas(base.conexao(), "USUARIOS"), 12);
    QCOMPARE(ContaLinhas(base.conexao(), "PONTOCONF"), 3);
    QCOMPARE(ContaLinhas(base.conexao(), "PONTOS"), resumo.pontos);
    QVERIFY(resumo.pontos > 9 * 30);
}

QTEST_GUILESS_MAIN(TstDemo)
#include "tst_demo.moc"
