// The engine on both back ends: the statements of the program, the literals its writers
// produce, the readings of each kind and the errors it raises.

#include "BaseTeste.h"
#include "store/ErroBanco.h"
#include "store/uPellarDB.h"

#include <QTest>

namespace {

const QString CriaPontos = QStringLiteral(
    "CREATE TABLE PONTOS (COD_USUARIO INTEGER, DATA DATE, DIA_SEMANA INTEGER, ENTRADA1 TIME, SAIDA1 TIME, "
    "ENTRADA2 TIME, SAIDA2 TIME, EXTRA1 TIME, EXTRA2 TIME, TOTAL_DIA TIME, CREDITO TIME, DEBITO TIME, "
    "ATRASADO BOOLEAN, ADIANTADO BOOLEAN)");

const QStringList Dias{"SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", "DOMINGO"};

// The current PONTOCONF layout, as the upgrade creates it.
QString CriaPontoconf() {
    QStringList colunas{"TURNO AUTOINC"};
    for (const QString& dia : Dias) {
        colunas << dia + " BOOLEAN";
        for (int h = 1; h <= 4; ++h) colunas << QStringLiteral("HORA%1_").arg(h) + dia + " TIME";
        colunas << "TOTAL_" + dia + " TIME";
    }
    colunas << "TOLERA_ACIMA TIME" << "TOLERA_ABAIXO TIME" << "FERIADOS BOOLEAN";
    return "CREATE TABLE PONTOCONF(" + colunas.join(',') + ",PRIMARY KEY(TURNO))";
}

// A query on banco, opened on sql.
std::unique_ptr<TXQuery> Abre(TDatabase& banco, const QString& sql) {
    auto consulta = std::make_unique<TXQuery>(banco);
    consulta->SQL << AjustaSQL(sql);
    consulta->Open();
    return consulta;
}

void Executa(TDatabase& banco, const QString& sql) {
    TXQuery consulta(banco);
    consulta.SQL << AjustaSQL(sql);
    consulta.ExecSQL();
}

QStringList Coluna(TDatabase& banco, const QString& sql, const QString& campo) {
    QStringList valores;
    for (auto consulta = Abre(banco, sql); !consulta->Eof(); consulta->Next())
        valores << consulta->FieldByName(campo).AsString();
    return valores;
}

}  // namespace

class TstBanco : public QObject {
    Q_OBJECT

private slots:
    // Each writer's literal goes in through a statement and comes back as the same value.
    void literaisGravadosELidos_data() {
        AdicionaColunaMotor();
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("texto");
        for (MotorTeste m : Motores()) {
            LinhaMotor(m, "7 de março de 2005") << "DATA" << SQLData(EncodeDate(2005, 3, 7)) << "07/03/2005";
            LinhaMotor(m, "31 de dezembro de 2005") << "DATA" << SQLData(EncodeDate(2005, 12, 31)) << "31/12/2005";
            LinhaMotor(m, "8:05") << "ENTRADA1" << SQLHora(EncodeTime(8, 5, 0)) << "08:05:00";
            LinhaMotor(m, "meio-dia") << "ENTRADA1" << SQLHora(0.5) << "12:00:00";
            LinhaMotor(m, "25 horas") << "ENTRADA1" << SQLHora(25.0 / 24) << "01:00:00";
            LinhaMotor(m, "8:00:00 de outro programa") << "ENTRADA1" << "'8:00:00'" << "08:00:00";
            LinhaMotor(m, "08:00 de outro programa") << "ENTRADA1" << "'08:00'" << "08:00:00";
            LinhaMotor(m, "verdadeiro") << "ATRASADO" << SQLLogico(true) << "True";
            LinhaMotor(m, "falso") << "ATRASADO" << SQLLogico(false) << "False";
            LinhaMotor(m, "TRUE do programa") << "ATRASADO" << "TRUE" << "True";
            LinhaMotor(m, "12") << "COD_USUARIO" << SQLInteiro(12) << "12";
            LinhaMotor(m, "-1") << "COD_USUARIO" << SQLInteiro(-1) << "-1";
        }
    }
    void literaisGravadosELidos() {
        BASE_TESTE(base);
        QFETCH(QString, coluna);
        QFETCH(QString, literal);
        QFETCH(QString, texto);
        base.executa(CriaPontos);
        Executa(base.banco(), "INSERT INTO PONTOS (" + coluna + ") VALUES (" + literal + ")");
        QCOMPARE(Coluna(base.banco(), "SELECT * FROM PONTOS WHERE " + coluna + " = " + literal, coluna), QStringList{texto});
    }

