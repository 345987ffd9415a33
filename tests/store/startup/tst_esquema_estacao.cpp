// The schema version of the station's own tables, on both back ends: a database of the
// releases before it opens and upgrades without losing a row, the journal (and its clock
// record) refuses a change with its text written right and any NSR but the next, and a journal gone missing
// is a broken record that only an administrator's new start, with its reason, ends.
// The journal's own chain starts after the upgrade.

#include "BaseAntiga.h"
#include "BaseTeste.h"
#include "EsquemaLido.h"
#include "FalhaDe.h"
#include "MensagensRoteiro.h"
#include "record/CadastroDoRegistro.h"
#include "record/RelogioForaDoLimite.h"
#include "record/RepositorioEmpregados.h"
#include "record/VerificacaoDiario.h"
#include "app/NucleoEstacao.h"
#include "attendance/uTurnos.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioFeriados.h"
#include "data/RepositorioTurnos.h"
#include "data/RepositorioUsuarios.h"
#include "settings/Erro.h"
#include "store/Conexao.h"
#include "store/Insercao.h"

#include <QtTest>

namespace {

QString Dados(const QString& arquivo) { return QStringLiteral(VOZER_DADOS_ESQUEMA "/") + arquivo; }

// Runs the statements of a file of dados/ (separated by blank lines) on the fixture.
void ExecutaArquivo(BaseTeste& base, const QString& nome) {
    QFile arquivo(Dados(nome));
    QVERIFY2(arquivo.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(arquivo.fileName()));
    for (const QString& comando : QString::fromUtf8(arquivo.readAll()).split(QStringLiteral("\n\n"), Qt::SkipEmptyParts))
        if (!comando.startsWith(QStringLiteral("--"))) base.executa(comando.trimmed());
}

qint64 HoraMs(int hora, int minuto = 0) { return (hora * 60 + minuto) * qint64{60000}; }

void Insere(Conexao& conexao, const QString& tabela, const QStringList& colunas, const Parametros& valores) {
    conexao.Executa(ComandoInsert(tabela, colunas), valores);
}

TUsuario UsuarioDaVersao1(int codigo, const QString& nome, int tipo, int turno) {
    TUsuario usuario;
    usuario.Codigo = codigo;
    usuario.Nome = nome;
    usuario.Categoria = 0;
    usuario.Tipo = tipo;
    usuario.Turno = turno;
    return usuario;
}

// The rows that release left (as in versao1.sqlite): the commercial shift and one that also
// works Saturday morning, two users, a holiday, the employer, an employee and the journal
// rows of their inclusion.
void InsereLinhasDaVersao1(Conexao& conexao) {
    const RepositorioTurnos turnos(conexao);
    turnos.Insere(TPontoConf::Comercial(HoraMs(0, 10), 0));
    TPontoConf comSabado = TPontoConf::Comercial();
    for (int w = 1; w <= 5; ++w) comSabado.Dias[w] = DiaDoTurno::Trabalho({HoraMs(8), HoraMs(12), HoraMs(13), HoraMs(17)});
    comSabado.Dias[6] = DiaDoTurno::Trabalho({HoraMs(8), HoraMs(12)});
    comSabado.Feriados = false;
    turnos.Insere(comSabado);

    const RepositorioUsuarios usuarios(conexao);
    usuarios.Insere(UsuarioDaVersao1(1, QStringLiteral("Ana Lima"), 1, 1));
    usuarios.Insere(UsuarioDaVersao1(2, QStringLiteral("José Araújo"), 3, 2));
    RepositorioFeriados(conexao).Insere({QDate(2026, 12, 25), QStringLiteral("Natal")});

    const QString empregador = QStringLiteral("Padaria São João Ltda");
    const QString cnpj = QStringLiteral("11222333000181");
    const QString cpf = QStringLiteral("52998224725");
    Insere(conexao, QStringLiteral("EMPREGADOR"),
           {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("DOCUMENTO"), QStringLiteral("NOME"),
            QStringLiteral("TIPO_DOCUMENTO_DESENVOLVEDOR")},
           {ParamInteiro(1), ParamTexto(cnpj), ParamTexto(empregador), ParamInteiro(1)});
    Insere(conexao, QStringLiteral("EMPREGADOS"),
           {QStringLiteral("COD_USUARIO"), QStringLiteral("CPF"), QStringLiteral("ADMISSAO"), QStringLiteral("CARGO")},
           {ParamInteiro(1), ParamTexto(cpf), ParamData(QDate(2020, 1, 6)), ParamTexto(QStringLiteral("Padeira"))});
    const QStringList diario{QStringLiteral("NSR"),    QStringLiteral("TIPO"),     QStringLiteral("OPERACAO"),
                             QStringLiteral("COD_USUARIO"), QStringLiteral("CPF"), QStringLiteral("NOME"),
                             QStringLiteral("DIA"),    QStringLiteral("GRAVACAO"), QStringLiteral("ESTACAO"),
                             QStringLiteral("OFFLINE"), QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("DOCUMENTO")};
    const Parametro dia = ParamTexto(QStringLiteral("2026-12-15"));
    const Parametro estacao = ParamTexto(QStringLiteral("vm"));
    Insere(conexao, QStringLiteral("DIARIO_PONTO"), diario,
           {ParamInteiro(1), ParamInteiro(2), ParamTexto(QStringLiteral("I")), ParamNulo(TipoCampo::Inteiro),
            ParamNulo(TipoCampo::Texto), ParamTexto(empregador), dia, ParamTexto(QStringLiteral("2026-12-15T21:15:31+0000")),
            estacao, ParamInteiro(0), ParamInteiro(1), ParamTexto(cnpj)});
    Insere(conexao, QStringLiteral("DIARIO_PONTO"), diario,
           {ParamInteiro(2), ParamInteiro(5), ParamTexto(QStringLiteral("I")), ParamInteiro(1), ParamTexto(cpf),
            ParamTexto(QStringLiteral("Ana Lima")), dia, ParamTexto(QStringLiteral("2026-12-15T21:15:32+0000")), estacao,
            ParamInteiro(0), ParamNulo(TipoCampo::Inteiro), ParamNulo(TipoCampo::Texto)});
}

// A database of the release before the schema version, as that release left it: the shared
// tables as the schema module declares them on the back end, that release's own tables
// (dados/versao1.sql), its rows, then the journal's guards of the back end.
void CriaBaseDaVersao1(BaseTeste& base) {
    CriaTabelasVesk(base.conexao());
    ExecutaArquivo(base, QStringLiteral("versao1.sql"));
    InsereLinhasDaVersao1(base.conexao());
    ExecutaArquivo(base, QStringLiteral("versao1_guardas_%1.sql").arg(NomeDoMotor(base.motor())));
}

// The file that the release before the schema version made with vesk-admin (a shift, two
// users, a holiday, the employer and an employee), in place of the fixture's empty one.
void CopiaArquivoDaVersao1(BaseTeste& base) {
    const QString destino = base.pasta() + QStringLiteral("/vesk.sqlite");
    QVERIFY(QFile::remove(destino));
    QVERIFY(QFile::copy(Dados(QStringLiteral("versao1.sqlite")), destino));
    QVERIFY(QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner));
}

