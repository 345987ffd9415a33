// Dates and times as TDateTime and their Brazilian text forms.

#include "settings/Erro.h"
#include "RelogioTeste.h"

#include <QTest>

#include <cmath>
#include <limits>

// The clock is set to 15/06/2025, which supplies the year for the dates typed without one.
class TstFormatos : public QObject {
    Q_OBJECT

    RelogioTeste relogio{EncodeDate(2025, 6, 15) + EncodeTime(10, 0, 0)};

private slots:

    void codificaEDecodifica_data() {
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("dia");
        QTest::addColumn<int>("hora");
        QTest::addColumn<int>("minuto");
        QTest::addColumn<int>("segundo");
        QTest::addColumn<int>("milissegundo");
        QTest::addColumn<double>("valor");
        // The value counts days from 30/12/1899, with the time as a fraction of a day.
        QTest::newRow("data base") << 1899 << 12 << 30 << 0 << 0 << 0 << 0 << 0.0;
        // Two days after the base date plus half a day: 2.5.
        QTest::newRow("meio-dia de 1900") << 1900 << 1 << 1 << 12 << 0 << 0 << 0 << 2.5;
        QTest::newRow("2024") << 2024 << 1 << 1 << 6 << 0 << 0 << 0 << 45292.25;
        // -1 means no exact value to compare; such rows check only that the parts come back
        // unchanged.
        QTest::newRow("29 de fevereiro") << 2024 << 2 << 29 << 12 << 34 << 56 << 789 << -1.0;
        QTest::newRow("último milissegundo") << 2023 << 12 << 31 << 23 << 59 << 59 << 999 << -1.0;
        // One day before the base plus a quarter day is about -0.75. Decoding must take the day
        // below it, -1, and count the time forward from there, not mirror it around zero.
        QTest::newRow("antes da data base") << 1899 << 12 << 29 << 6 << 0 << 0 << 1 << -1.0;
    }
    void codificaEDecodifica() {
        QFETCH(int, ano);
        QFETCH(int, mes);
        QFETCH(int, dia);
        QFETCH(int, hora);
        QFETCH(int, minuto);
        QFETCH(int, segundo);
        QFETCH(int, milissegundo);
        QFETCH(double, valor);
        const TDateTime momento = EncodeDate(ano, mes, dia) + EncodeTime(hora, minuto, segundo, milissegundo);
        if (valor >= 0) QCOMPARE(momento, valor);
        int a, me, d, h, mi, s, ms;
        // Date and time are decoded separately from one number and must round alike: in the
        // 23:59:59.999 row neither may slip into the next day.
        DecodeDate(momento, a, me, d);
        DecodeTime(momento, h, mi, s, ms);
        QCOMPARE(QList<int>({a, me, d, h, mi, s, ms}), QList<int>({ano, mes, dia, hora, minuto, segundo, milissegundo}));
    }

