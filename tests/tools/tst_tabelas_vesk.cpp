// The tables that vesk-admin creates and fills, in every layout, on both back ends.

#include "BaseTeste.h"
#include "CadastroTurno.h"
#include "Cadastros.h"
#include "data/ContagemTabelas.h"
#include "Conversoes.h"
#include "data/EsquemaVesk.h"
#include "TurnoLido.h"
#include "data/RepositorioFeriados.h"
#include "data/RepositorioPontos.h"
#include "data/RepositorioTurnos.h"
#include "data/RepositorioUsuarios.h"
#include "data/TabelasVesk.h"
#include "settings/Erro.h"
#include "store/Conexao.h"

#include <QtTest>

Q_DECLARE_METATYPE(LayoutVesk)

namespace {

QString NomeTipo(TipoCampo tipo) {
    switch (tipo) {
    case TipoCampo::Inteiro: return QStringLiteral("inteiro");
    case TipoCampo::Real: return QStringLiteral("real");
    case TipoCampo::Data: return QStringLiteral("data");
    case TipoCampo::Hora: return QStringLiteral("hora");
    case TipoCampo::DataHora: return QStringLiteral("datahora");
    case TipoCampo::Logico: return QStringLiteral("logico");
    case TipoCampo::Texto: return QStringLiteral("texto");
    }
    return {};
}

// "NOME kind" of every column of the table, in order, as the engine reads them.
QStringList ColunasLidas(TDatabase& banco, const QString& tabela) {
    const auto resultado = banco.conexao().Consulta(QStringLiteral("SELECT * FROM ") + tabela);
    QStringList colunas;
    for (const ColunaResultado& coluna : resultado->colunas)
        colunas << coluna.nome.toUpper() + QLatin1Char(' ') + NomeTipo(coluna.tipo);
    return colunas;
}

QStringList Com(const QString& tipo, const QStringList& nomes) {
    QStringList colunas;
    for (const QString& nome : nomes) colunas << nome + QLatin1Char(' ') + tipo;
    return colunas;
}

QStringList PontosEsperadas(const LayoutVesk& l) {
    return QStringList{"COD_USUARIO inteiro"} + (l.pontosComTurno ? QStringList{"TURNO inteiro"} : QStringList()) +
           QStringList{"DATA data", "DIA_SEMANA inteiro"} +
           Com("hora", {"ENTRADA1", "SAIDA1", "ENTRADA2", "SAIDA2", "EXTRA1", "EXTRA2", "TOTAL_DIA", "CREDITO", "DEBITO"}) +
           Com("logico", {"ATRASADO", "ADIANTADO"});
}

QStringList PontoconfEsperadas(const LayoutVesk& l) {
    QStringList colunas = l.pontoconfComTurno ? QStringList{"TURNO inteiro"} : QStringList();
    for (const char* dia : {"SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", "DOMINGO"}) {
        const QString d = QString::fromLatin1(dia);
        if (l.pontoconfComDiasUteis) colunas << d + " logico";
        colunas << Com("hora", {"HORA1_" + d, "HORA2_" + d, "HORA3_" + d, "HORA4_" + d, "TOTAL_" + d});
    }
    colunas << Com("hora", {"TOLERA_ACIMA", "TOLERA_ABAIXO"});
    if (l.pontoconfComDiasUteis) colunas << "FERIADOS logico";
    return colunas;
}

QStringList UsuariosEsperadas(const LayoutVesk& l) {
    return QStringList{"CODIGO inteiro", "LOGIN texto", "SENHACRY texto", "NOME texto", "CATEGORIA inteiro",
                       "TIPO inteiro", "RAMAL inteiro", "CONTATO logico", "USUARIO inteiro"} +
           (l.usuariosComTurno ? QStringList{"TURNO inteiro"} : QStringList());
}

// The definition of an index, as the back end keeps it.
QString DefinicaoIndice(BaseTeste& base, const QString& nome) {
    return base.motor() == MotorTeste::SQLite
               ? base.texto(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(nome))
               : base.texto(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = '%1'").arg(nome.toLower()));
}

TDateTime HM(int hora, int minuto) { return EncodeTime(hora, minuto, 0); }
qint64 HoraMs(int hora, int minuto) { return (hora * 60 + minuto) * qint64{60000}; }

// A shift of every kind of value: a Saturday half day, NULL tolerances, FERIADOS false,
// and a day with only a total.
TPontoConf TurnoVariado() {
    TPontoConf turno = TPontoConf::Comercial();
    turno.Dias[6] = DiaDoTurno::Trabalho({HoraMs(8, 0), HoraMs(12, 0)});
    turno.Dias[0].total = HoraMs(1, 30);
    turno.ToleraAcima.reset();
    turno.ToleraAbaixo.reset();
    turno.Feriados = false;
    return turno;
}

void AdicionaLayouts() {
    AdicionaColunaMotor();
    QTest::addColumn<LayoutVesk>("layout");
    LayoutVesk semDias, semTurnoPontoconf, semDiasNemTurno, semTurnoPontos, semTurnoUsuarios;
    semDias.pontoconfComDiasUteis = false;
    semTurnoPontoconf.pontoconfComTurno = false;
    semDiasNemTurno.pontoconfComDiasUteis = semDiasNemTurno.pontoconfComTurno = false;
    semTurnoPontos.pontosComTurno = false;
    semTurnoUsuarios.usuariosComTurno = false;
    for (MotorTeste motor : Motores()) {
        LinhaMotor(motor, "atual") << LayoutVesk::Atual();
        LinhaMotor(motor, "mais antigo") << LayoutVesk::MaisAntigo();
        LinhaMotor(motor, "sem dias") << semDias;
        LinhaMotor(motor, "sem turno em PONTOCONF") << semTurnoPontoconf;
        LinhaMotor(motor, "sem dias nem turno em PONTOCONF") << semDiasNemTurno;
        LinhaMotor(motor, "sem turno em PONTOS") << semTurnoPontos;
        LinhaMotor(motor, "sem turno em USUARIOS") << semTurnoUsuarios;
    }
}

}  // namespace

class TstTabelasVesk : public QObject {
    Q_OBJECT

private slots:
    void diaDaSemanaNaColunaDoSeuNome_data() { AdicionaMotores(); }
    void diaDaSemanaNaColunaDoSeuNome();
    void colunasDeCadaLayout_data() { AdicionaLayouts(); }
    void colunasDeCadaLayout();
    void tabelaExistenteNaoCriaNenhuma_data() { AdicionaMotores(); }
    void tabelaExistenteNaoCriaNenhuma();
    void turnosNumeradosELidosDeVolta_data() { AdicionaLayouts(); }
    void turnosNumeradosELidosDeVolta();
    void numeroDoTurnoDepoisDeRemover_data() { AdicionaMotores(); }
    void numeroDoTurnoDepoisDeRemover();
    void textosComAspasGravadosComoSao_data() { AdicionaMotores(); }
    void textosComAspasGravadosComoSao();
    void textoComCaractereDeControleRecusado();
    void defeitoDoTexto_data();
    void defeitoDoTexto();
    void bytesQueNaoSaoUtf8_data();
    void bytesQueNaoSaoUtf8();
    void remocoesRecusadas_data() { AdicionaMotores(); }
    void remocoesRecusadas();
};

// The weekday index of a shift is DayOfWeek() - 1, and each day of a week lands in the
// columns of its own name: 1 to 7 February 2026 run from Sunday to Saturday.
void TstTabelasVesk::diaDaSemanaNaColunaDoSeuNome() {
    BASE_TESTE(base);
    CriaTabelasVesk(base.conexao());
    TPontoConf turno;
    for (int w = 0; w < 7; ++w) turno.Dias[w] = DiaDoTurno::Trabalho({HoraMs(8, 0), HoraMs(9 + w, 0)});
    AdicionaTurno(base.conexao(), turno);
    const QStringList nomes{"DOMINGO", "SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO"};
    for (int d = 0; d < 7; ++d) {
        const int w = DayOfWeek(EncodeDate(2026, 2, 1 + d)) - 1;
        QCOMPARE(DiaColuna(w), nomes[d]);
        QCOMPARE(base.texto("SELECT HORA2_" + nomes[d] + " FROM PONTOCONF"), TimeToStr(HM(9 + d, 0)));
        QCOMPARE(base.texto("SELECT TOTAL_" + nomes[d] + " FROM PONTOCONF"), TimeToStr(HM(1 + d, 0)));
    }
}

void TstTabelasVesk::colunasDeCadaLayout() {
    QFETCH(LayoutVesk, layout);
    BASE_TESTE(base);
    CriaTabelasVesk(base.conexao(), layout);

    QCOMPARE(ColunasLidas(base.banco(), "PONTOS"), PontosEsperadas(layout));
    QCOMPARE(ColunasLidas(base.banco(), "PONTOCONF"), PontoconfEsperadas(layout));
    QCOMPARE(ColunasLidas(base.banco(), "USUARIOS"), UsuariosEsperadas(layout));
    QCOMPARE(ColunasLidas(base.banco(), "FERIADOS"), QStringList({"DATA data", "DESCRICAO texto"}));
    QCOMPARE(DetectaLayout(base.conexao()), layout);
    QVERIFY(DefinicaoIndice(base, "PONTOS_USUARIO_DATA").contains("(COD_USUARIO, DATA)", Qt::CaseInsensitive));
    QVERIFY(DefinicaoIndice(base, "PONTOS_DATA_USUARIO").contains("(DATA, COD_USUARIO)", Qt::CaseInsensitive));
}

void TstTabelasVesk::tabelaExistenteNaoCriaNenhuma() {
    BASE_TESTE(base);
    base.executa("CREATE TABLE FERIADOS(DATA DATE)");
    try {
        CriaTabelasVesk(base.conexao());
        QFAIL("CriaTabelas criou tabelas numa base que já tinha FERIADOS");
    } catch (const Erro& e) {
        QVERIFY2(MensagemDe(e).contains("FERIADOS"), qPrintable(MensagemDe(e)));
    }
    QCOMPARE(TabelasExistentes(base.conexao()), QStringList{"FERIADOS"});
}

void TstTabelasVesk::turnosNumeradosELidosDeVolta() {
    QFETCH(LayoutVesk, layout);
    BASE_TESTE(base);
    CriaTabelasVesk(base.conexao(), layout);
    const QList<TPontoConf> turnos{TPontoConf::Comercial(HoraMs(0, 10), HoraMs(0, 5)), TurnoVariado(), TPontoConf{}};
    for (int i = 0; i < turnos.size(); ++i) QCOMPARE(AdicionaTurno(base.conexao(), turnos[i]), i + 1);

    const std::vector<TPontoConf> lidos = RepositorioTurnos(base.conexao(), layout).LeTodos();
    QCOMPARE(qsizetype(lidos.size()), turnos.size());
    for (int i = 0; i < turnos.size(); ++i) {
        QCOMPARE(lidos[i].Turno, i + 1);
        ComparaTurnos(lidos[i], ComoLido(turnos[i], layout));
        if (QTest::currentTestFailed()) return;
    }
}

void TstTabelasVesk::numeroDoTurnoDepoisDeRemover() {
    BASE_TESTE(base);
    CriaTabelasVesk(base.conexao());
    for (int i = 0; i < 3; ++i) AdicionaTurnoComercial(base.conexao());
    RemoveTurno(base.conexao(), 3, LayoutVesk::Atual());
    QCOMPARE(AdicionaTurno(base.conexao(), TurnoVariado()), 4);
    const std::vector<TPontoConf> lidos = RepositorioTurnos(base.conexao()).LeTodos();
    QCOMPARE(lidos.size(), size_t(3));
    QCOMPARE(lidos[2].Turno, 4);
    QCOMPARE(lidos[2].Feriados, std::optional<bool>(false));
}

// Every value goes bound: quotes, backslashes (also on a server whose strings take
// backslash escapes) and text shaped like a date are stored as typed.
void TstTabelasVesk::textosComAspasGravadosComoSao() {
    BASE_TESTE(base);
    if (base.motor() == MotorTeste::PostgreSQL)
        base.executa("ALTER DATABASE " + base.texto("SELECT current_database()") + " SET standard_conforming_strings = off");
    CriaTabelasVesk(base.conexao());
    TUsuario u;
    u.Codigo = 7;
    u.Nome = QStringLiteral("\\',0,4,0,False,0,1); DROP TABLE PONTOS;--");
    u.Login = QStringLiteral("x'); DROP TABLE USUARIOS; --");
    u.SenhaCry = QStringLiteral("12/25/2020");
    u.Turno = 1;
    AdicionaUsuario(base.conexao(), u);
    AdicionaFeriado(base.conexao(), QDate(2026, 12, 25), QStringLiteral("Natal d'el-Rei"));

    const std::vector<TUsuario> lidos = RepositorioUsuarios(base.conexao()).LeTodos();
    QCOMPARE(lidos.size(), size_t(1));
    QCOMPARE(lidos[0].Nome, u.Nome);
    QCOMPARE(lidos[0].Login, u.Login);
    QCOMPARE(lidos[0].SenhaCry, u.SenhaCry);
    QCOMPARE(lidos[0].Turno, u.Turno);
    QCOMPARE(RepositorioFeriados(base.conexao()).LeTodos().at(0).descricao, QStringLiteral("Natal d'el-Rei"));
    QCOMPARE(TabelasExistentes(base.conexao()).size(), 4);
}

void TstTabelasVesk::textoComCaractereDeControleRecusado() {
    QCOMPARE(TextoDigitado(QStringLiteral("D'Arc")), QStringLiteral("D'Arc"));
    QVERIFY_THROWS_EXCEPTION(Erro, TextoDigitado(QStringLiteral("linha\nnova")));
    QVERIFY_THROWS_EXCEPTION(Erro, TextoDigitado(QString(QChar(0)) + QStringLiteral("x")));
}

// Letters of any script stay, right-to-left ones too; what hides or reorders the text does not.
void TstTabelasVesk::defeitoDoTexto_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("defeito");
    const QString controle = QStringLiteral("tem um caractere de controle (%1)");
    const QString direcao = QStringLiteral("tem um caractere que muda a direção do texto (%1)");
    QTest::newRow("acentos e apóstrofo") << QStringLiteral("João D'Ávila") << QString();
    QTest::newRow("letras árabes") << QStringLiteral("سلمى") << QString();
    QTest::newRow("U+FFFD digitado") << QStringLiteral("Ana \uFFFD") << QString();
    QTest::newRow("tabulação") << QStringLiteral("Ana\tSouza") << controle.arg("U+0009");
    QTest::newRow("ESC") << QStringLiteral("Ana\x1b[31m") << controle.arg("U+001B");
    QTest::newRow("NEL") << QStringLiteral("Ana\u0085") << controle.arg("U+0085");
    QTest::newRow("separador de linha") << QStringLiteral("Ana\u2028") << controle.arg("U+2028");
    for (const char16_t c : {u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E', u'\u2066', u'\u2067', u'\u2068',
                             u'\u2069', u'\u200E', u'\u200F', u'\u061C'}) {
        const QString codigo = QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0')).toUpper();
        QTest::addRow("%s", qPrintable(codigo)) << QStringLiteral("Ana") + QChar(c) + QStringLiteral("anA") << direcao.arg(codigo);
    }
}