// Every row of every table of the station, as texts.
QStringList LeTudo(TDatabase& banco) {
    QStringList linhas;
    for (const char* tabela : {"PONTOS", "PONTOCONF", "USUARIOS", "FERIADOS", "DIARIO_PONTO", "EMPREGADOR", "EMPREGADOS"}) {
        const auto resultado = banco.conexao().Consulta(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(tabela)));
        for (int l = 0; l < resultado->linhas; ++l) {
            QStringList valores{QLatin1String(tabela)};
            for (int c = 0; c < static_cast<int>(resultado->colunas.size()); ++c)
                valores << (resultado->Valor(l, c)->isValid() ? TextoDoValor(*resultado, l, c) : QStringLiteral("NULL"));
            linhas << valores.join(QLatin1Char('|'));
        }
    }
    return linhas;
}

// The engine's message for a statement on the journal that its guards refuse.
QString Recusa(TDatabase& banco, const QString& sql) {
    try {
        banco.conexao().Executa(sql);
    } catch (const Erro& e) {
        return MensagemDe(e);
    }
    return QStringLiteral("(aceito)");
}

// A row of the journal as a station appends it (an employer's, type 2).
void InsereNoDiario(Conexao& conexao, qint64 nsr) {
    conexao.Executa(QStringLiteral("INSERT INTO DIARIO_PONTO (NSR, TIPO, DIA, GRAVACAO) VALUES ($1, $2, $3, $4)"),
                    {ParamInteiro(nsr), ParamInteiro(2), ParamTexto(QStringLiteral("2026-12-15")),
                     ParamTexto(QStringLiteral("2026-12-15T08:00:00-0300"))});
}

