// The engine on both back ends: values bound to a statement and read back in the kinds of
// their columns, the readings of NULL, the rows a write reaches and the errors it raises.

#include "BaseTeste.h"
#include "store/Conexao.h"
#include "store/ErroBanco.h"
#include "store/Linha.h"

#include <QTest>

Q_DECLARE_METATYPE(Parametro)
Q_DECLARE_METATYPE(Parametros)

namespace {

const QString CriaPontos = QStringLiteral(
    "CREATE TABLE PONTOS (COD_USUARIO INTEGER, DATA DATE, DIA_SEMANA INTEGER, ENTRADA1 TIME, SAIDA1 TIME, "
    "ENTRADA2 TIME, SAIDA2 TIME, EXTRA1 TIME, EXTRA2 TIME, TOTAL_DIA TIME, CREDITO TIME, DEBITO TIME, "
    "ATRASADO BOOLEAN, ADIANTADO BOOLEAN)");

constexpr qint64 MsPorHora = 3600000;
qint64 HoraMs(int hora, int minuto, int segundo = 0) { return (hora * 3600 + minuto * 60 + segundo) * qint64{1000}; }


// The first column of every row, as text.
QStringList Coluna(TDatabase& banco, const QString& sql, const Parametros& valores = {}) {
    const auto resultado = banco.conexao().Consulta(sql, valores);
    QStringList textos;
    for (int l = 0; l < resultado->linhas; ++l) textos << TextoDoValor(*resultado, l, 0);
    return textos;
}

}  // namespace

class TstBanco : public QObject {
    Q_OBJECT

private slots:
    // A value goes in bound to its column, is found by the same value bound in a WHERE,
    // and comes back as the same value.
    void valoresGravadosELidos_data() {
        AdicionaColunaMotor();
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<Parametro>("valor");
        QTest::addColumn<QString>("texto");
        for (MotorTeste m : Motores()) {
            LinhaMotor(m, "7 de março de 2005") << "DATA" << ParamData(QDate(2005, 3, 7)) << "07/03/2005";
            LinhaMotor(m, "31 de dezembro de 2005") << "DATA" << ParamData(QDate(2005, 12, 31)) << "31/12/2005";
            LinhaMotor(m, "8:05") << "ENTRADA1" << ParamHora(HoraMs(8, 5)) << "08:05:00";
            LinhaMotor(m, "meio-dia") << "ENTRADA1" << ParamHora(12 * MsPorHora) << "12:00:00";
            LinhaMotor(m, "25 horas") << "ENTRADA1" << ParamHora(25 * MsPorHora) << "01:00:00";
            LinhaMotor(m, "milissegundos ficam de fora") << "ENTRADA1" << ParamHora(HoraMs(8, 5, 7) + 999) << "08:05:07";
            LinhaMotor(m, "verdadeiro") << "ATRASADO" << ParamLogico(true) << "True";
            LinhaMotor(m, "falso") << "ATRASADO" << ParamLogico(false) << "False";
            LinhaMotor(m, "12") << "COD_USUARIO" << ParamInteiro(12) << "12";
            LinhaMotor(m, "-1") << "COD_USUARIO" << ParamInteiro(-1) << "-1";
        }
    }
    void valoresGravadosELidos() {
        BASE_TESTE(base);
        QFETCH(QString, coluna);
        QFETCH(Parametro, valor);
        QFETCH(QString, texto);
        base.executa(CriaPontos);
        base.banco().conexao().Executa("INSERT INTO PONTOS (" + coluna + ") VALUES ($1)", {valor});
        QCOMPARE(Coluna(base.banco(), "SELECT " + coluna + " FROM PONTOS WHERE " + coluna + " = $1", {valor}), QStringList{texto});
    }