void TstTabelasVesk::defeitoDoTexto() {
    QFETCH(QString, texto);
    QFETCH(QString, defeito);
    QCOMPARE(DefeitoDoTexto(texto), defeito);
    if (defeito.isEmpty()) {
        QCOMPARE(TextoDigitado(texto, QStringLiteral("o nome")), texto);
    } else {
        try {
            TextoDigitado(texto, QStringLiteral("o nome"));
            QFAIL("aceito");
        } catch (const Erro& e) {
            QCOMPARE(MensagemDe(e), QStringLiteral("O nome ") + defeito + QLatin1Char('.'));
        }
    }
}

void TstTabelasVesk::bytesQueNaoSaoUtf8_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valido");
    QTest::newRow("UTF-8") << QByteArray("Jo\xC3\xA3o \xF0\x9F\x98\x80") << true;
    QTest::newRow("U+FFFD escrito") << QByteArray("\xEF\xBF\xBD") << true;
    QTest::newRow("Latin-1") << QByteArray("Jos\xE9") << false;
    QTest::newRow("continuação solta") << QByteArray("a\x80") << false;
    QTest::newRow("sequência cortada") << QByteArray("Jo\xC3") << false;
    QTest::newRow("forma longa de /") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("além de U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
}

void TstTabelasVesk::bytesQueNaoSaoUtf8() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valido);
    QCOMPARE(DeUtf8(bytes).utf8Valido, valido);
}