const QStringList AlteracoesDoDiario{QStringLiteral("UPDATE DIARIO_PONTO SET NOME = 'outro'"),
                                     QStringLiteral("DELETE FROM DIARIO_PONTO")};

}  // namespace

class TstEsquemaEstacao : public QObject {
    Q_OBJECT

private slots:
    void versaoAnteriorAtualizadaSemPerderNada_data();
    void versaoAnteriorAtualizadaSemPerderNada();
    void diarioRecusaAlteracao_data();
    void diarioRecusaAlteracao();
    void diarioSoAceitaONsrSeguinte_data();
    void diarioSoAceitaONsrSeguinte();
    void diarioApagadoEhRegistroQuebrado_data() { AdicionaMotores(); }
    void diarioApagadoEhRegistroQuebrado();
};

void TstEsquemaEstacao::versaoAnteriorAtualizadaSemPerderNada_data() { AdicionaMotores(); }

// The station's tables without a version row are version 1 as they are; the start-up
// brings them to the current version, and every table reads as before.
void TstEsquemaEstacao::versaoAnteriorAtualizadaSemPerderNada() {
    BASE_TESTE(base);
    NucleoEstacao nucleo;
    nucleo.banco.DefinePasta(base.pasta());
    if (base.motor() == MotorTeste::SQLite) CopiaArquivoDaVersao1(base);
    else CriaBaseDaVersao1(base);
    if (QTest::currentTestFailed()) return;
    const QStringList antes = LeTudo(nucleo.banco);
    QCOMPARE(antes.size(), 9);
    QCOMPARE(VersaoDoEsquemaEstacao(nucleo.banco.conexao()), 0);
    QVERIFY(Recusa(nucleo.banco, AlteracoesDoDiario[0]) != TextoDiarioImutavel);  // the old, double-encoded text

    MensagensRoteiro mensagens;
    nucleo.IniciaPontos();
    nucleo.IniciaUsuarios();
    QVERIFY(mensagens.mostradas.isEmpty());
    QCOMPARE(VersaoDoEsquemaEstacao(nucleo.banco.conexao()), VersaoEsquemaEstacao);
    QCOMPARE(EsquemaLido(nucleo.banco.conexao()), EsquemaEsperado(base.motor(), LayoutVesk::Atual()));
    QStringList depois = antes;  // the journal's rows with the own chain's column, empty for them
    for (QString& linha : depois)
        if (linha.startsWith(QStringLiteral("DIARIO_PONTO|"))) linha += QStringLiteral("|NULL");
    QCOMPARE(LeTudo(nucleo.banco), depois);
    for (const QString& alteracao : AlteracoesDoDiario) QCOMPARE(Recusa(nucleo.banco, alteracao), TextoDiarioImutavel);

    const RepositorioEmpregados empregados(nucleo.banco.conexao());
    QCOMPARE(empregados.LeEmpregador()->nome, QStringLiteral("Padaria São João Ltda"));
    QCOMPARE(empregados.LeEmpregado(1)->cpf, QStringLiteral("52998224725"));
    QVERIFY(TurnoExistente(nucleo.escala, 1));
    for (int w = 0; w < 7; ++w) QCOMPARE(TurnoExistente(nucleo.escala, 2)->DiaUtil(w), w != 0);

    nucleo.banco.Close();  // a new connection finds the version and changes nothing
    GaranteEsquemaEstacao(nucleo.banco.conexao());
    QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM VESK_ESQUEMA")), QStringLiteral("1"));
    QCOMPARE(LeTudo(nucleo.banco), depois);

    // The journal's own chain starts at the first row appended after the upgrade: the rows
    // before it keep none, and are not counted against it.
    DefineEmpregado(nucleo.banco.conexao(), {1, QStringLiteral("11144477735"), {}, {}});
    DefineEmpregado(nucleo.banco.conexao(), {1, QStringLiteral("52998224725"), {}, {}});
    QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO WHERE HASH_DIARIO IS NULL")), QStringLiteral("2"));
    const ResultadoVerificacao verificacao = VerificaDiario(nucleo.banco.conexao());
    QVERIFY2(verificacao.quebra.isEmpty() && verificacao.cadeiaPropria.isEmpty(),
             qPrintable(verificacao.quebra + verificacao.cadeiaPropria.join(u'\n')));
    QCOMPARE(verificacao.inicioCadeiaPropria, 3);
    QCOMPARE(verificacao.registros, 4);
}