    void leituras_data() { AdicionaMotores(); }
    void leituras() {
        BASE_TESTE(base);
        base.executa(CriaPontos);
        base.executa("INSERT INTO PONTOS (COD_USUARIO,DATA,DIA_SEMANA,ENTRADA1,ATRASADO) "
                     "VALUES (12,'03/07/2005',2,'08:05:00',True)");
        auto q = Abre(base.banco(), "SELECT * FROM PONTOS WHERE DATA = '03/07/2005' AND COD_USUARIO = 12");
        QVERIFY(!q->IsEmpty());
        QCOMPARE(q->FieldByName("data").AsDateTime(), EncodeDate(2005, 3, 7));
        QCOMPARE(q->FieldByName("DATA").DataType(), TipoCampo::Data);
        QCOMPARE(q->FieldByName("ENTRADA1").AsDateTime(), EncodeTime(8, 5, 0));
        QCOMPARE(q->FieldByName("ENTRADA1").DataType(), TipoCampo::Hora);
        QCOMPARE(q->FieldByName("ATRASADO").AsInteger(), 1);
        QCOMPARE(q->FieldByName("ATRASADO").AsBoolean(), true);
        QCOMPARE(q->FieldByName("DIA_SEMANA").AsInteger(), 2);
        QCOMPARE(q->FieldByName("DIA_SEMANA").AsString(), QStringLiteral("2"));
        QCOMPARE(q->FieldByName("COD_USUARIO").FieldName(), QStringLiteral("COD_USUARIO"));
        // NULL readings: 0, false, 0, empty text
        QVERIFY(q->FieldByName("EXTRA2").IsNull());
        QCOMPARE(q->FieldByName("EXTRA2").AsDateTime(), 0.0);
        QCOMPARE(q->FieldByName("EXTRA2").AsString(), QString());
        QCOMPARE(q->FieldByName("ADIANTADO").AsBoolean(), false);
        QCOMPARE(q->FieldByName("ADIANTADO").AsString(), QString());
        QCOMPARE(q->FieldByName("TOTAL_DIA").AsInteger(), 0);
        try {
            q->FieldByName("NADA");
            QFAIL("campo inexistente aceito");
        } catch (const ErroBanco& e) {
            QCOMPARE(MensagemDe(e), QStringLiteral("Campo 'NADA' não encontrado."));
        }
        q->Next();
        QVERIFY(q->Eof());
        QCOMPARE(q->FieldByName("DIA_SEMANA").AsInteger(), 2);  // stays on the last row
        q->Close();
        QVERIFY(!q->Active());
        QVERIFY(q->Eof());
    }

    void colunaCalculada_data() { AdicionaMotores(); }
    void colunaCalculada() {
        BASE_TESTE(base);
        base.executa(CriaPontos);
        base.executa("INSERT INTO PONTOS (COD_USUARIO) VALUES (4)");
        base.executa("INSERT INTO PONTOS (COD_USUARIO) VALUES (5)");
        auto q = Abre(base.banco(), "SELECT COUNT(*) AS N, SUM(COD_USUARIO) AS S FROM PONTOS");
        QCOMPARE(q->FieldByName("N").AsInteger(), 2);
        QCOMPARE(q->FieldByName("S").AsInteger(), 9);
    }