    void leituras_data() { AdicionaMotores(); }
    void leituras() {
        BASE_TESTE(base);
        base.executa(CriaPontos);
        base.executa("INSERT INTO PONTOS (COD_USUARIO,DATA,DIA_SEMANA,ENTRADA1,ATRASADO) VALUES ($1,$2,$3,$4,$5)",
                     {ParamInteiro(12), ParamData(QDate(2005, 3, 7)), ParamInteiro(2), ParamHora(HoraMs(8, 5)),
                      ParamLogico(true)});
        const auto resultado =
            base.banco().conexao().Consulta("SELECT COD_USUARIO, DATA, DIA_SEMANA, ENTRADA1, ATRASADO, EXTRA2, ADIANTADO, TOTAL_DIA "
                            "FROM PONTOS WHERE DATA = $1 AND COD_USUARIO = $2",
                            {ParamData(QDate(2005, 3, 7)), ParamInteiro(12)});
        QCOMPARE(resultado->linhas, 1);
        QStringList nomes;
        QList<TipoCampo> tipos;
        for (const ColunaResultado& coluna : resultado->colunas) {
            nomes << coluna.nome.toUpper();
            tipos << coluna.tipo;
        }
        QCOMPARE(nomes, (QStringList{"COD_USUARIO", "DATA", "DIA_SEMANA", "ENTRADA1", "ATRASADO", "EXTRA2", "ADIANTADO",
                                     "TOTAL_DIA"}));
        QCOMPARE(tipos, (QList<TipoCampo>{TipoCampo::Inteiro, TipoCampo::Data, TipoCampo::Inteiro, TipoCampo::Hora,
                                          TipoCampo::Logico, TipoCampo::Hora, TipoCampo::Logico, TipoCampo::Hora}));
        QCOMPARE(resultado->IndiceDe("entrada1"), 3);
        QCOMPARE(resultado->IndiceDe("NADA"), -1);

        const Linha linha(*resultado, 0);
        QCOMPARE(linha.Inteiro(0), qint64(12));
        QCOMPARE(linha.Data(1), QDate(2005, 3, 7));
        QCOMPARE(linha.Texto(2), QStringLiteral("2"));
        QCOMPARE(linha.Hora(3), std::optional<qint64>(HoraMs(8, 5)));
        QCOMPARE(linha.Logico(4), true);
        QCOMPARE(linha.Inteiro(4), qint64(1));
        // NULL readings: no time, false, 0, the empty text, an invalid date
        QVERIFY(linha.Nulo(5));
        QVERIFY(!linha.Hora(5));
        QCOMPARE(linha.Texto(5), QString());
        QCOMPARE(linha.Logico(6), false);
        QCOMPARE(linha.Inteiro(7), qint64(0));
        QVERIFY(!linha.DataHora(7).isValid());
    }

    void colunaCalculada_data() { AdicionaMotores(); }
    void colunaCalculada() {
        BASE_TESTE(base);
        base.executa(CriaPontos);
        for (int codigo : {4, 5}) base.executa("INSERT INTO PONTOS (COD_USUARIO) VALUES ($1)", {ParamInteiro(codigo)});
        const auto resultado = base.banco().conexao().Consulta("SELECT COUNT(*) AS N, SUM(COD_USUARIO) AS S FROM PONTOS");
        QCOMPARE(Linha(*resultado, 0).Inteiro(0), qint64(2));
        QCOMPARE(Linha(*resultado, 0).Inteiro(1), qint64(9));
    }

    // Dates compare as dates, also across the turn of the year.
    void intervaloNaViradaDoAno_data() {
        AdicionaColunaMotor();
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<Parametros>("valores");
        QTest::addColumn<QStringList>("datas");
        const auto data = [](int ano, int mes, int dia) { return ParamData(QDate(ano, mes, dia)); };
        for (MotorTeste m : Motores()) {
            LinhaMotor(m, "fim e começo") << "DATA >= $1 AND DATA <= $2" << Parametros{data(2004, 12, 31), data(2005, 1, 1)}
                                          << QStringList{"31/12/2004", "01/01/2005"};
            LinhaMotor(m, "dezembro") << "DATA >= $1 AND DATA <= $2" << Parametros{data(2004, 12, 1), data(2004, 12, 31)}
                                      << QStringList{"02/12/2004", "30/12/2004", "31/12/2004"};
            LinhaMotor(m, "janeiro") << "COD_USUARIO = $3 AND DATA >= $1 AND DATA <= $2"
                                     << Parametros{data(2005, 1, 1), data(2005, 1, 31), ParamInteiro(7)}
                                     << QStringList{"01/01/2005", "02/01/2005", "12/01/2005"};
            LinhaMotor(m, "desde o fim do ano") << "DATA >= $1" << Parametros{data(2004, 12, 30)}
                                                << QStringList{"30/12/2004", "31/12/2004", "01/01/2005",
                                                               "02/01/2005", "12/01/2005", "01/02/2005"};
            LinhaMotor(m, "dia") << "DATA = $1 AND ATRASADO = $2" << Parametros{data(2005, 1, 12), ParamLogico(true)}
                                 << QStringList{"12/01/2005"};
        }
    }
    void intervaloNaViradaDoAno() {
        BASE_TESTE(base);
        QFETCH(QString, filtro);
        QFETCH(Parametros, valores);
        QFETCH(QStringList, datas);
        base.executa(CriaPontos);
        for (const QDate& data : {QDate(2004, 12, 2), QDate(2005, 1, 12), QDate(2004, 12, 31), QDate(2005, 1, 1),
                                  QDate(2005, 1, 2), QDate(2004, 12, 30), QDate(2005, 2, 1)})
            base.executa("INSERT INTO PONTOS (COD_USUARIO,DATA,ATRASADO) VALUES ($1,$2,$3)",
                         {ParamInteiro(7), ParamData(data), ParamLogico(true)});
        QCOMPARE(Coluna(base.banco(), "SELECT DATA FROM PONTOS WHERE " + filtro + " ORDER BY DATA", valores), datas);
    }

