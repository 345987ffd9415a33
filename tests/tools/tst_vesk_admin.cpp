// The vesk-admin program: its commands, exit codes and messages, run as a user runs them.

#include "BaseTeste.h"
#include "ExecucaoPrograma.h"
#include "Cadastros.h"
#include "ImportaUsuarios.h"
#include "PastaVesk.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioTurnos.h"
#include "store/Conexao.h"
#include "store/ServidorConf.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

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

QStringList ColunasDe(TDatabase& banco, const QString& tabela) {
    const auto resultado = banco.conexao().Consulta(QStringLiteral("SELECT * FROM ") + tabela);
    QStringList colunas;
    for (const ColunaResultado& coluna : resultado->colunas)
        colunas << coluna.nome.toUpper();
    return colunas;
}

// vesk-admin with one more argument given as bytes (octal escapes of printf), which
// QProcess cannot pass as they are: through the shell's printf.
Execucao VeskAdminComBytes(const QStringList& argumentos, const QString& bytes) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("BYTES"), bytes);
    return Executa(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), QStringLiteral("ultimo=$(printf \"x$BYTES\"); exec \"$0\" \"$@\" \"${ultimo#x}\""),
                                                     QStringLiteral(VESK_ADMIN)} + argumentos, ambiente);
}

}  // namespace

class TstVeskAdmin : public QObject {
    Q_OBJECT

private slots:
    void ajudaEComandoDesconhecido();
    void linhaDeComando_data();
    void linhaDeComando();
    void criarComLayoutAntigo();
    void criarNoServidor();
    void servidorComSenhaRecusado();
    void usuarios();
    void nomesRecusados_data();
    void nomesRecusados();
    void turnos();
    void turnoEditado();
    void turnoRecusado_data();
    void turnoRecusado();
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

    // Qt warns in English when the session's runtime folder is not set (sudo, cron): every
    // line of the error output is still the tool's, in Portuguese.
    QProcessEnvironment semSessao = QProcessEnvironment::systemEnvironment();
    semSessao.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const Execucao semPastaDaSessao = VeskAdmin({"listar", pasta.path()}, semSessao);
    QVERIFY2(semPastaDaSessao.erro.contains("vesk-admin: aviso da biblioteca Qt: QStandardPaths"), qPrintable(semPastaDaSessao.erro));
    for (const QString& linha : semPastaDaSessao.erro.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(linha.startsWith(QStringLiteral("vesk-admin: ")), qPrintable(linha));
}

// How each command reads its command line and what its help lists, on a folder with the
// tables; "PASTA" stands for the folder.
void TstVeskAdmin::linhaDeComando_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QStringList>("trechos");  // all in the output (exit code 0) or the error