    void intervaloNaViradaDoAno_data() {
        AdicionaColunaMotor();
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("datas");
        for (MotorTeste m : Motores()) {
            LinhaMotor(m, "fim e começo") << " DATA >= '12/31/2004' AND DATA <= '01/01/2005' ORDER BY DATA"
                                          << QStringList{"31/12/2004", "01/01/2005"};
            LinhaMotor(m, "dezembro") << " (1 = 1) AND  DATA >= '12/01/2004' AND  DATA <= '12/31/2004' ORDER BY DATA"
                                      << QStringList{"02/12/2004", "30/12/2004", "31/12/2004"};
            LinhaMotor(m, "janeiro") << " COD_USUARIO = 7 AND DATA >= '01/01/2005' AND DATA <= '01/31/2005' ORDER BY DATA"
                                     << QStringList{"01/01/2005", "02/01/2005", "12/01/2005"};
            LinhaMotor(m, "desde o fim do ano") << " DATA >= '12/30/2004' ORDER BY DATA"
                                                << QStringList{"30/12/2004", "31/12/2004", "01/01/2005",
                                                               "02/01/2005", "12/01/2005", "01/02/2005"};
            LinhaMotor(m, "dia") << " DATA = '01/12/2005' AND ATRASADO = TRUE ORDER BY DATA"
                                 << QStringList{"12/01/2005"};
        }
    }
    void intervaloNaViradaDoAno() {
        BASE_TESTE(base);
        QFETCH(QString, filtro);
        QFETCH(QStringList, datas);
        base.executa(CriaPontos);
        for (const char* data : {"12/02/2004", "01/12/2005", "12/31/2004", "01/01/2005", "02/01/2005",
                                 "12/30/2004", "01/02/2005"})
            base.executa(QStringLiteral("INSERT INTO PONTOS (COD_USUARIO,DATA,ATRASADO) VALUES (7,'%1',True)")
                             .arg(QLatin1String(data)));
        QCOMPARE(Coluna(base.banco(), "SELECT * FROM PONTOS WHERE " + filtro, "DATA"), datas);
    }

    // Every statement of the program, in the order an old database meets them: upgrade of
    // the layouts, the schedules, the users, a day of punches and the reports.
    void instrucoesDoPrograma_data() { AdicionaMotores(); }
    void instrucoesDoPrograma() {
        BASE_TESTE(base);
        base.executa(CriaPontos);
        base.executa("CREATE TABLE PONTOCONF (HORA1_SEGUNDA TIME, TOTAL_SEGUNDA TIME, TOTAL_SABADO TIME, "
                     "TOTAL_DOMINGO TIME, TOLERA_ACIMA TIME)");
        base.executa("INSERT INTO PONTOCONF VALUES ('08:00:00','08:00:00','00:00:00',NULL,'00:10:00')");
        base.executa("INSERT INTO PONTOCONF VALUES ('09:00:00','07:00:00',NULL,NULL,NULL)");
        base.executa("CREATE TABLE USUARIOS (CODIGO INTEGER, LOGIN VARCHAR(20), NOME VARCHAR(60), TIPO INTEGER, "
                     "CONTATO BOOLEAN)");
        base.executa("INSERT INTO USUARIOS VALUES (7,'ana','Ana',1,True)");
        base.executa("INSERT INTO USUARIOS VALUES (8,'bia','Bia',3,False)");
        base.executa("CREATE TABLE FERIADOS (DATA DATE)");
        base.executa("INSERT INTO FERIADOS VALUES ('12/25/2004')");
        base.executa("INSERT INTO PONTOS (COD_USUARIO,DATA) VALUES (7,'12/30/2004')");

        QCOMPARE(Coluna(base.banco(), "SELECT * FROM FERIADOS", "DATA"), QStringList{"25/12/2004"});

        // PONTOCONF gains the weekday flags
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Abre(base.banco(), "SELECT SEGUNDA FROM PONTOCONF"));
        Executa(base.banco(), "ALTER TABLE PONTOCONF ADD SEGUNDA BOOLEAN, ADD TERCA BOOLEAN,ADD QUARTA BOOLEAN, ADD QUINTA "
                "BOOLEAN, ADD SEXTA BOOLEAN,ADD SABADO BOOLEAN, ADD DOMINGO BOOLEAN, ADD FERIADOS BOOLEAN");
        {
            TXTable tabela(base.banco());
            tabela.TableName = "PONTOCONF";
            tabela.Open();
            QVERIFY(!tabela.IsEmpty());
            QCOMPARE(tabela.FieldByName("TOTAL_SEGUNDA").AsDateTime(), EncodeTime(8, 0, 0));
            QCOMPARE(tabela.FieldByName("TOTAL_DOMINGO").AsDateTime(), 0.0);
            tabela.Close();
        }
        Executa(base.banco(), "UPDATE PONTOCONF SET DOMINGO = False, SEGUNDA = True, TERCA = True, QUARTA = True, QUINTA = True, "
                "SEXTA = True, SABADO = False, FERIADOS = TRUE");
        QCOMPARE(Coluna(base.banco(), "SELECT SEGUNDA FROM PONTOCONF", "SEGUNDA"), (QStringList{"True", "True"}));