void TstEsquemaEstacao::diarioRecusaAlteracao_data() {
    AdicionaColunaMotor();
    QTest::addColumn<bool>("daVersao1");
    for (MotorTeste motor : Motores()) {
        LinhaMotor(motor, QStringLiteral("base nova")) << false;
        LinhaMotor(motor, QStringLiteral("guardas antigas atualizadas")) << true;
    }
}

void TstEsquemaEstacao::diarioRecusaAlteracao() {
    QFETCH(bool, daVersao1);
    BASE_TESTE(base);
    if (daVersao1) CriaBaseDaVersao1(base);
    else CriaTabelasVesk(base.banco().conexao());
    if (QTest::currentTestFailed()) return;
    GaranteEsquemaEstacao(base.banco().conexao());
    InsereNoDiario(base.banco().conexao(), base.texto(QStringLiteral("SELECT COALESCE(MAX(NSR), 0) + 1 FROM DIARIO_PONTO")).toLongLong());
    for (const QString& alteracao : AlteracoesDoDiario) QCOMPARE(Recusa(base.banco(), alteracao), TextoDiarioImutavel);
    QCOMPARE(VersaoDoEsquemaEstacao(base.banco().conexao()), VersaoEsquemaEstacao);

    AnotaRelogioForaDoLimite(base.banco().conexao(), QDateTime(QDate(2026, 12, 18), QTime(8, 0)), 45000, QStringLiteral("CAIXA"));
    for (const QString& alteracao : {QStringLiteral("UPDATE DIARIO_RELOGIO SET DIFERENCA_MS = 0"),
                                     QStringLiteral("DELETE FROM DIARIO_RELOGIO")})
        QCOMPARE(Recusa(base.banco(), alteracao), TextoRelogioImutavel);
    QCOMPARE(RelogiosForaDoLimite(base.banco().conexao()).size(), 1);
}

void TstEsquemaEstacao::diarioSoAceitaONsrSeguinte_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("insercao");
    QTest::addColumn<bool>("aceita");
    const QString valores = QStringLiteral("INSERT INTO DIARIO_PONTO (NSR, TIPO, DIA, GRAVACAO) VALUES (%1, 2, '2026-12-15', 'x')");
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, QStringLiteral("o NSR seguinte")) << valores.arg(2) << true;
        LinhaMotor(m, QStringLiteral("um NSR saltado")) << valores.arg(3) << false;
        LinhaMotor(m, QStringLiteral("o NSR do último")) << valores.arg(1) << false;
        LinhaMotor(m, QStringLiteral("um NSR escolhido antes do primeiro")) << valores.arg(0) << false;
    }
    LinhaMotor(MotorTeste::SQLite, QStringLiteral("o último substituído (INSERT OR REPLACE)"))
        << QStringLiteral("INSERT OR REPLACE INTO DIARIO_PONTO (NSR, TIPO, DIA, GRAVACAO) VALUES (1, 2, '2026-12-15', 'y')")
        << false;
    LinhaMotor(MotorTeste::PostgreSQL, QStringLiteral("o último substituído (ON CONFLICT)"))
        << valores.arg(1) + QStringLiteral(" ON CONFLICT (NSR) DO UPDATE SET GRAVACAO = 'y'") << false;
}

