// The treated day and the CLT's checks on plain values: journeys of entries and exits
// built from the marks as made plus the treatment, the tolerance of art. 58 §1 with Súmula
// 366, the reduced night hour of art. 73 with Súmula 60 II, the break of art. 71, the rest
// of art. 66 and the period's totals.

#include "attendance/ApuracaoJornada.h"
#include "attendance/JornadaNoAej.h"
#include "record/RegistrosAej.h"

#include <QtTest>

namespace {

// Saturday 5 December 2026, the first day of every fixture.
QDate Inicio() { return QDate(2026, 12, 5); }

QDateTime Momento(const QDate& data, const QTime& hora) { return QDateTime(data, hora, Qt::OffsetFromUTC, -3 * 3600); }

struct Fixture {
    QList<MarcacaoFeita> feitas;
    Tratamentos tratamentos;
};

// Marks written "08:00 12:00p 13:00p 17:05": a time earlier than the one before it is on the
// next day, "/" passes to the next day; "d" marks an original one disregarded, "i" one the
// treatment included, "p" the start and end of a pre-marked break.
Fixture Marcas(const QString& texto) {
    Fixture f;
    QDate dia = Inicio();
    QTime anterior(0, 0);
    QDateTime inicioIntervalo;
    qint64 nsr = 0;
    for (const QString& marca : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (marca == QLatin1String("/")) {
            dia = dia.addDays(1);
            anterior = QTime(0, 0);
            continue;
        }
        const QTime hora = QTime::fromString(marca.left(5), QStringLiteral("HH:mm"));
        if (hora < anterior) dia = dia.addDays(1);
        anterior = hora;
        const QDateTime momento = Momento(dia, hora);
        const QString sufixo = marca.mid(5);
        if (sufixo == QLatin1String("i")) {
            f.tratamentos.incluidas << MarcacaoIncluida{momento, QStringLiteral("Esqueceu de marcar")};
        } else if (sufixo == QLatin1String("p")) {
            if (inicioIntervalo.isValid()) f.tratamentos.intervalos << IntervaloPreAssinalado{inicioIntervalo, momento};
            inicioIntervalo = inicioIntervalo.isValid() ? QDateTime() : momento;
        } else {
            f.feitas << MarcacaoFeita{momento, ++nsr};
            if (sufixo == QLatin1String("d"))
                f.tratamentos.desconsideradas << Desconsideracao{nsr, QStringLiteral("Marcação em duplicidade")};
        }
    }
    return f;
}

// "08:00-12:00 13:00-17:00".
HorarioContratual Horario(const QString& texto) {
    HorarioContratual horario{QStringLiteral("H1"), {}};
    for (const QString& periodo : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        horario.periodos << qMakePair(QTime::fromString(periodo.left(5), QStringLiteral("HH:mm")),
                                      QTime::fromString(periodo.mid(6), QStringLiteral("HH:mm")));
    return horario;
}

// "E1O S1O D-O": type, pair (or "-") and source of each mark; journeys joined by " | ".
QString Classificacao(const QList<Jornada>& jornadas) {
    QStringList textos;
    for (const Jornada& j : jornadas) {
        QStringList marcas;
        for (const MarcacaoTratada& m : j.marcacoes)
            marcas << QLatin1Char(static_cast<char>(m.tipo)) + (m.sequencia ? QString::number(m.sequencia) : QStringLiteral("-")) +
                          QLatin1Char(static_cast<char>(m.fonte));
        textos << marcas.join(QLatin1Char(' '));
    }
    return textos.join(QStringLiteral(" | "));
}

// The first day of the fixture, with the schedule when one is given.
DiaApurado PrimeiroDia(const QString& marcas, const QString& horario, const PoliticaJornada& politica = {}) {
    const Fixture f = Marcas(marcas);
    QMap<QDate, HorarioContratual> horarios;
    if (!horario.isEmpty()) horarios.insert(Inicio(), Horario(horario));
    DiaApurado dia = ApuraPeriodo(Inicio(), Inicio(), f.feitas, f.tratamentos, horarios, politica).dias.first();
    dia.horario = nullptr;  // the map it pointed into is gone
    return dia;
}

}  // namespace

class TstJornadaRegras : public QObject {
    Q_OBJECT

private slots:
    void classificacao_data();
    void classificacao();
    void motivosEMomentosGuardados();