        // PONTOS gains the shift
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Abre(base.banco(), "SELECT TURNO FROM PONTOS"));
        Executa(base.banco(), "ALTER TABLE PONTOS ADD TURNO SMALLINT");
        Executa(base.banco(), "UPDATE PONTOS SET TURNO = 1");
        QCOMPARE(Coluna(base.banco(), "SELECT TURNO FROM PONTOS", "TURNO"), QStringList{"1"});

        // PONTOCONF rebuilt with TURNO as its key, the first row carried over
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Abre(base.banco(), "SELECT TURNO FROM PONTOCONF"));
        auto antigos = Abre(base.banco(), "SELECT * FROM PONTOCONF");
        Executa(base.banco(), "DROP TABLE PONTOCONF");
        Executa(base.banco(), CriaPontoconf());
        QCOMPARE(antigos->FieldByName("HORA1_SEGUNDA").AsString(), QStringLiteral("08:00:00"));
        QCOMPARE(antigos->FieldByName("FERIADOS").AsString(), QStringLiteral("True"));
        Executa(base.banco(), "INSERT INTO PONTOCONF(SEGUNDA, HORA1_SEGUNDA, TOTAL_SEGUNDA, SABADO, TOTAL_SABADO, DOMINGO, "
                "TOTAL_DOMINGO, TOLERA_ACIMA, TOLERA_ABAIXO, FERIADOS) VALUES (TRUE,'08:00:00','08:00:00',FALSE,"
                "'00:00:00',False,NULL,'00:10:00',NULL,True)");
        Executa(base.banco(), "INSERT INTO PONTOCONF(SEGUNDA) VALUES (FALSE)");
        auto turnos = Abre(base.banco(), "SELECT * FROM PONTOCONF");
        QCOMPARE(turnos->FieldCount(), 46);
        QCOMPARE(turnos->Fields(0).FieldName(), QStringLiteral("TURNO"));
        QCOMPARE(turnos->FieldByName("TURNO").AsInteger(), 1);
        QCOMPARE(turnos->FieldByName("TOLERA_ACIMA").AsDateTime(), 10.0 / 1440);
        QVERIFY(turnos->FieldByName("TOLERA_ABAIXO").IsNull());
        QVERIFY(turnos->FieldByName("TOTAL_DOMINGO").IsNull());
        QCOMPARE(turnos->FieldByName("DOMINGO").AsBoolean(), false);
        QVERIFY(turnos->FieldByName("TERCA").IsNull());
        turnos->Next();
        QCOMPARE(turnos->FieldByName("TURNO").AsInteger(), 2);

        // USUARIOS gains the shift
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Abre(base.banco(), "SELECT TURNO FROM USUARIOS"));
        Executa(base.banco(), "ALTER TABLE USUARIOS ADD TURNO SMALLINT");
        Executa(base.banco(), "UPDATE USUARIOS SET TURNO = 1 WHERE TIPO IN(1,2,4)");
        auto usuarios = Abre(base.banco(), "SELECT * FROM USUARIOS ORDER BY CODIGO");
        QCOMPARE(usuarios->FieldByName("NOME").AsString(), QStringLiteral("Ana"));
        QCOMPARE(usuarios->FieldByName("CONTATO").AsBoolean(), true);
        QCOMPARE(usuarios->FieldByName("TURNO").AsInteger(), 1);
        usuarios->Next();
        QCOMPARE(usuarios->FieldByName("TURNO").AsInteger(), 0);
        QCOMPARE(usuarios->FieldByName("TURNO").AsString(), QString());

        // a day of punches
        const QString dia = " WHERE DATA = '03/15/2004' AND COD_USUARIO = 12";
        QVERIFY(Abre(base.banco(), "SELECT * FROM PONTOS" + dia)->IsEmpty());
        Executa(base.banco(), "INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,DIA_SEMANA,ENTRADA1,TOTAL_DIA,CREDITO,DEBITO,ATRASADO,"
                "ADIANTADO) VALUES (12,1,'03/15/2004',2,'08:03:12','00:00:00','00:00:00','00:00:00',True,False)");
        TXQuery atualiza(base.banco());
        atualiza.SQL << AjustaSQL("UPDATE PONTOS SET SAIDA1 = '12:01:05',TOTAL_DIA = '03:57:53',CREDITO = "
                                  "'00:00:00',DEBITO = '04:02:07',ATRASADO = True,ADIANTADO = False" + dia);
        atualiza.ExecSQL();
        QCOMPARE(atualiza.RowsAffected(), 1);
        auto ponto = Abre(base.banco(), "SELECT * FROM PONTOS" + dia);
        QCOMPARE(ponto->RecordCount(), 1);
        QCOMPARE(ponto->FieldByName("ENTRADA1").AsString(), QStringLiteral("08:03:12"));
        QCOMPARE(ponto->FieldByName("SAIDA1").AsString(), QStringLiteral("12:01:05"));
        QCOMPARE(ponto->FieldByName("DEBITO").AsDateTime(), EncodeTime(4, 2, 7));
        QVERIFY(ponto->FieldByName("ENTRADA2").IsNull());

        // period queries of the totals and of the report
        const QString filtro = " COD_USUARIO = 12 AND ATRASADO = TRUE AND DATA >= '03/01/2004' AND DATA <= "
                               "'03/31/2004' ORDER BY DATA";
        auto totais = Abre(base.banco(), "SELECT TURNO,DATA,CREDITO,DEBITO,COD_USUARIO,TOTAL_DIA,ATRASADO,ADIANTADO FROM PONTOS "
                           "WHERE " + filtro);
        QCOMPARE(totais->RecordCount(), 1);
        QCOMPARE(totais->FieldByName("TOTAL_DIA").AsString(), QStringLiteral("03:57:53"));
        TQuery relatorio;
        relatorio.Database = &base.banco();
        relatorio.SQL << "SELECT * FROM PONTOS WHERE " + filtro;
        relatorio.Open();
        QCOMPARE(relatorio.RecordCount(), 1);
    }

    void autoincNumeraDeUm_data() { AdicionaMotores(); }
    void autoincNumeraDeUm() {
        BASE_TESTE(base);
        Executa(base.banco(), "CREATE TABLE X(N AUTOINC,V SMALLINT,PRIMARY KEY(N))");
        for (int v = 0; v < 3; ++v) Executa(base.banco(), QStringLiteral("INSERT INTO X(V) VALUES (%1)").arg(v));
        Executa(base.banco(), "DELETE FROM X WHERE N = 3");
        Executa(base.banco(), "INSERT INTO X(V) VALUES (9)");
        QCOMPARE(Coluna(base.banco(), "SELECT N FROM X ORDER BY N", "N"), (QStringList{"1", "2", "4"}));
    }

    void alterDeVariasColunasInteiroOuNada_data() { AdicionaMotores(); }
    void alterDeVariasColunasInteiroOuNada() {
        BASE_TESTE(base);
        base.executa("CREATE TABLE T (A INTEGER, C TIME)");
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Executa(base.banco(), "ALTER TABLE T ADD B BOOLEAN, ADD C TIME"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Abre(base.banco(), "SELECT B FROM T"));
        Executa(base.banco(), "ALTER TABLE T ADD B BOOLEAN, ADD D TIME");
        QCOMPARE(Abre(base.banco(), "SELECT A, B, C, D FROM T")->FieldCount(), 4);
    }

    void consultaComBancoFechadoConecta_data() { AdicionaMotores(); }
    void consultaComBancoFechadoConecta() {
        BASE_TESTE(base);
        base.executa("CREATE TABLE FERIADOS (DATA DATE)");
        QVERIFY(!base.banco().Connected());
        QVERIFY(Abre(base.banco(), "SELECT * FROM FERIADOS")->IsEmpty());
        QVERIFY(base.banco().Connected());
        QCOMPARE(base.banco().Pasta(), base.pasta());
        QCOMPARE(base.banco().Motor(), base.motor() == MotorTeste::SQLite ? TipoMotor::SQLite : TipoMotor::PostgreSQL);
    }

    void erros_data() { AdicionaMotores(); }
    void erros() {
        BASE_TESTE(base);
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Abre(base.banco(), "SELECT * FROM FERIADOS"));
        try {
            Abre(base.banco(), "SELECT * FROM NAOEXISTE");
        } catch (const ErroBanco& e) {
            QVERIFY2(MensagemDe(e).contains("naoexiste", Qt::CaseInsensitive), e.what());
        }
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Executa(base.banco(), "UPDATE NAOEXISTE SET A = 1"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Executa(base.banco(), "SELEKT 1"));
        TXTable tabela(base.banco());
        tabela.TableName = "PONTOS; DROP TABLE X";
        QVERIFY_THROWS_EXCEPTION(ErroBanco, tabela.Open());
    }

    // A database with no folder named, a folder without a database, a folder that is not
    // there: none opens.
    void semPastaOuSemBase() {
        TDatabase semPasta;
        try {
            Abre(semPasta, "SELECT * FROM FERIADOS");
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
