// The vesk-admin program: its commands, exit codes and messages, run as a user runs them.

#include "BaseTeste.h"
#include "ExecucaoPrograma.h"
#include "Cadastros.h"
#include "ImportaUsuarios.h"
#include "PastaVesk.h"
#include "data/RepositorioTurnos.h"
#include "store/uPellarDB.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

#define EXECUTA_OK(...)                                                                         \
    [&] {                                                                                       \
        const Execucao e = VeskAdmin(__VA_ARGS__);                                              \
        if (e.codigo != 0) qWarning("vesk-admin saiu com %d: %s", e.codigo, qPrintable(e.erro)); \
        return e;                                                                               \
    }()

// Fails the test unless the run ended with an error whose message holds trecho.
#define FALHA_COM(execucao, trecho)                                          \
    do {                                                                     \
        const Execucao e_ = (execucao);                                      \
        QVERIFY2(e_.codigo != 0, qPrintable(e_.saida));                      \
        QVERIFY2(e_.erro.contains(trecho), qPrintable(e_.erro));             \
    } while (false)

QStringList ColunasDe(const QString& tabela) {
    TXQuery q;
    q.SQL << QStringLiteral("SELECT * FROM ") + tabela;
    q.Open();
    QStringList colunas;
    for (int i = 0; i < q.FieldCount(); ++i) colunas << q.Fields(i).FieldName().toUpper();
    return colunas;
}

}  // namespace

class TstVeskAdmin : public QObject {
    Q_OBJECT

private slots:
    void ajudaEComandoDesconhecido();
    void criarComLayoutAntigo();
    void criarNoServidor();
    void servidorComSenhaRecusado();
    void usuarios();
    void turnos();
    void feriados();
    void importarArquivoRuim();
    void demoEListar();
};

void TstVeskAdmin::ajudaEComandoDesconhecido() {
    const Execucao ajuda = VeskAdmin({"ajuda"});
    QCOMPARE(ajuda.codigo, 0);
    for (const char* comando : {"criar", "usuario", "turno", "feriado", "importar-usuarios", "demo", "listar"})
        QVERIFY2(ajuda.saida.contains(QLatin1String(comando)), comando);
    FALHA_COM(VeskAdmin({"apagar-tudo"}), "Comando desconhecido");
    FALHA_COM(VeskAdmin({"usuario", "mudar"}), "adicionar|listar|remover");
    FALHA_COM(VeskAdmin({"listar"}), "Falta a pasta de dados");
    QTemporaryDir pasta;
    FALHA_COM(VeskAdmin({"listar", pasta.path()}), "não tem base de dados");
}

void TstVeskAdmin::criarComLayoutAntigo() {
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath("nova/Dados");
    EXECUTA_OK({"criar", pasta, "--layout", "sem-dias,sem-turno-usuarios", "--layout", "sem-turno-pontos"});
    AbrePasta(pasta);
    LayoutVesk esperado;
    esperado.pontoconfComDiasUteis = esperado.usuariosComTurno = esperado.pontosComTurno = false;
    QVERIFY(DetectaLayout() == esperado);
    DataBaseVESK().Close();

    FALHA_COM(VeskAdmin({"criar", pasta}), "já tem");
    FALHA_COM(VeskAdmin({"criar", raiz.filePath("outra"), "--layout", "novissimo"}), "Layout desconhecido");
    QVERIFY(!QFile::exists(raiz.filePath("outra/vesk.sqlite")));
}

void TstVeskAdmin::criarNoServidor() {
    EXIGE_MOTOR(MotorTeste::PostgreSQL);
    BaseTeste base(MotorTeste::PostgreSQL);
    QTemporaryDir pasta;
    const Execucao criar = EXECUTA_OK({"criar", pasta.path(), "--servidor", base.conexaoServidor()});
    QVERIFY(criar.saida.contains("PostgreSQL"));
    QCOMPARE(base.texto("SELECT COUNT(*) FROM PONTOCONF"), QStringLiteral("0"));
    AbrePasta(pasta.path());
    QCOMPARE(ColunasDe("PONTOCONF").size(), 46);
    DataBaseVESK().Close();

    // A database that does not exist: nothing is left behind in the folder.
    QTemporaryDir outra;
    FALHA_COM(VeskAdmin({"criar", outra.path(), "--servidor", ConexaoComBanco("vozer_nao_existe")}), "vozer_nao_existe");
    QVERIFY(!QFile::exists(outra.filePath("servidor.conf")));
}