    void horarioContratual_data();
    void horarioContratual();

    void apuraDia_data();
    void apuraDia();
    void politicaDoEmpregador();

    void descansoEntreJornadas_data();
    void descansoEntreJornadas();

    void totaisDoPeriodo();
    void registrosDoAej();
};

void TstJornadaRegras::classificacao_data() {
    QTest::addColumn<QString>("marcas");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("semSaida");
    QTest::newRow("quatro marcações") << "08:00 12:00 13:00 17:00" << "E1O S1O E2O S2O" << false;
    QTest::newRow("desconsiderada fora da sequência") << "08:00 08:01d 12:00 13:00 17:00" << "E1O D-O S1O E2O S2O" << false;
    QTest::newRow("incluída entra na sequência") << "08:00 12:00 13:00i 17:00" << "E1O S1O E2I S2O" << false;
    QTest::newRow("intervalo pré-assinalado") << "08:00 12:00p 13:00p 17:00" << "E1O S1P E2P S2O" << false;
    QTest::newRow("cinco marcações: entrada sem saída") << "08:00 12:00 13:00 17:00 18:00" << "E1O S1O E2O S2O E3O" << true;
    QTest::newRow("atravessa a meia-noite numa jornada") << "22:00 02:00 03:00 06:00" << "E1O S1O E2O S2O" << false;
    QTest::newRow("turno dividido de 4 h é uma jornada") << "10:00 14:00 18:00 22:00" << "E1O S1O E2O S2O" << false;
    QTest::newRow("mais de 6 h depois da saída começa outra") << "08:00 12:00 18:30 22:00" << "E1O S1O | E1O S1O" << false;
    QTest::newRow("12 h sem intervalo é um período") << "19:00 07:00" << "E1O S1O" << false;
    QTest::newRow("saída esquecida") << "08:00 / 08:00 12:00" << "E1O | E1O S1O" << true;
    QTest::newRow("desconsiderada vai à jornada mais perto") << "08:00 17:00 19:00d / 08:00 17:00" << "E1O S1O D-O | E1O S1O" << false;
    QTest::newRow("desconsiderada não une jornadas") << "08:00 12:00 15:30d 19:00 22:00" << "E1O S1O D-O | E1O S1O" << false;
}

void TstJornadaRegras::classificacao() {
    QFETCH(QString, marcas);
    QFETCH(QString, esperado);
    QFETCH(bool, semSaida);
    const Fixture f = Marcas(marcas);
    const QList<Jornada> jornadas = MontaJornadas(f.feitas, f.tratamentos, {});
    QCOMPARE(Classificacao(jornadas), esperado);
    QCOMPARE(jornadas.first().semSaida, semSaida);
}

void TstJornadaRegras::motivosEMomentosGuardados() {
    Fixture f = Marcas(QStringLiteral("22:00 22:01d 02:00 03:00i 06:00"));
    f.feitas.first().momento = f.feitas.first().momento.addSecs(42);  // seconds are not part of a mark
    const QList<Jornada> jornadas = MontaJornadas(f.feitas, f.tratamentos, {});
    QCOMPARE(jornadas.size(), 1);
    const Jornada& j = jornadas.first();
    QCOMPARE(j.Data(), Inicio());
    QCOMPARE(j.Inicio(), Momento(Inicio(), QTime(22, 0)));
    QCOMPARE(j.Fim(), Momento(Inicio().addDays(1), QTime(6, 0)));
    QCOMPARE(j.marcacoes[1].nsr, qint64{2});
    QCOMPARE(j.marcacoes[1].motivo, QStringLiteral("Marcação em duplicidade"));
    QCOMPARE(j.marcacoes[3].nsr, qint64{0});
    QCOMPARE(j.marcacoes[3].motivo, QStringLiteral("Esqueceu de marcar"));
    QCOMPARE(j.Trabalho().size(), 2);
    QCOMPARE(j.Intervalos().first().Minutos(), 60);
}

void TstJornadaRegras::horarioContratual_data() {
    QTest::addColumn<QString>("horario");
    QTest::addColumn<int>("duracao");
    QTest::addColumn<QString>("fim");  // "+1 06:00": the next day
    QTest::newRow("comercial") << "08:00-12:00 13:00-17:00" << 480 << "17:00";
    QTest::newRow("sem intervalo, períodos colados") << "08:00-12:00 12:00-16:00" << 480 << "16:00";
    QTest::newRow("noturno") << "22:00-02:00 03:00-06:00" << 420 << "+1 06:00";
    QTest::newRow("intervalo depois da meia-noite") << "18:00-23:00 00:00-03:00" << 480 << "+1 03:00";
}

void TstJornadaRegras::horarioContratual() {
    QFETCH(QString, horario);
    QFETCH(int, duracao);
    QFETCH(QString, fim);
    const HorarioContratual h = Horario(horario);
    QCOMPARE(h.Duracao(), duracao);
    const auto [comeco, termino] = h.Extremos(Inicio(), Momento(Inicio(), QTime(0, 0)));
    QCOMPARE(comeco, Momento(Inicio(), h.periodos.first().first));
    const bool seguinte = fim.startsWith(QLatin1Char('+'));
    QCOMPARE(termino, Momento(Inicio().addDays(seguinte ? 1 : 0), QTime::fromString(fim.right(5), QStringLiteral("HH:mm"))));
}

void TstJornadaRegras::apuraDia_data() {
    QTest::addColumn<QString>("marcas");
    QTest::addColumn<QString>("horario");
    QTest::addColumn<int>("trabalhado");
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("falta");
    QTest::addColumn<int>("diurno");
    QTest::addColumn<int>("noturno");
    QTest::addColumn<int>("prorrogacao");
    QTest::addColumn<qint64>("contadoSetimos");
    QTest::addColumn<int>("suprimido");
    QTest::addColumn<bool>("semSaida");

    const QString comercial = QStringLiteral("08:00-12:00 13:00-17:00");
    const QString noturno = QStringLiteral("22:00-02:00 03:00-06:00");
    // art. 58 §1 and Súmula 366
    QTest::newRow("5 + 5 min ignorados") << "07:55 12:00 13:00 17:05" << comercial << 490 << 0 << 0 << 490 << 0 << 0 << 0LL << 0 << false;
    QTest::newRow("10 min numa marca: tudo conta") << "07:55 12:00 13:00 17:10" << comercial << 495 << 15 << 0 << 495 << 0 << 0 << 0LL << 0 << false;
    QTest::newRow("6 + 5 min: tudo conta") << "07:54 12:00 13:00 17:05" << comercial << 491 << 11 << 0 << 491 << 0 << 0 << 0LL << 0 << false;
    QTest::newRow("atraso de 3 min não é falta") << "08:03 12:00 13:00 17:00" << comercial << 477 << 0 << 0 << 477 << 0 << 0 << 0LL << 0 << false;
    QTest::newRow("atraso de 6 min é falta") << "08:06 12:00 13:00 17:00" << comercial << 474 << 0 << 6 << 474 << 0 << 0 << 0LL << 0 << false;
    QTest::newRow("saída 5 min antes e entrada 5 depois") << "08:05 12:00 13:00 16:55" << comercial << 470 << 0 << 0 << 470 << 0 << 0 << 0LL << 0 << false;
    QTest::newRow("intervalo longo não tem tolerância") << "08:00 12:00 13:20 17:00" << comercial << 460 << 0 << 20 << 460 << 0 << 0 << 0LL << 0 << false;
    QTest::newRow("sem horário, tudo é extra") << "08:00 12:00" << "" << 240 << 240 << 0 << 240 << 0 << 0 << 0LL << 0 << false;
    QTest::newRow("dia de trabalho sem marcas") << "" << comercial << 0 << 0 << 480 << 0 << 0 << 0 << 0LL << 0 << false;
    // art. 73: 105 clock minutes at night count as 120
    QTest::newRow("20:15 às 23:45") << "20:15 23:45" << "" << 210 << 210 << 0 << 105 << 105 << 0 << 840LL << 0 << false;
    QTest::newRow("atravessa a meia-noite, Súmula 60") << "22:00 02:00 03:00 06:00" << noturno << 420 << 0 << 0 << 0 << 360 << 60 << 3360LL << 0 << false;
    QTest::newRow("começa às 23h e passa das 5h") << "23:00 03:00 04:00 07:00" << "" << 420 << 420 << 0 << 0 << 300 << 120 << 3360LL << 0 << false;
    QTest::newRow("começa às 3h: manhã não é prorrogação") << "03:00 07:00 08:00 12:00" << "" << 480 << 480 << 0 << 360 << 120 << 0 << 960LL << 0 << false;
    QTest::newRow("termina às 22h30") << "13:30 17:00 18:00 22:30" << "" << 480 << 480 << 0 << 450 << 30 << 0 << 240LL << 0 << false;
    // art. 71
    QTest::newRow("6h10 sem intervalo") << "08:00 14:10" << "" << 370 << 370 << 0 << 370 << 0 << 0 << 0LL << 60 << false;
    QTest::newRow("6 h exatas pedem 15 min") << "08:00 14:00" << "" << 360 << 360 << 0 << 360 << 0 << 0 << 0LL << 15 << false;
    QTest::newRow("4 h exatas não pedem intervalo") << "08:00 12:00" << "" << 240 << 240 << 0 << 240 << 0 << 0 << 0LL << 0 << false;
    QTest::newRow("intervalo de 40 min") << "08:00 12:00 12:40 17:00" << "" << 500 << 500 << 0 << 500 << 0 << 0 << 0LL << 20 << false;
    QTest::newRow("intervalo repartido não soma") << "08:00 10:00 10:30 12:30 13:00 17:00" << "" << 480 << 480 << 0 << 480 << 0 << 0 << 0LL << 30 << false;
    QTest::newRow("pré-assinalado conta como intervalo") << "08:00 12:00p 13:00p 17:00" << comercial << 480 << 0 << 0 << 480 << 0 << 0 << 0LL << 0 << false;
    // the treatment
    QTest::newRow("cinco marcações") << "08:00 12:00 13:00 17:00 18:00" << comercial << 480 << 0 << 0 << 480 << 0 << 0 << 0LL << 0 << true;
    QTest::newRow("desconsiderada não conta") << "07:30d 08:00 12:00 13:00 17:00" << comercial << 480 << 0 << 0 << 480 << 0 << 0 << 0LL << 0 << false;
    QTest::newRow("incluída fecha o dia") << "08:00 12:00 13:00 17:00i" << comercial << 480 << 0 << 0 << 480 << 0 << 0 << 0LL << 0 << false;
}

void TstJornadaRegras::apuraDia() {
    QFETCH(QString, marcas);
    QFETCH(QString, horario);
    const DiaApurado dia = PrimeiroDia(marcas, horario);
    QTEST(dia.saldo.trabalhado, "trabalhado");
    QTEST(dia.saldo.extra, "extra");
    QTEST(dia.saldo.falta, "falta");
    QTEST(dia.noturno.diurno, "diurno");
    QTEST(dia.noturno.noturno, "noturno");
    QTEST(dia.noturno.prorrogacao, "prorrogacao");
    QTEST(dia.noturno.contadoSetimos, "contadoSetimos");
    QTEST(dia.intervaloSuprimido, "suprimido");
    QTEST(dia.semSaida, "semSaida");
}

void TstJornadaRegras::politicaDoEmpregador() {
    const QString noite = QStringLiteral("23:00 03:00 04:00 07:00");
    PoliticaJornada semReducao;
    semReducao.horaReduzidaNaProrrogacao = false;
    QCOMPARE(PrimeiroDia(noite, {}).noturno.Contado(), 480);
    // 300 night minutes as 342 6/7, the 120 of the extension as they are: 462 6/7.
    QCOMPARE(PrimeiroDia(noite, {}, semReducao).noturno.contadoSetimos, qint64{3240});
    QCOMPARE(PrimeiroDia(noite, {}, semReducao).noturno.Contado(), 463);

    const QString intervaloDe3h = QStringLiteral("08:00 11:00 14:00 19:00");
    QCOMPARE(PrimeiroDia(intervaloDe3h, {}).intervaloExcedente, 60);
    PoliticaJornada acordo;
    acordo.permiteIntervaloMaior = true;
    QCOMPARE(PrimeiroDia(intervaloDe3h, {}, acordo).intervaloExcedente, 0);

    PoliticaJornada semTolerancia;
    semTolerancia.toleranciaPorMarcacao = semTolerancia.toleranciaDiaria = 0;
    QCOMPARE(PrimeiroDia(QStringLiteral("07:58 12:00 13:00 17:00"), QStringLiteral("08:00-12:00 13:00-17:00"), semTolerancia).saldo.extra, 2);
}

void TstJornadaRegras::descansoEntreJornadas_data() {
    QTest::addColumn<QString>("marcas");
    QTest::addColumn<bool>("repousoNoDomingo");
    QTest::addColumn<int>("faltante");
    QTest::newRow("11 h cumpridas") << "08:00 12:00 13:00 17:00 04:00 08:00" << false << 0;
    QTest::newRow("9 h de descanso") << "08:00 12:00 13:00 17:00 02:00 06:00" << false << 120;
    QTest::newRow("depois da noite, 10 h") << "22:00 02:00 03:00 06:00 16:00 20:00" << false << 60;
    QTest::newRow("33 h no repouso semanal") << "08:00 17:00 / / 02:00 06:00" << true << 120;
    QTest::newRow("35 h no repouso semanal") << "08:00 17:00 / / 04:00 08:00" << true << 0;
    QTest::newRow("33 h sem repouso entre") << "08:00 17:00 / / 02:00 06:00" << false << 0;
}

void TstJornadaRegras::descansoEntreJornadas() {
    QFETCH(QString, marcas);
    QFETCH(bool, repousoNoDomingo);
    Fixture f = Marcas(marcas);
    if (repousoNoDomingo)
        f.tratamentos.ausencias << AusenciaTratada{Inicio().addDays(1), TipoAusencia::DescansoSemanal, 0, QStringLiteral("DSR")};
    const ApuracaoPeriodo a = ApuraPeriodo(Inicio(), Inicio().addDays(3), f.feitas, f.tratamentos, {}, {});
    QTEST(a.totais.descansoFaltante, "faltante");
    QCOMPARE(a.dias.first().descansoFaltante, 0);
}

void TstJornadaRegras::totaisDoPeriodo() {
    // Monday 7 to Saturday 12 December, after a Saturday's journey and Sunday's rest.
    const QDate segunda = Inicio().addDays(2);
    Fixture f = Marcas(QStringLiteral("08:00 17:00 / / 07:55 12:00 13:00 17:10 / / 08:00 12:00 13:00 15:00"));
    const auto ausencia = [&](int dia, TipoAusencia tipo, int minutos) {
        f.tratamentos.ausencias << AusenciaTratada{segunda.addDays(dia), tipo, minutos, QStringLiteral("Acordo")};
    };
    ausencia(-1, TipoAusencia::DescansoSemanal, 0);
    ausencia(0, TipoAusencia::CreditoBancoHoras, 15);
    ausencia(1, TipoAusencia::FaltaInjustificada, 0);
    ausencia(2, TipoAusencia::CompensacaoBancoHoras, 120);
    ausencia(3, TipoAusencia::FolgaFeriado, 0);
    QMap<QDate, HorarioContratual> horarios;
    for (int dia = 0; dia < 5; ++dia) horarios.insert(segunda.addDays(dia), Horario(QStringLiteral("08:00-12:00 13:00-17:00")));

    const ApuracaoPeriodo a = ApuraPeriodo(segunda, segunda.addDays(5), f.feitas, f.tratamentos, horarios, {});
    QCOMPARE(a.dias.size(), 6);
    QCOMPARE(a.dias[0].saldo.extra, 15);
    QCOMPARE(a.dias[0].ausencias.size(), 1);
    QCOMPARE(a.dias[1].saldo.falta, 480);  // the unjustified absence
    QCOMPARE(a.dias[2].saldo.falta, 0);    // 360 worked, 120 from the bank
    QCOMPARE(a.dias[3].saldo.falta, 0);    // the holiday compensation
    QCOMPARE(a.dias[4].saldo.falta, 480);  // no marks and nothing said
    QVERIFY(!a.dias[5].horario);
    QCOMPARE(a.totais.trabalhado, 495 + 360);
    QCOMPARE(a.totais.extra, 15);
    QCOMPARE(a.totais.falta, 960);
    QCOMPARE(a.totais.faltas, 1);
    QCOMPARE(a.totais.bancoCredito, 15);
    QCOMPARE(a.totais.bancoCompensacao, 120);
    QCOMPARE(a.totais.noturno.diurno, 855);
    QCOMPARE(a.totais.descansoFaltante, 0);  // 38 h 55 min across Sunday's rest
}

void TstJornadaRegras::registrosDoAej() {
    Fixture f = Marcas(QStringLiteral("07:55 07:56d 12:00p 13:00p 17:05i / 08:00 12:00"));
    f.tratamentos.ausencias << AusenciaTratada{Inicio(), TipoAusencia::CreditoBancoHoras, 10, QStringLiteral("Acordo")};
    QMap<QDate, HorarioContratual> horarios;
    horarios.insert(Inicio(), Horario(QStringLiteral("08:00-12:00 13:00-17:00")));
    QStringList linhas;
    for (const MarcacaoAej& m : MarcacoesAej(MontaJornadas(f.feitas, f.tratamentos, {}), 7, 2, horarios))
        linhas << QString::fromLatin1(Aej::Marcacao(m));
    for (const AusenciaAej& a : AusenciasAej(f.tratamentos.ausencias, 7)) linhas << QString::fromLatin1(Aej::Ausencia(a));
    const QStringList esperado{
        QStringLiteral("05|7|2026-12-05T07:55:00-0300|2|E|1|O|H1|"),
        QStringLiteral("05|7|2026-12-05T07:56:00-0300|2|D||O||Marcação em duplicidade"),
        QStringLiteral("05|7|2026-12-05T12:00:00-0300|2|S|1|P||"),
        QStringLiteral("05|7|2026-12-05T13:00:00-0300|2|E|2|P|H1|"),
        QStringLiteral("05|7|2026-12-05T17:05:00-0300|2|S|2|I||Esqueceu de marcar"),
        QStringLiteral("05|7|2026-12-06T08:00:00-0300|2|E|1|O||"),  // Sunday: no schedule
        QStringLiteral("05|7|2026-12-06T12:00:00-0300|2|S|1|O||"),
        QStringLiteral("07|7|3|2026-12-05|10|1"),
    };
    QCOMPARE(linhas, esperado);
}

QTEST_GUILESS_MAIN(TstJornadaRegras)
#include "tst_jornada_regras.moc"
