// vesk-admin aej and espelho as a user runs them: the AEJ and its signature written
// together or not at all, a name the AEJ cannot hold refused without a file, the
// timesheets in CSV and PDF and the command lines they refuse.

#include "BaseTeste.h"
#include "Cadastros.h"
#include "CertificadoTeste.h"
#include "ExecucaoPrograma.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "record/CadastroDoRegistro.h"

#include <QDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

QByteArray Le(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

unsigned Modo(const QString& caminho) {
    struct stat estado {};
    if (stat(QFile::encodeName(caminho).constData(), &estado) != 0) return 0;
    return estado.st_mode & 07777;
}

ino_t Inode(const QString& caminho) {
    struct stat estado {};
    return stat(QFile::encodeName(caminho).constData(), &estado) == 0 ? estado.st_ino : 0;
}

QStringList Periodo(const QString& comando, const QString& pasta) {
    return {comando, pasta, QStringLiteral("--de"), QStringLiteral("01/01/2000"), QStringLiteral("--ate"), QStringLiteral("31/01/2000")};
}

}  // namespace

class TstEspelhoAdmin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aejAssinadoJuntoOuNada();
    void aejRecusaNomeComSeparador();
    void espelhoCsvEPdf();
    void linhasRecusadas_data();
    void linhasRecusadas();
    void tratamentoGravadoEntraNoMes();

private:
    QTemporaryDir demo_;
};

void TstEspelhoAdmin::initTestCase() {
    QVERIFY(demo_.isValid());
    const Execucao e = VeskAdmin({QStringLiteral("demo"), demo_.path()});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
}

void TstEspelhoAdmin::aejAssinadoJuntoOuNada() {
    umask(022);
    const CertificadoTeste teste;
    QVERIFY(teste.criado);
    QTemporaryDir saida;
    const QString arquivo = saida.filePath(QStringLiteral("aej.txt")), p7s = arquivo + QStringLiteral(".p7s");
    const QString errada = saida.filePath(QStringLiteral("errada.txt"));
    QFile senhaErrada(errada);
    QVERIFY(senhaErrada.open(QIODevice::WriteOnly) && senhaErrada.write("outra\n") > 0);
    senhaErrada.close();
    const QDate hoje = QDate::currentDate();
    const QStringList aej{QStringLiteral("aej"), demo_.path(), QStringLiteral("--de"), hoje.addDays(-40).toString(QStringLiteral("dd/MM/yyyy")),
                          QStringLiteral("--ate"), hoje.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--saida"), arquivo,
                          QStringLiteral("--certificado"), teste.p12, QStringLiteral("--senha-arquivo")};

    const Execucao recusada = VeskAdmin(aej + QStringList{errada});
    QCOMPARE(recusada.codigo, 1);
    QVERIFY2(recusada.erro.contains(QStringLiteral("senha errada")), qPrintable(recusada.erro));
    QVERIFY(!QFile::exists(arquivo));
    QVERIFY(!QFile::exists(p7s));

    const Execucao assinada = VeskAdmin(aej + QStringList{teste.senha});
    QVERIFY2(assinada.codigo == 0, qPrintable(assinada.erro));
    QVERIFY2(assinada.saida.contains(QStringLiteral("Assinatura: ") + p7s), qPrintable(assinada.saida));
    // The demonstration leaves one employee without CPF, named as the afd command names them.
    QVERIFY2(assinada.saida.contains(QStringLiteral("Atenção: empregados sem CPF cadastrado")), qPrintable(assinada.saida));
    QCOMPARE(Modo(arquivo), 0600u);
    QCOMPARE(Modo(p7s), 0600u);
    QVERIFY(teste.Confere(arquivo, p7s));
    const QByteArray texto = Le(arquivo);
    QVERIFY(texto.startsWith("01|1|11222333000181|"));
    QVERIFY(texto.contains("\r\n05|"));
    QVERIFY(texto.endsWith("\r\nASSINATURA_DIGITAL_EM_ARQUIVO_P7S\r\n"));

    // A wrong password afterwards touches neither file.
    const ino_t antes = Inode(arquivo);
    const QByteArray assinatura = Le(p7s);
    QCOMPARE(VeskAdmin(aej + QStringList{errada}).codigo, 1);
    QCOMPARE(Inode(arquivo), antes);
    QCOMPARE(Le(arquivo), texto);
    QCOMPARE(Le(p7s), assinatura);
    QCOMPARE(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);  // no temporary file left
}