void TstVeskAdmin::servidorComSenhaRecusado() {
    QTemporaryDir pasta;
    FALHA_COM(VeskAdmin({"criar", pasta.path(), "--servidor", "host=localhost dbname=vesk password=segredo"}), "senha");
    FALHA_COM(VeskAdmin({"criar", pasta.path(), "--servidor", "postgresql://ponto:segredo@localhost/vesk"}), "senha");
    QVERIFY(!QFile::exists(pasta.filePath("servidor.conf")));
    QVERIFY(!QFile::exists(pasta.filePath("vesk.sqlite")));
}

void TstVeskAdmin::usuarios() {
    QTemporaryDir pasta;
    EXECUTA_OK({"criar", pasta.path()});
    EXECUTA_OK({"turno", "adicionar", pasta.path(), "--comercial"});
    EXECUTA_OK({"usuario", "adicionar", pasta.path(), "--codigo", "7", "--nome", "Joana D'Arc", "--login", "joana",
                "--tipo", "4", "--categoria", "3", "--ramal", "210", "--contato", "sim", "--turno", "1"});
    FALHA_COM(VeskAdmin({"usuario", "adicionar", pasta.path(), "--codigo", "7", "--nome", "Outra"}), "já existe usuário com o código 7");
    FALHA_COM(VeskAdmin({"usuario", "adicionar", pasta.path(), "--codigo", "8", "--nome", "Bia", "--tipo", "5"}), "tipo deve ser");
    FALHA_COM(VeskAdmin({"usuario", "adicionar", pasta.path(), "--codigo", "8", "--nome", "Bia", "--turno", "2"}), "turno 2 não existe");
    FALHA_COM(VeskAdmin({"usuario", "adicionar", pasta.path(), "--codigo", "8", "--senha", "x"}), "Opção desconhecida: --senha");

    FALHA_COM(VeskAdmin({"usuario", "adicionar", pasta.path(), "--codigo", "8", "--nome", "JOANA D'ARC", "--tipo", "3"}),
              "a estação não distingue o nome \"JOANA D'ARC\" do nome \"Joana D'Arc\" do usuário 7");
    const Execucao longo = EXECUTA_OK({"usuario", "adicionar", pasta.path(), "--codigo", "150", "--nome", "Bruno"});
    const QString avisoLongo =
        QStringLiteral("Aviso: o código 150 tem mais de dois dígitos: na estação, \"Bruno\" só pode ser escolhido pelo nome");
    QVERIFY2(longo.saida.contains(avisoLongo), qPrintable(longo.saida));

    const Execucao lista = EXECUTA_OK({"usuario", "listar", pasta.path()});
    QVERIFY2(lista.saida.contains("Joana D'Arc") && lista.saida.contains("4 só ponto"), qPrintable(lista.saida));
    QVERIFY2(lista.saida.contains(avisoLongo), qPrintable(lista.saida));

    // A pair written by another program: the listing points it out.
    AbrePasta(pasta.path());
    TUsuario outro = UsuarioPadrao();
    outro.Codigo = 9;
    outro.Nome = QStringLiteral("BRUNO");
    AdicionaUsuario(outro);
    DataBaseVESK().Close();
    const Execucao tudo = EXECUTA_OK({"listar", pasta.path()});
    QVERIFY2(tudo.saida.contains("Aviso: a estação não distingue 150 \"Bruno\" de 9 \"BRUNO\""), qPrintable(tudo.saida));
    EXECUTA_OK({"usuario", "remover", pasta.path(), "9"});
    EXECUTA_OK({"usuario", "remover", pasta.path(), "7"});
    FALHA_COM(VeskAdmin({"usuario", "remover", pasta.path(), "7"}), "Não existe usuário com o código 7");
}