    // A write answers the rows it reached; a NULL goes in bound like any value.
    void escritaContaLinhas_data() { AdicionaMotores(); }
    void escritaContaLinhas() {
        BASE_TESTE(base);
        base.executa(CriaPontos);
        const Parametros dia{ParamData(QDate(2004, 3, 15)), ParamInteiro(12)};
        QCOMPARE(base.banco().conexao().Consulta("SELECT * FROM PONTOS WHERE DATA = $1 AND COD_USUARIO = $2", dia)->linhas, 0);
        QCOMPARE(base.banco().conexao().Executa("INSERT INTO PONTOS (DATA,COD_USUARIO,ENTRADA1,SAIDA1) VALUES ($1,$2,$3,$4)",
                                {dia[0], dia[1], ParamHora(HoraMs(8, 3, 12)), ParamHora(HoraMs(9, 0))}),
                 1);
        QCOMPARE(base.banco().conexao().Executa("UPDATE PONTOS SET SAIDA1 = $3, DEBITO = $4, ATRASADO = $5 WHERE DATA = $1 AND "
                                "COD_USUARIO = $2",
                                {dia[0], dia[1], ParamNulo(TipoCampo::Hora), ParamHora(HoraMs(4, 2, 7)), ParamLogico(true)}),
                 1);
        QCOMPARE(base.banco().conexao().Executa("UPDATE PONTOS SET ATRASADO = $1 WHERE COD_USUARIO = $2", {ParamLogico(false), ParamInteiro(13)}),
                 0);
        const auto resultado = base.banco().conexao().Consulta("SELECT ENTRADA1, SAIDA1, DEBITO, ATRASADO FROM PONTOS");
        QCOMPARE(resultado->linhas, 1);
        const Linha linha(*resultado, 0);
        QCOMPARE(linha.Hora(0), std::optional<qint64>(HoraMs(8, 3, 12)));
        QVERIFY(linha.Nulo(1));
        QCOMPARE(linha.Hora(2), std::optional<qint64>(HoraMs(4, 2, 7)));
        QCOMPARE(linha.Logico(3), true);
    }

    void consultaComBancoFechadoConecta_data() { AdicionaMotores(); }
    void consultaComBancoFechadoConecta() {
        BASE_TESTE(base);
        base.executa("CREATE TABLE FERIADOS (DATA DATE)");
        QVERIFY(!base.banco().Connected());
        QCOMPARE(base.banco().conexao().Consulta("SELECT * FROM FERIADOS")->linhas, 0);
        QVERIFY(base.banco().Connected());
        QCOMPARE(base.banco().Pasta(), base.pasta());
        QCOMPARE(base.banco().Motor(), base.motor() == MotorTeste::SQLite ? TipoMotor::SQLite : TipoMotor::PostgreSQL);
    }

    void erros_data() { AdicionaMotores(); }
    void erros() {
        BASE_TESTE(base);
        QVERIFY_THROWS_EXCEPTION(ErroBanco, base.banco().conexao().Consulta("SELECT * FROM FERIADOS"));
        try {
            base.banco().conexao().Consulta("SELECT * FROM NAOEXISTE");
            QFAIL("tabela inexistente aceita");
        } catch (const ErroBanco& e) {
            QVERIFY2(MensagemDe(e).contains("naoexiste", Qt::CaseInsensitive), e.what());
        }
        QVERIFY_THROWS_EXCEPTION(ErroBanco, base.banco().conexao().Executa("UPDATE NAOEXISTE SET A = 1"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, base.banco().conexao().Executa("SELEKT 1"));
    }

    void semPastaOuSemBase() {
        TDatabase semPasta;
        try {
            semPasta.conexao();
            QFAIL("banco sem pasta aberto");
        } catch (const ErroBanco& e) {
            QCOMPARE(MensagemDe(e), QStringLiteral("O alias \"VESK\" da base de dados não existe."));
        }
        QVERIFY(!semPasta.Connected());

        QTemporaryDir vazia;
        TDatabase banco(vazia.path());
        try {
            banco.Open();
            QFAIL("pasta sem base aceita");
        } catch (const ErroBanco& e) {
            QVERIFY2(MensagemDe(e).contains(vazia.path()), e.what());
        }
        banco.DefinePasta(vazia.path() + "/nao-existe");
        QVERIFY_THROWS_EXCEPTION(ErroBanco, banco.Open());
        QVERIFY(!banco.Connected());
    }
};

QTEST_GUILESS_MAIN(TstBanco)
#include "tst_banco.moc"