    void dataOuHoraInexistente_data() {
        QTest::addColumn<int>("a");
        // The three numbers are year, month and day when ehData is true, otherwise hour, minute
        // and second.
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<bool>("ehData");
        QTest::newRow("29/02 de ano comum") << 2023 << 2 << 29 << true;
        QTest::newRow("mês 13") << 2024 << 13 << 1 << true;
        QTest::newRow("dia 0") << 2024 << 1 << 0 << true;
        QTest::newRow("24 horas") << 24 << 0 << 0 << false;
        QTest::newRow("60 minutos") << 10 << 60 << 0 << false;
        QTest::newRow("segundos negativos") << 10 << 0 << -1 << false;
    }
    void dataOuHoraInexistente() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(bool, ehData);
        // The parts must be refused, not carried over: 29/02/2023 may not turn into 01/03/2023.
        QVERIFY_THROWS_EXCEPTION(Erro, ehData ? EncodeDate(a, b, c) : EncodeTime(a, b, c));
    }

    void diaDaSemana_data() {
        QTest::addColumn<TDateTime>("data");
        QTest::addColumn<int>("dia");
        // The week runs from 1, Sunday, to 7, Saturday.
        QTest::newRow("sábado, data base") << 0.0 << 7;
        QTest::newRow("domingo") << EncodeDate(2024, 1, 7) << 1;
        QTest::newRow("segunda") << EncodeDate(2024, 1, 1) << 2;
        // One millisecond before midnight is still the same day.
        QTest::newRow("quarta à noite") << EncodeDate(2025, 1, 1) + EncodeTime(23, 59, 59, 999) << 4;
    }
    void diaDaSemana() {
        QFETCH(TDateTime, data);
        QFETCH(int, dia);
        QCOMPARE(DayOfWeek(data), dia);
    }

    void textos() {
        // With 999 ms the texts must still show second 06: the milliseconds are dropped, not
        // rounded up.
        const TDateTime momento = EncodeDate(2024, 3, 5) + EncodeTime(8, 7, 6, 999);
        QCOMPARE(DateToStr(momento), "05/03/2024");
        QCOMPARE(TimeToStr(momento), "08:07:06");
        QCOMPARE(DateTimeToStr(momento), "05/03/2024 08:07:06");
        // A moment with no time part prints the date alone.
        QCOMPARE(DateTimeToStr(DateOf(momento)), "05/03/2024");
        QCOMPARE(TimeToStr(TimeOf(momento)), "08:07:06");
        QCOMPARE(DateOf(momento), EncodeDate(2024, 3, 5));
    }

    void leData_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("data");  // empty: not a date
        QTest::newRow("completa") << "05/03/2024" << "05/03/2024";
        QTest::newRow("sem zeros") << "5/3/2024" << "05/03/2024";
        QTest::newRow("espaços em volta") << " 5/3/2024 " << "05/03/2024";
        QTest::newRow("sem ano: ano do relógio") << "5/3" << "05/03/2025";
        // Years of two digits split between 74 and 75: 75 is read as 1975, 74 as 2074.
        QTest::newRow("ano 99 é 1999") << "1/1/99" << "01/01/1999";
        QTest::newRow("ano 30 é 2030") << "1/1/30" << "01/01/2030";
        QTest::newRow("ano 75 é 1975") << "1/1/75" << "01/01/1975";
        QTest::newRow("ano 74 é 2074") << "1/1/74" << "01/01/2074";
        QTest::newRow("31 de fevereiro") << "31/02/2024" << "";
        QTest::newRow("29/02 de ano comum") << "29/02/2023" << "";
        QTest::newRow("letras") << "abc" << "";
        QTest::newRow("vazio") << "" << "";
        // Signs are refused in every part, even a plus, though a general number reader would take
        // them.
        QTest::newRow("dia negativo") << "-5/3/2024" << "";
        QTest::newRow("ano negativo") << "5/3/-24" << "";
        QTest::newRow("mês com sinal") << "5/+3/2024" << "";
        QTest::newRow("traços") << "05-03-2024" << "";
        QTest::newRow("partes demais") << "1/2/3/4" << "";
        QTest::newRow("hora junto") << "05/03/2024 10:00" << "";
    }
    void leData() {
        QFETCH(QString, texto);
        QFETCH(QString, data);
        if (data.isEmpty()) {
            try {
                StrToDate(texto);
                QFAIL("aceitou uma data inválida");
            } catch (const Erro& e) {
                // The message quotes the text as it was typed.
                QCOMPARE(MensagemDe(e), "'" + texto + "' não é uma data válida");
            }
        } else {
            // Writing the date back also shows that the short forms gain their zeros and the full
            // year.
            QCOMPARE(DateToStr(StrToDate(texto)), data);
        }
    }

    void leHora_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("hora");  // empty: not a time
        QTest::newRow("completa") << "08:30:15" << "08:30:15";
        QTest::newRow("sem segundos") << "8:30" << "08:30:00";
        QTest::newRow("curta") << "8:5:3" << "08:05:03";
        QTest::newRow("24 horas") << "24:00" << "";
        QTest::newRow("60 minutos") << "12:60" << "";
        QTest::newRow("sinal") << "-1:00" << "";
        QTest::newRow("letras") << "a:b" << "";
        // Hour and minute are both required; only the seconds may be left out.
        QTest::newRow("só a hora") << "8" << "";
        QTest::newRow("dois-pontos no fim") << "8:30:" << "";
    }
    void leHora() {
        QFETCH(QString, texto);
        QFETCH(QString, hora);
        // A value no row expects, so that a refused text can be seen to leave the output
        // untouched.
        TDateTime valor = -1;
        QCOMPARE(TryStrToTime(texto, valor), !hora.isEmpty());
        if (hora.isEmpty()) {
            QCOMPARE(valor, -1.0);
            // StrToTime raises for the same texts that TryStrToTime refuses by returning false.
            QVERIFY_THROWS_EXCEPTION(Erro, StrToTime(texto));
        } else {
            QCOMPARE(TimeToStr(valor), hora);
        }
    }

    void formataDecimal_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("texto");
        // The width is a minimum: "3,14" takes four characters although two are asked.
        QTest::newRow("%2.2f") << 3.14159 << 2 << 2 << "3,14";
        // Not plain 2.675, which a double stores slightly below that number, so it would round to
        // 2,67.
        QTest::newRow("arredonda") << 2.675001 << 2 << 2 << "2,68";
        QTest::newRow("negativo") << -0.5 << 2 << 2 << "-0,50";
        // The comma counts in the width: three blanks and "7,5" make six.
        QTest::newRow("largura preenchida") << 7.5 << 1 << 6 << "   7,5";
        QTest::newRow("sem casas") << 1234.0 << 0 << 0 << "1234";
    }
    void formataDecimal() {
        QFETCH(double, valor);
        QFETCH(int, casas);
        QFETCH(int, largura);
        QFETCH(QString, texto);
        QCOMPARE(FormataDecimal(valor, casas, largura), texto);
    }

    // A whole number: blanks around it are ignored; anything else is the conversion error.
    void leInteiro_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("valor");  // -1: the error
        QTest::newRow("simples") << "15" << 15;
        // The blanks include a no-break space and a tab, not just the ordinary space.
        QTest::newRow("brancos em volta") << QStringLiteral("\u00a0 15\t") << 15;
        QTest::newRow("sinal") << "-3" << -3;
        QTest::newRow("letras") << "x1" << -1;
        QTest::newRow("vazio") << "" << -1;
        // One more than the largest int, 2147483647: it must be refused, not wrap to a negative
        // number.
        QTest::newRow("grande demais") << "2147483648" << -1;
    }
    void leInteiro() {
        QFETCH(QString, texto);
        QFETCH(int, valor);
        // Because -1 marks the error, a row cannot expect -1 as a value; the sign is tested with
        // -3.
        if (valor == -1) {
            try {
                StrToInt(texto);
                QFAIL("sem erro");
            } catch (const Erro& e) {
                QCOMPARE(MensagemDe(e), QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
            }
        } else {
            QCOMPARE(StrToInt(texto), valor);
        }
    }

    // Values no date can have (a corrupt reading, a division by zero) must not overflow.
    void valoresForaDoCalendario_data() {
        QTest::addColumn<double>("valor");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinito") << std::numeric_limits<double>::infinity();
        QTest::newRow("menos infinito") << -std::numeric_limits<double>::infinity();
        // Finite, so a test for NaN or infinity does not catch it, yet converting it to an integer
        // type is undefined in C++.
        QTest::newRow("enorme") << 1e300;
    }
    void valoresForaDoCalendario() {
        QFETCH(double, valor);
        int ano, mes, dia, h, m, s, ms;
        // No particular date is expected: the calls must return, and the year must stay within 1
        // to 10000.
        DecodeDate(valor, ano, mes, dia);
        DecodeTime(valor, h, m, s, ms);
        QVERIFY(ano >= 1 && ano <= 10000);
        QVERIFY(!DateToStr(valor).isEmpty());
        // The weekday must stay in its range even here, where a remainder of a negative or
        // overflowed day number could leave it.
        QVERIFY(DayOfWeek(valor) >= 1 && DayOfWeek(valor) <= 7);
    }
};

QTEST_GUILESS_MAIN(TstFormatos)
#include "tst_formatos.moc"