void TstVeskAdmin::turnos() {
    QTemporaryDir pasta;
    EXECUTA_OK({"criar", pasta.path()});
    const Execucao adiciona = EXECUTA_OK({"turno", "adicionar", pasta.path(), "--dia", "seg-sex=08:00-12:00,13:00-17:00",
                                          "--dia", "sab=08:00-12:00", "--tolerancia-acima", "00:10", "--sem-feriados"});
    QVERIFY2(adiciona.saida.contains("Turno 1: seg a sex 08:00-12:00 13:00-17:00 (08:00); sáb 08:00-12:00 (04:00)"),
             qPrintable(adiciona.saida));
    AbrePasta(pasta.path());
    const TPontoConf turno = RepositorioTurnos(BaseVesk()).LeTodos().at(0);
    DataBaseVESK().Close();
    QVERIFY(!turno.Dias[0].util && turno.Dias[6].util && turno.Dias[3].util);
    QCOMPARE(turno.Dias[6].horas[2], std::nullopt);
    QCOMPARE(turno.ToleraAcima, std::optional<qint64>(10 * 60000));
    QCOMPARE(turno.Feriados, std::optional<bool>(false));

    FALHA_COM(VeskAdmin({"turno", "adicionar", pasta.path()}), "nenhum dia útil");
    FALHA_COM(VeskAdmin({"turno", "adicionar", pasta.path(), "--dia", "seg=08:00-12:00,13:00"}), "Horário inválido");
    FALHA_COM(VeskAdmin({"turno", "adicionar", pasta.path(), "--dia", "xyz=08:00-12:00"}), "Dia desconhecido");
    FALHA_COM(VeskAdmin({"turno", "remover", pasta.path(), "9"}), "Não existe o turno 9");
    EXECUTA_OK({"turno", "remover", pasta.path(), "1"});
    QVERIFY(EXECUTA_OK({"turno", "listar", pasta.path()}).saida.startsWith("0 turno(s)"));
}

void TstVeskAdmin::feriados() {
    QTemporaryDir pasta;
    EXECUTA_OK({"criar", pasta.path()});
    EXECUTA_OK({"feriado", "adicionar", pasta.path(), "--nacionais", "2026"});
    EXECUTA_OK({"feriado", "adicionar", pasta.path(), "20/01/2027", "São Sebastião"});
    FALHA_COM(VeskAdmin({"feriado", "adicionar", pasta.path(), "17/02/2026"}), "Já há feriado em 17/02/2026 (Carnaval)");
    FALHA_COM(VeskAdmin({"feriado", "adicionar", pasta.path(), "31/02/2026"}), "não é uma data válida");
    EXECUTA_OK({"feriado", "remover", pasta.path(), "17/02/2026"});
    const Execucao lista = EXECUTA_OK({"feriado", "listar", pasta.path(), "--ano", "2026"});
    QVERIFY2(lista.saida.startsWith("11 feriado(s)") && lista.saida.contains("04/06/2026  qui  Corpus Christi"),
             qPrintable(lista.saida));
    QVERIFY(!lista.saida.contains("Carnaval") && !lista.saida.contains("São Sebastião"));
}

void TstVeskAdmin::importarArquivoRuim() {
    QTemporaryDir pasta;
    EXECUTA_OK({"criar", pasta.path()});
    QFile csv(pasta.filePath("usuarios.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("codigo,nome,tipo\n1,Ana,4\n2,Bia,9\n");
    csv.close();
    FALHA_COM(VeskAdmin({"importar-usuarios", pasta.path(), csv.fileName()}), "linha 3: tipo deve ser");
    QVERIFY(EXECUTA_OK({"usuario", "listar", pasta.path()}).saida.startsWith("0 usuário(s)"));
    FALHA_COM(VeskAdmin({"importar-usuarios", pasta.path(), pasta.filePath("nao-existe.csv")}), "Não foi possível abrir");
}

void TstVeskAdmin::demoEListar() {
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath("Tolvan/VESK/Dados");
    const Execucao demo = EXECUTA_OK({"demo", pasta});
    QVERIFY2(demo.saida.contains("12 usuários, 3 turnos"), qPrintable(demo.saida));
    const Execucao lista = EXECUTA_OK({"listar", pasta});
    for (const char* trecho : {"PONTOS", "USUARIOS     ", "Layout: atual", "Usuários (12)", "Turnos (3)", "Carnaval", "Marcações: "})
        QVERIFY2(lista.saida.contains(QString::fromUtf8(trecho).trimmed()), trecho);
    FALHA_COM(VeskAdmin({"demo", pasta}), "já tem dados");
}

QTEST_GUILESS_MAIN(TstVeskAdmin)
#include "tst_vesk_admin.moc"