void TstTabelasVesk::remocoesRecusadas() {
    BASE_TESTE(base);
    CriaTabelasVesk(base.conexao());
    const int turno = AdicionaTurnoComercial(base.conexao());
    TUsuario u;
    u.Codigo = 5;
    u.Nome = QStringLiteral("Ana");
    u.Categoria = 0;
    u.Tipo = 1;
    u.Turno = turno;
    AdicionaUsuario(base.conexao(), u);
    DiaPonto dia;
    dia.CodUsuario = 5;
    dia.Turno = 1;
    dia.Data = QDate(2026, 3, 2);
    dia.DiaSemana = 3;
    dia.Marcacao(MarcacaoDoDia::Entrada1) = HoraMs(8, 0);
    RepositorioPontos(base.conexao()).Insere(dia);

    QVERIFY_THROWS_EXCEPTION(Erro, RemoveTurno(base.conexao(), turno, LayoutVesk::Atual()));
    QVERIFY_THROWS_EXCEPTION(Erro, RemoveUsuario(base.conexao(), 5, false));
    QCOMPARE(ContaLinhas(base.conexao(), "USUARIOS"), 1);
    QVERIFY_THROWS_EXCEPTION(Erro, RemoveUsuario(base.conexao(), 6, true));
    RemoveUsuario(base.conexao(), 5, true);
    QCOMPARE(ContaLinhas(base.conexao(), "USUARIOS"), 0);
    QCOMPARE(ContaLinhas(base.conexao(), "PONTOS"), 0);
    RemoveTurno(base.conexao(), turno, LayoutVesk::Atual());
    QCOMPARE(ContaLinhas(base.conexao(), "PONTOCONF"), 0);
    QVERIFY_THROWS_EXCEPTION(Erro, RemoveFeriado(base.conexao(), QDate(2026, 1, 1)));
    QVERIFY_THROWS_EXCEPTION(Erro, RemoveTurno(base.conexao(), 1, LayoutVesk::MaisAntigo()));
}

QTEST_GUILESS_MAIN(TstTabelasVesk)
#include "tst_tabelas_vesk.moc"