    QTest::newRow("--nome=valor") << QStringList{"usuario", "adicionar", "PASTA", "--codigo=7", "--nome=Ana Souza", "--tipo=4"} << 0
                                  << QStringList{"Usuário 7 (Ana Souza) adicionado."};
    QTest::newRow("valor com =") << QStringList{"turno", "adicionar", "PASTA", "--dia=seg-sex=08:00-12:00"} << 0
                                 << QStringList{"Turno 1: seg a sex 08:00-12:00 (04:00)"};
    QTest::newRow("opção antes da pasta") << QStringList{"feriado", "listar", "--ano", "2026", "PASTA"} << 0
                                          << QStringList{"0 feriado(s)"};
    QTest::newRow("-- antes de um argumento com traço")
        << QStringList{"feriado", "adicionar", "PASTA", "--", "01/05/2027", "-ponte-"} << 0
        << QStringList{"Feriado adicionado: 01/05/2027  sáb  -ponte-"};
    QTest::newRow("opção desconhecida") << QStringList{"feriado", "listar", "PASTA", "--mes", "3"} << 1
                                        << QStringList{"Opção desconhecida: --mes."};
    QTest::newRow("opção de outra ação") << QStringList{"usuario", "listar", "PASTA", "--codigo", "7"} << 1
                                         << QStringList{"Opção desconhecida: --codigo."};
    QTest::newRow("falta o valor") << QStringList{"feriado", "listar", "PASTA", "--ano"} << 1
                                   << QStringList{"Falta o valor da opção --ano."};
    QTest::newRow("valor numa opção sem valor") << QStringList{"usuario", "remover", "PASTA", "7", "--com-pontos=sim"} << 1
                                                << QStringList{"A opção --com-pontos não leva valor."};
    QTest::newRow("falta uma opção exigida") << QStringList{"usuario", "adicionar", "PASTA", "--nome", "Ana"} << 1
                                             << QStringList{"Falta a opção --codigo N."};
    QTest::newRow("argumento a mais") << QStringList{"turno", "listar", "PASTA", "extra"} << 1
                                      << QStringList{"Argumento a mais: \"extra\"."};
    QTest::newRow("ajuda geral") << QStringList{"ajuda"} << 0
                                 << QStringList{"empregador definir PASTA", "empregado remover PASTA", "importar-empregados",
                                                "afd PASTA", "verificar PASTA", "comprovantes PASTA", "DIAS=folga",
                                                "4 só ponto", "5 master", "sem-turno-usuarios"};
    QTest::newRow("ajuda COMANDO AÇÃO") << QStringList{"ajuda", "turno", "adicionar"} << 0
                                        << QStringList{"Uso: vesk-admin turno adicionar PASTA", "--comercial", "--dia DIAS=",
                                                       "--tolerancia-acima HH:MM", "--tolerancia-abaixo HH:MM",
                                                       "--sem-feriados", "--help"};
    QTest::newRow("COMANDO --help") << QStringList{"relatorio", "--help"} << 0
                                    << QStringList{"--de DD/MM/AAAA", "--ate DD/MM/AAAA", "--formato FORMATO",
                                                   "--saida SAÍDA", "--codigo N ...", "--um-arquivo"};
    QTest::newRow("ajuda de um grupo") << QStringList{"feriado", "-h"} << 0
                                       << QStringList{"vesk-admin feriado adicionar PASTA [DD/MM/AAAA] [DESCRIÇÃO]",
                                                      "--nacionais ANO", "vesk-admin feriado listar PASTA [--ano ANO]",
                                                      "vesk-admin feriado remover PASTA DD/MM/AAAA"};
    QTest::newRow("ajuda de comando desconhecido") << QStringList{"ajuda", "usuario", "mudar"} << 1
                                                   << QStringList{"Comando desconhecido: \"usuario mudar\""};
}

void TstVeskAdmin::linhaDeComando() {
    QFETCH(QStringList, argumentos);
    QFETCH(int, codigo);
    QFETCH(QStringList, trechos);
    QTemporaryDir pasta;
    EXECUTA_OK({"criar", pasta.path()});
    argumentos.replaceInStrings(QRegularExpression(QStringLiteral("^PASTA$")), pasta.path());
    const Execucao execucao = VeskAdmin(argumentos);
    QCOMPARE(execucao.codigo, codigo);
    const QString& texto = codigo == 0 ? execucao.saida : execucao.erro;
    for (const QString& trecho : trechos) QVERIFY2(texto.contains(trecho), qPrintable(trecho + QStringLiteral(" em:\n") + texto));
}