void TstEsquemaEstacao::diarioSoAceitaONsrSeguinte() {
    QFETCH(QString, insercao);
    QFETCH(bool, aceita);
    BASE_TESTE(base);
    CriaTabelasVesk(base.banco().conexao());
    GaranteEsquemaEstacao(base.banco().conexao());
    InsereNoDiario(base.banco().conexao(), 1);
    QCOMPARE(Recusa(base.banco(), insercao), aceita ? QStringLiteral("(aceito)") : TextoNsrForaDeOrdem);
    QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO")), aceita ? QStringLiteral("2") : QStringLiteral("1"));
    QCOMPARE(base.texto(QStringLiteral("SELECT GRAVACAO FROM DIARIO_PONTO WHERE NSR = 1")),
             QStringLiteral("2026-12-15T08:00:00-0300"));
}

// The next start after the journal's table was dropped, on a new connection.
void TstEsquemaEstacao::diarioApagadoEhRegistroQuebrado() {
    BASE_TESTE(base);
    CriaTabelasVesk(base.banco().conexao());
    GaranteEsquemaEstacao(base.banco().conexao());
    InsereNoDiario(base.banco().conexao(), 1);
    base.executa(QStringLiteral("DROP TABLE DIARIO_PONTO"));
    base.banco().Close();
    Conexao& conexao = base.banco().conexao();

    QCOMPARE(FalhaDe([&] { GaranteEsquemaEstacao(conexao); }), TextoDiarioAusente);
    // The punch's way: inside its transaction.
    QCOMPARE(FalhaDe([&] { conexao.Transacao(TipoTransacao::Serializada, 1, [&] { GaranteEsquemaEstacao(conexao); }); }),
             TextoDiarioAusente);
    QVERIFY(!TemColuna(conexao, QStringLiteral("DIARIO_PONTO"), QStringLiteral("NSR")));  // no empty one in its place

    const ReinicioDiario reinicio{QStringLiteral("2026-12-18T08:00:00-03:00"), QStringLiteral("tabela apagada por engano"),
                                  QStringLiteral("ana"), QStringLiteral("caixa 1")};
    RecriaDiario(conexao, reinicio);
    GaranteEsquemaEstacao(conexao);
    InsereNoDiario(conexao, 1);
    QCOMPARE(Recusa(base.banco(), AlteracoesDoDiario[0]), TextoDiarioImutavel);
    QCOMPARE(Recusa(base.banco(), QStringLiteral("INSERT INTO DIARIO_PONTO (NSR, TIPO, DIA, GRAVACAO) VALUES (5, 2, 'd', 'g')")),
             TextoNsrForaDeOrdem);
    const QList<ReinicioDiario> reinicios = ReiniciosDoDiario(conexao);
    QCOMPARE(reinicios.size(), 1);
    QCOMPARE(reinicios[0].motivo, reinicio.motivo);
    QCOMPARE(reinicios[0].momento, reinicio.momento);
    QCOMPARE(reinicios[0].responsavel, reinicio.responsavel);
    QCOMPARE(FalhaDe([&] { RecriaDiario(conexao, reinicio); }),
             QStringLiteral("O registro de ponto desta base existe: não há o que recriar."));
}

QTEST_MAIN(TstEsquemaEstacao)
#include "tst_esquema_estacao.moc"