void TstEspelhoAdmin::aejRecusaNomeComSeparador() {
    BaseTeste base(MotorTeste::SQLite);
    Conexao& c = base.banco().conexao();
    CriaTabelasVesk(c);
    GaranteEsquemaEstacao(c);
    TUsuario u;
    u.Codigo = 7;
    u.Login = QStringLiteral("u7");
    u.Nome = QStringLiteral("Ana | Conceição");
    u.Tipo = 1;
    u.Turno = AdicionaTurnoComercial(c);
    AdicionaUsuario(c, u);
    Empregador e;
    e.documento = QStringLiteral("11222333000181");
    e.nome = QStringLiteral("Padaria São João Ltda");
    e.cpfResponsavel = QStringLiteral("52998224725");
    DefineEmpregador(c, e);
    base.banco().Close();
    QTemporaryDir saida;
    const QString arquivo = saida.filePath(QStringLiteral("aej.txt"));
    const Execucao r = VeskAdmin(Periodo(QStringLiteral("aej"), base.pasta()) + QStringList{QStringLiteral("--saida"), arquivo});
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.erro.contains(QStringLiteral("O nome do empregado 1 contém \"|\"")), qPrintable(r.erro));
    QVERIFY(QDir(saida.path()).isEmpty());
}

void TstEspelhoAdmin::espelhoCsvEPdf() {
    QTemporaryDir saida;
    const QDate hoje = QDate::currentDate(), inicio = hoje.addDays(-9);
    const QStringList periodo{QStringLiteral("espelho"), demo_.path(), QStringLiteral("--de"), inicio.toString(QStringLiteral("dd/MM/yyyy")),
                              QStringLiteral("--ate"), hoje.toString(QStringLiteral("dd/MM/yyyy"))};
    const QString csv = saida.filePath(QStringLiteral("folha.csv"));
    const Execucao emCsv = VeskAdmin(periodo + QStringList{QStringLiteral("--formato"), QStringLiteral("csv"), QStringLiteral("--saida"), csv});
    QVERIFY2(emCsv.codigo == 0, qPrintable(emCsv.erro));
    QCOMPARE(Modo(csv), 0600u);
    const QStringList linhas = QString::fromUtf8(Le(csv).mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(Le(csv).startsWith("\xEF\xBB\xBF" "Código;CPF;Data;"));
    const int empregados = static_cast<int>(linhas.filter(QStringLiteral(";Total;")).size());
    QVERIFY(empregados > 1);
    QCOMPARE(linhas.size(), 1 + empregados * (10 + 1));  // the header; ten days and the total of each

    const QString pasta = saida.filePath(QStringLiteral("pdf"));
    const Execucao umSo = VeskAdmin(periodo + QStringList{QStringLiteral("--codigo"), QStringLiteral("1"), QStringLiteral("--formato"),
                                                          QStringLiteral("pdf"), QStringLiteral("--saida"), pasta});
    QVERIFY2(umSo.codigo == 0, qPrintable(umSo.erro));
    const QString nome = QStringLiteral("Espelho_1_%1_%2.pdf").arg(inicio.toString(QStringLiteral("yyyyMMdd")), hoje.toString(QStringLiteral("yyyyMMdd")));
    QCOMPARE(QDir(pasta).entryList(QDir::Files), QStringList{nome});
    QCOMPARE(Modo(pasta), 0700u);
    QCOMPARE(Modo(QDir(pasta).filePath(nome)), 0600u);
    const Execucao todos = VeskAdmin(periodo + QStringList{QStringLiteral("--formato"), QStringLiteral("pdf"), QStringLiteral("--saida"), pasta});
    QVERIFY2(todos.codigo == 0, qPrintable(todos.erro));
    QCOMPARE(QDir(pasta).entryList(QDir::Files).size(), empregados);
}

// A punch included with vesk-admin tratamento comes out in the timesheet marked as included
// and in the AEJ with its reason; the demo's punches stay as made.
void TstEspelhoAdmin::tratamentoGravadoEntraNoMes() {
    const QDate dia = QDate::currentDate().addDays(-2);
    const Execucao incluida = VeskAdmin({QStringLiteral("tratamento"), QStringLiteral("incluir"), demo_.path(), QStringLiteral("--codigo"),
                                         QStringLiteral("1"), QStringLiteral("--momento"),
                                         dia.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 06:07"), QStringLiteral("--sentido"),
                                         QStringLiteral("entrada"), QStringLiteral("--motivo"), QStringLiteral("esqueceu de marcar"),
                                         QStringLiteral("--responsavel"), QStringLiteral("maria")});
    QVERIFY2(incluida.codigo == 0, qPrintable(incluida.erro));
    QTemporaryDir saida;
    const QStringList periodo{demo_.path(), QStringLiteral("--de"), dia.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("--ate"),
                              dia.toString(QStringLiteral("dd/MM/yyyy"))};
    const QString csv = saida.filePath(QStringLiteral("folha.csv"));
    const Execucao espelho = VeskAdmin(QStringList{QStringLiteral("espelho")} + periodo +
                                       QStringList{QStringLiteral("--codigo"), QStringLiteral("1"), QStringLiteral("--formato"),
                                                   QStringLiteral("csv"), QStringLiteral("--saida"), csv});
    QVERIFY2(espelho.codigo == 0, qPrintable(espelho.erro));
    const QString folha = QString::fromUtf8(Le(csv));
    QVERIFY2(folha.contains(QStringLiteral("06:07 I")), qPrintable(folha));
    QVERIFY2(folha.contains(QStringLiteral(" O")), qPrintable(folha));  // the day's own punches, as made

    const QString aej = saida.filePath(QStringLiteral("aej.txt"));
    const Execucao arquivo = VeskAdmin(QStringList{QStringLiteral("aej")} + periodo + QStringList{QStringLiteral("--saida"), aej});
    QVERIFY2(arquivo.codigo == 0, qPrintable(arquivo.erro));
    QVERIFY2(QString::fromLatin1(Le(aej)).contains(QStringLiteral("|esqueceu de marcar")), qPrintable(QString::fromLatin1(Le(aej))));
}

void TstEspelhoAdmin::linhasRecusadas_data() {
    QTest::addColumn<QStringList>("opcoes");
    QTest::addColumn<QString>("erro");
    const QString saida = QStringLiteral("/nao/gravado.csv");
    QTest::newRow("formato") << QStringList{QStringLiteral("--formato"), QStringLiteral("xls"), QStringLiteral("--saida"), saida}
                             << QStringLiteral("--formato pede pdf ou csv, não \"xls\".");
    QTest::newRow("código de ninguém") << QStringList{QStringLiteral("--formato"), QStringLiteral("csv"), QStringLiteral("--codigo"),
                                                      QStringLiteral("999"), QStringLiteral("--saida"), saida}
                                       << QStringLiteral("Não existe usuário de código 999.");
    QTest::newRow("período invertido") << QStringList{QStringLiteral("--ate"), QStringLiteral("01/12/1999"), QStringLiteral("--formato"),
                                                      QStringLiteral("csv"), QStringLiteral("--saida"), saida}
                                       << QStringLiteral("A data de --ate vem antes da de --de.");
    QTest::newRow("sem saída") << QStringList{QStringLiteral("--formato"), QStringLiteral("csv")} << QStringLiteral("--saida");
}

void TstEspelhoAdmin::linhasRecusadas() {
    QFETCH(QStringList, opcoes);
    QFETCH(QString, erro);
    const Execucao r = VeskAdmin(Periodo(QStringLiteral("espelho"), demo_.path()) + opcoes);
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.erro.contains(erro), qPrintable(r.erro));
    QVERIFY(!QFile::exists(QStringLiteral("/nao/gravado.csv")));
}

QTEST_GUILESS_MAIN(TstEspelhoAdmin)
#include "tst_espelho_admin.moc"