// The new folders and the database with its journal files are their owner's alone under
// the usual umask.
void TstVeskAdmin::criarComLayoutAntigo() {
    umask(022);
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath("nova/Dados");
    EXECUTA_OK({"criar", pasta, "--layout", "sem-dias,sem-turno-usuarios", "--layout", "sem-turno-pontos"});
    TDatabase banco;
    AbrePasta(banco, pasta);
    LayoutVesk esperado;
    esperado.pontoconfComDiasUteis = esperado.usuariosComTurno = esperado.pontosComTurno = false;
    QVERIFY(DetectaLayout(banco.conexao()) == esperado);
    QCOMPARE(VersaoDoEsquemaEstacao(banco.conexao()), VersaoEsquemaEstacao);  // the station's own tables too
    for (const QString& nova : {raiz.filePath("nova"), pasta})
        QCOMPARE(QFileInfo(nova).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                                    QFile::WriteUser | QFile::ExeUser);
    for (const char* arquivo : {"/vesk.sqlite", "/vesk.sqlite-wal", "/vesk.sqlite-shm"})
        QCOMPARE(QFileInfo(pasta + arquivo).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    banco.Close();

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
    const Execucao lista = EXECUTA_OK({"listar", pasta.path()});
    QVERIFY2(lista.saida.contains("PostgreSQL (" + ConexaoParaMostrar(base.conexaoServidor().toUtf8()) + ")"), qPrintable(lista.saida));
    QVERIFY2(!lista.saida.contains("Aviso"), qPrintable(lista.saida));
    TDatabase banco;
    AbrePasta(banco, pasta.path());
    QCOMPARE(ColunasDe(banco, "PONTOCONF").size(), 46);
    QCOMPARE(VersaoDoEsquemaEstacao(banco.conexao()), VersaoEsquemaEstacao);
    banco.Close();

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
    TDatabase banco;
    AbrePasta(banco, pasta.path());
    TUsuario outro = UsuarioPadrao();
    outro.Codigo = 9;
    outro.Nome = QStringLiteral("BRUNO");
    AdicionaUsuario(banco.conexao(), outro);
    banco.Close();
    const Execucao tudo = EXECUTA_OK({"listar", pasta.path()});
    QVERIFY2(tudo.saida.contains("Aviso: a estação não distingue 150 \"Bruno\" de 9 \"BRUNO\""), qPrintable(tudo.saida));
    EXECUTA_OK({"usuario", "remover", pasta.path(), "9"});
    EXECUTA_OK({"usuario", "remover", pasta.path(), "7"});
    FALHA_COM(VeskAdmin({"usuario", "remover", pasta.path(), "7"}), "Não existe usuário com o código 7");
}

// Names and texts written through the command line: refused, with the field, when their
// bytes are not UTF-8 or they hold a control character or a mark that turns the direction
// of the text; nothing is written.
void TstVeskAdmin::nomesRecusados_data() {
    QTest::addColumn<QStringList>("argumentos");  // "PASTA" stands for the folder
    QTest::addColumn<QString>("bytes");          // the last argument
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QStringList>("conferencia");  // a command whose output shows nothing was written
    QTest::addColumn<QString>("nadaGravado");      // in its output

    const QStringList usuario{"usuario", "adicionar", "PASTA", "--codigo", "7"};
    const QStringList listaUsuarios{"usuario", "listar", "PASTA"};
    QTest::newRow("nome em Latin-1") << usuario + QStringList{"--nome"} << "Jos\\351"
                                     << "O argumento depois de --nome não é texto UTF-8 válido" << listaUsuarios << "0 usuário(s)";
    QTest::newRow("--nome=valor cortado") << usuario << "--nome=Jo\\303"
                                          << "O valor de --nome não é texto UTF-8 válido" << listaUsuarios << "0 usuário(s)";
    QTest::newRow("login em Latin-1") << QStringList{"usuario", "adicionar", "PASTA", "--nome", "Ana", "--codigo", "7", "--login"}
                                      << "jos\\351" << "O argumento depois de --login não é texto UTF-8 válido" << listaUsuarios
                                      << "0 usuário(s)";
    QTest::newRow("nome com RLO") << usuario + QStringList{"--nome"} << "Ana \\342\\200\\256anA"
                                  << "o nome tem um caractere que muda a direção do texto (U+202E)" << listaUsuarios << "0 usuário(s)";
    QTest::newRow("nome com BEL") << usuario + QStringList{"--nome"} << "Ana\\007"
                                  << "o nome tem um caractere de controle (U+0007)" << listaUsuarios << "0 usuário(s)";

    const QStringList empregador{"empregador", "definir", "PASTA", "--cnpj", "11.222.333/0001-81"};
    const QStringList mostraEmpregador{"empregador", "mostrar", "PASTA"};
    QTest::newRow("razão social em Latin-1") << empregador + QStringList{"--nome"} << "Padaria S\\343o Jo\\343o"
                                             << "O argumento depois de --nome não é texto UTF-8 válido" << mostraEmpregador
                                             << "Empregador não cadastrado.";
    QTest::newRow("razão social com LRI") << empregador + QStringList{"--nome"} << "Padaria \\342\\201\\246X"
                                          << "A razão social tem um caractere que muda a direção do texto (U+2066)."
                                          << mostraEmpregador << "Empregador não cadastrado.";
    QTest::newRow("local com LRE") << empregador + QStringList{"--nome", "Padaria", "--local"} << "Rua \\342\\200\\252A"
                                   << "O local tem um caractere que muda a direção do texto (U+202A)." << mostraEmpregador
                                   << "Empregador não cadastrado.";
    QTest::newRow("cargo com ESC") << QStringList{"empregado", "definir", "PASTA", "--codigo", "7", "--cargo"} << "Caixa\\033[31m"
                                   << "O cargo tem um caractere de controle (U+001B)." << QStringList{"empregado", "listar", "PASTA"}
                                   << "";
}

void TstVeskAdmin::nomesRecusados() {
    QFETCH(QStringList, argumentos);
    QFETCH(QString, bytes);
    QFETCH(QString, erro);
    QFETCH(QStringList, conferencia);
    QFETCH(QString, nadaGravado);
    QTemporaryDir pasta;
    EXECUTA_OK({"criar", pasta.path()});
    const QRegularExpression marca(QStringLiteral("^PASTA$"));
    FALHA_COM(VeskAdminComBytes(argumentos.replaceInStrings(marca, pasta.path()), bytes), erro);
    QVERIFY(EXECUTA_OK(conferencia.replaceInStrings(marca, pasta.path())).saida.contains(nadaGravado));
}

void TstVeskAdmin::turnos() {
    QTemporaryDir pasta;
    EXECUTA_OK({"criar", pasta.path()});
    const Execucao adiciona = EXECUTA_OK({"turno", "adicionar", pasta.path(), "--dia", "seg-sex=08:00-12:00,13:00-17:00",
                                          "--dia", "sab=08:00-12:00", "--tolerancia-acima", "00:10", "--sem-feriados"});
    QVERIFY2(adiciona.saida.contains("Turno 1: seg a sex 08:00-12:00 13:00-17:00 (08:00); sáb 08:00-12:00 (04:00)"),
             qPrintable(adiciona.saida));
    TDatabase banco;
    AbrePasta(banco, pasta.path());
    const TPontoConf turno = RepositorioTurnos(banco.conexao()).LeTodos().at(0);
    banco.Close();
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

// The whole schedule replaced by the options, the number kept.
void TstVeskAdmin::turnoEditado() {
    QTemporaryDir pasta;
    EXECUTA_OK({"criar", pasta.path()});
    EXECUTA_OK({"turno", "adicionar", pasta.path(), "--comercial", "--tolerancia-acima", "00:10"});
    EXECUTA_OK({"turno", "adicionar", pasta.path(), "--comercial"});
    const Execucao edita = EXECUTA_OK({"turno", "editar", pasta.path(), "1", "--dia", "seg-sab=22:00-02:00,03:00-06:00",
                                       "--tolerancia-abaixo", "00:05", "--sem-feriados"});
    QVERIFY2(edita.saida.startsWith("Turno 1 alterado.\nTurno 1: seg a sáb 22:00-02:00 03:00-06:00 (07:00)"),
             qPrintable(edita.saida));
    TDatabase banco;
    AbrePasta(banco, pasta.path());
    const std::vector<TPontoConf> turnos = RepositorioTurnos(banco.conexao()).LeTodos();
    banco.Close();
    QCOMPARE(turnos.size(), size_t(2));
    const TPontoConf& turno = turnos[0];
    QCOMPARE(turno.Turno, 1);
    QVERIFY(!turno.Dias[0].util && turno.Dias[6].util);
    QCOMPARE(turno.Dias[3].horas[0], std::optional<qint64>(22 * 3600000));
    QCOMPARE(turno.Dias[3].total, std::optional<qint64>(7 * 3600000));
    QCOMPARE(turno.ToleraAcima, std::optional<qint64>(0));
    QCOMPARE(turno.ToleraAbaixo, std::optional<qint64>(5 * 60000));
    QCOMPARE(turno.Feriados, std::optional<bool>(false));
    QCOMPARE(turnos[1].Dias[1].horas[0], std::optional<qint64>(8 * 3600000));  // the other shift untouched
}

// Schedules the station would judge wrong, refused alike when added and when edited, with
// nothing written; a shift that is not there is not edited.
void TstVeskAdmin::turnoRecusado_data() {
    QTest::addColumn<QStringList>("argumentos");  // PASTA: the data folder, which holds shift 1
    QTest::addColumn<QString>("erro");
    const QString foraDeOrdem = QStringLiteral("Os horários de segunda (%1) estão fora de ordem: cada um vem depois do "
                                               "anterior, e o dia passa da meia-noite no máximo uma vez.");
    QTest::newRow("volta antes da saída") << QStringList{"turno", "adicionar", "PASTA", "--dia", "seg=08:00-12:00,11:00-17:00"}
                                          << foraDeOrdem.arg("08:00, 12:00, 11:00, 17:00");
    QTest::newRow("intervalo sem duração") << QStringList{"turno", "editar", "PASTA", "1", "--dia", "seg-sex=08:00-12:00,12:00-17:00"}
                                           << foraDeOrdem.arg("08:00, 12:00, 12:00, 17:00");
    QTest::newRow("dia de mais de 24 horas") << QStringList{"turno", "editar", "PASTA", "1", "--dia", "seg=08:00-20:00,21:00-09:00"}
                                             << foraDeOrdem.arg("08:00, 20:00, 21:00, 09:00");
    QTest::newRow("tolerância maior que o intervalo")
        << QStringList{"turno", "editar", "PASTA", "1", "--comercial", "--tolerancia-acima", "02:01"}
        << "A tolerância acima (02:01) é maior que o intervalo de 02:00 entre 12:00 e 14:00 de segunda.";
    QTest::newRow("tolerância maior que a jornada")
        << QStringList{"turno", "adicionar", "PASTA", "--dia", "sab=08:00-09:00", "--tolerancia-abaixo", "01:01"}
        << "A tolerância abaixo (01:01) é maior que o intervalo de 01:00 entre 08:00 e 09:00 de sábado.";
    QTest::newRow("sem dia útil") << QStringList{"turno", "editar", "PASTA", "1", "--dia", "seg=folga"}
                                  << "O turno não tem nenhum dia útil: ao menos um dia da semana precisa ser útil.";
    QTest::newRow("turno que não existe") << QStringList{"turno", "editar", "PASTA", "9", "--comercial"}
                                          << "Não existe o turno 9: nada foi alterado.";
    QTest::newRow("sem o número") << QStringList{"turno", "editar", "PASTA", "--comercial"} << "Falta o número do turno.";
}

void TstVeskAdmin::turnoRecusado() {
    QFETCH(QStringList, argumentos);
    QFETCH(QString, erro);
    QTemporaryDir pasta;
    EXECUTA_OK({"criar", pasta.path()});
    EXECUTA_OK({"turno", "adicionar", pasta.path(), "--comercial", "--tolerancia-acima", "00:10"});
    const QString antes = EXECUTA_OK({"turno", "listar", pasta.path()}).saida;
    FALHA_COM(VeskAdmin(argumentos.replaceInStrings(QRegularExpression(QStringLiteral("^PASTA$")), pasta.path())), erro);
    QCOMPARE(EXECUTA_OK({"turno", "listar", pasta.path()}).saida, antes);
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
