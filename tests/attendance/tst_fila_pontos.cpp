// Punches through outages: the station's queue file, which failures send a punch there
// and which refuse it, and the send of the queue through the punch rules, on both back ends.

#include "BaseFora.h"
#include "CenarioPonto.h"
#include "ExecucaoPrograma.h"
#include "SistemaPequeno.h"
#include "attendance/PontoComFila.h"
#include "record/Estacao.h"
#include "record/FilaPontos.h"
#include "store/Conexao.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Monday 15 March 2004; the queue is sent on the Wednesday after.
QDateTime Momento(int hora, int minuto, int segundo = 0) { return QDateTime(QDate(2004, 3, 15), QTime(hora, minuto, segundo)); }
const QDateTime Envio(QDate(2004, 3, 17), QTime(9, 30, 0));

// Shift 1, 08-12 and 14-18 on every day; employees 12 and 13 on it.
void PreparaFuncionarios(CenarioPonto& c) {
    std::array<DiaDoTurno, 7> dias;
    dias.fill(DiaDoTurno::Trabalho({HoraMs(8, 0), HoraMs(12, 0), HoraMs(14, 0), HoraMs(18, 0)}));
    AdicionaTurno(c.conexao(), dias, std::nullopt, std::nullopt, std::nullopt);
    AdicionaUsuario(c.conexao(), Funcionario(12, 1));
    AdicionaUsuario(c.conexao(), Funcionario(13, 1));
    c.carrega();
}

// A station on one back end with its queue file in a folder of its own.
class CenarioFila {
public:
    explicit CenarioFila(MotorTeste motor) : c(motor) { PreparaFuncionarios(c); }

    TDatabase& banco() { return c.base.banco(); }
    const TListaUsuarios* usuarios() { return c.estacao.usuarios.lista.get(); }
    // A punch queued for the station's data folder.
    void poe(int codigo, int marcacao, const QDateTime& momento) {
        fila.Acrescenta(banco().PastaDados(), NomeDaEstacao(), codigo, marcacao, momento);
    }
    EnvioDaFila envia() { return EnviaFila(banco(), c.estacao.escala, usuarios(), fila); }
    PontoRegistrado registra(int codigo, int marcacao, const QDateTime& momento, const FilaPontos& naFila) {
        TPonto ponto = PontoEm(codigo, marcacao, momento);
        return RegistraPontoComFila(banco(), c.estacao.escala, usuarios(), ponto, naFila);
    }

    CenarioPonto c;
    QTemporaryDir dados;
    const FilaPontos fila{dados.filePath(QStringLiteral("Tolvan/VESK/Fila/fila.sqlite"))};
};

#define CENARIO_FILA(nome)     \
    QFETCH(MotorTeste, motor); \
    EXIGE_MOTOR(motor);        \
    CenarioFila nome(motor)

// The punches of the journal in NSR order: "employee slot DATA_HORA-to-the-second offline GRAVACAO-to-the-second".
QStringList Diario(Conexao& conexao) {
    const auto r = conexao.Consulta(QStringLiteral(
        "SELECT COD_USUARIO, MARCACAO, DATA_HORA, OFFLINE, GRAVACAO FROM DIARIO_PONTO WHERE TIPO = 7 ORDER BY NSR"));
    QStringList linhas;
    for (int l = 0; l < r->linhas; ++l)
        linhas << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(TextoDoValor(*r, l, 0), TextoDoValor(*r, l, 1), TextoDoValor(*r, l, 2).left(19),
                           TextoDoValor(*r, l, 3), TextoDoValor(*r, l, 4).left(19));
    return linhas;
}

QString Iso(const QDateTime& momento) { return momento.toString(Qt::ISODate); }

QStringList Sequencias(const QList<PontoNaFila>& pontos) {
    QStringList lista;
    for (const PontoNaFila& p : pontos)
        lista << QStringLiteral("%1:%2:%3").arg(p.codUsuario).arg(p.marcacao).arg(p.momento.toString(Qt::ISODateWithMs));
    return lista;
}

int Modo(const QString& caminho) {
    struct stat info {};
    return ::stat(QFile::encodeName(caminho).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// What becomes of a punch's database, made unreachable or refusing, in each case of the table.
enum Queda { PastaRemovida, BaseApagada, ArquivoQueNaoEBase, SemHorario, SocketSemServidor, BaseInexistente };

}  // namespace

class TstFilaPontos : public QObject {
    Q_OBJECT

private slots:
    void filaGuardaEmOrdem();
    void filaNaoGravavelRecusaComClareza();
    void filaEmDiscoCheioNuncaDizGravado();
    void classificacaoDasFalhas_data();
    void classificacaoDasFalhas();
    void semConexaoVaiParaAFila_data();
    void semConexaoVaiParaAFila();
    void envioEmOrdemMarcadoOffline_data() { AdicionaMotores(); }
    void envioEmOrdemMarcadoOffline();
    void envioSemConexaoGuardaTudo_data() { AdicionaMotores(); }
    void envioSemConexaoGuardaTudo();
    void envioJaGravadoNaoDuplica_data() { AdicionaMotores(); }
    void envioJaGravadoNaoDuplica();
    void recusadaFicaDeLadoComMotivo_data() { AdicionaMotores(); }
    void recusadaFicaDeLadoComMotivo();
};

void TstFilaPontos::filaGuardaEmOrdem() {
    QTemporaryDir dados;
    const QString arquivo = dados.filePath(QStringLiteral("Tolvan/VESK/Fila/fila.sqlite"));
    const mode_t antes = ::umask(0);  // the modes do not come from the umask
    const FilaPontos fila(arquivo);
    const QDateTime primeiro(QDate(2024, 3, 1), QTime(8, 0, 0, 125));
    fila.Acrescenta(QStringLiteral("/dados/a"), QStringLiteral("caixa-1"), 7, 0, primeiro);
    fila.Acrescenta(QStringLiteral("/dados/b"), QStringLiteral("caixa-1"), 8, 1, primeiro.addSecs(60));
    const PontoNaFila terceiro = fila.Acrescenta(QStringLiteral("/dados/a"), QStringLiteral("caixa-1"), 9, 2, primeiro.addSecs(120));
    ::umask(antes);
    QCOMPARE(Modo(arquivo), 0600);
    QCOMPARE(Modo(QFileInfo(arquivo).path()), 0700);

    // another open of the file (another process, after a restart) reads them back in order
    const FilaPontos lida(arquivo);
    QCOMPARE(Sequencias(lida.Pendentes(QStringLiteral("/dados/a"))),
             (QStringList{QStringLiteral("7:0:2024-03-01T08:00:00.125"), QStringLiteral("9:2:2024-03-01T08:02:00.125")}));
    QCOMPARE(lida.Pendentes(QStringLiteral("/dados/a")).first().estacao, QStringLiteral("caixa-1"));

    // set aside: no longer sent, still listed with its reason; a removed one is gone, and
    // its number is never given again
    lida.Recusa(terceiro.sequencia, QStringLiteral("recusada"));
    QCOMPARE(lida.ContaPendentes(QStringLiteral("/dados/a")), 1);
    lida.Remove(terceiro.sequencia);
    const PontoNaFila quarto = lida.Acrescenta(QStringLiteral("/dados/a"), QStringLiteral("caixa-1"), 9, 3, primeiro);
    QVERIFY(quarto.sequencia > terceiro.sequencia);
    const QList<PontoNaFila> todos = lida.Todos();
    QCOMPARE(todos.size(), 3);
    QCOMPARE(todos.at(1).pasta, QStringLiteral("/dados/b"));
    QCOMPARE(FilaPontos(dados.filePath(QStringLiteral("nenhuma.sqlite"))).Todos().size(), 0);
    QVERIFY(!QFileInfo::exists(dados.filePath(QStringLiteral("nenhuma.sqlite"))));  // reading makes no file
}

// A queue whose folder cannot be made (a file in its place), or whose file is no database.
void TstFilaPontos::filaNaoGravavelRecusaComClareza() {
    QTemporaryDir dados;
    QFile ocupa(dados.filePath(QStringLiteral("Fila")));
    QVERIFY(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    const FilaPontos semPasta(dados.filePath(QStringLiteral("Fila/fila.sqlite")));
    try {
        semPasta.Acrescenta(QStringLiteral("/dados"), QStringLiteral("caixa"), 1, 0, Momento(8, 0));
        QFAIL("a fila sem pasta aceitou a marcação");
    } catch (const Erro& e) {
        QVERIFY2(MensagemDe(e).startsWith(QStringLiteral("Erro na fila de marcações sem conexão \"") + semPasta.Arquivo() +
                                          QStringLiteral("\": não foi possível criar a pasta")),
                 qPrintable(MensagemDe(e)));
    }

    QFile estranho(dados.filePath(QStringLiteral("estranho.sqlite")));
    QVERIFY(estranho.open(QIODevice::WriteOnly));
    estranho.write(QByteArray(4096, 'x'));
    estranho.close();
    QVERIFY_THROWS_EXCEPTION(Erro, FilaPontos(estranho.fileName()).Acrescenta(QStringLiteral("/d"), QStringLiteral("c"), 1, 0,
                                                                               Momento(8, 0)));
}

// The queue's file system full while the database is out of reach: the punch is refused in
// Portuguese, and every punch answered as queued is in the queue and reaches the database
// when it is back; the queue takes punches again once there is room.
void TstFilaPontos::filaEmDiscoCheioNuncaDizGravado() {
    SistemaPequeno sistema(QStringLiteral("1m"));
    EXIGE_MONTAGEM(sistema);
    CenarioFila f(MotorTeste::SQLite);
    const FilaPontos fila(sistema.Caminho() + QStringLiteral("/Fila/fila.sqlite"));
    BaseFora fora(MotorTeste::SQLite, f.c.base.pasta(), f.banco());
    QCOMPARE(f.registra(12, 0, Momento(8, 0), fila).destino, DestinoPonto::NaFila);

    QFile enchimento(sistema.Caminho() + QStringLiteral("/enchimento"));
    QVERIFY(enchimento.open(QIODevice::WriteOnly));
    const QByteArray bloco(4096, 'x');
    while (enchimento.write(bloco) == bloco.size() && enchimento.flush()) {
    }
    enchimento.close();
    int naFila = 1;
    PontoRegistrado registrado;
    for (int minuto = 1; minuto < 100; ++minuto) {  // a page the file already had may take one or two
        registrado = f.registra(12, 1, Momento(12, minuto), fila);
        if (registrado.destino != DestinoPonto::NaFila) break;
        ++naFila;
    }
    QCOMPARE(registrado.destino, DestinoPonto::NaoGravado);
    QVERIFY2(registrado.falhas.last().startsWith(QStringLiteral(
                 "A base de dados não pôde ser alcançada e a marcação não pôde ser guardada nesta estação; o ponto não foi "
                 "registrado.\r\nErro: Erro na fila de marcações sem conexão")),
             qPrintable(registrado.falhas.join('|')));
    QCOMPARE(fila.Todos().size(), naFila);

    QVERIFY(enchimento.remove());
    QCOMPARE(f.registra(12, 2, Momento(14, 0), fila).destino, DestinoPonto::NaFila);
    fora.Volta();
    QCOMPARE(EnviaFila(f.banco(), f.c.estacao.escala, f.usuarios(), fila).enviados, naFila + 1);
    QCOMPARE(Diario(f.c.conexao()).size(), naFila + 1);
}

void TstFilaPontos::classificacaoDasFalhas_data() {
    QTest::addColumn<MotorTeste>("motor");
    QTest::addColumn<int>("queda");
    QTest::addColumn<NaturezaFalha>("natureza");
    QTest::newRow("sqlite: pasta de dados removida") << MotorTeste::SQLite << int(PastaRemovida) << NaturezaFalha::Inacessivel;
    QTest::newRow("sqlite: vesk.sqlite apagado") << MotorTeste::SQLite << int(BaseApagada) << NaturezaFalha::Inacessivel;
    QTest::newRow("sqlite: arquivo que não é base") << MotorTeste::SQLite << int(ArquivoQueNaoEBase) << NaturezaFalha::Recusa;
    QTest::newRow("sqlite: turno sem horário") << MotorTeste::SQLite << int(SemHorario) << NaturezaFalha::Recusa;
    QTest::newRow("postgresql: socket sem servidor") << MotorTeste::SQLite << int(SocketSemServidor) << NaturezaFalha::Inacessivel;
    QTest::newRow("postgresql: base inexistente") << MotorTeste::PostgreSQL << int(BaseInexistente) << NaturezaFalha::Recusa;
    QTest::newRow("postgresql: turno sem horário") << MotorTeste::PostgreSQL << int(SemHorario) << NaturezaFalha::Recusa;
}

void TstFilaPontos::classificacaoDasFalhas() {
    QFETCH(int, queda);
    QFETCH(NaturezaFalha, natureza);
    CENARIO_PONTO(c);
    PreparaFuncionarios(c);
    c.conexao();  // the station's connection is open when the database goes
    std::optional<BaseFora> fora;
    QTemporaryDir semServidor;
    TDatabase outra;
    TDatabase* banco = &c.base.banco();
    switch (queda) {
    case PastaRemovida: fora.emplace(MotorTeste::SQLite, c.base.pasta(), c.base.banco()); QVERIFY(fora->Fora()); break;
    case BaseApagada:
        c.base.banco().Close();
        QVERIFY(QFile::remove(c.base.pasta() + QStringLiteral("/vesk.sqlite")));
        break;
    case ArquivoQueNaoEBase: {
        QVERIFY(QFile::remove(c.base.pasta() + QStringLiteral("/vesk.sqlite")));
        QFile lixo(c.base.pasta() + QStringLiteral("/vesk.sqlite"));
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(8192, 'x'));
        break;
    }
    case SemHorario: c.estacao.escala.turnos.clear(); break;
    case SocketSemServidor:
        DefineServidor(semServidor.path(),
                       QStringLiteral("host=%1 port=5999 user=postgres dbname=postgres").arg(semServidor.path()));
        outra.DefinePasta(semServidor.path());
        banco = &outra;
        break;
    case BaseInexistente:
        DefineServidor(semServidor.path(), ConexaoComBanco(QStringLiteral("vozer_base_que_nao_existe")));
        outra.DefinePasta(semServidor.path());
        banco = &outra;
        break;
    }
    TPonto ponto = PontoEm(12, 0, Momento(8, 0));
    const PontoSalvo salvo = SalvaPonto(*banco, c.estacao.escala, c.estacao.usuarios.lista.get(), ponto);
    QVERIFY(!salvo.gravado);
    QVERIFY(!salvo.falhas.isEmpty());
    QCOMPARE(salvo.natureza, natureza);
}

void TstFilaPontos::semConexaoVaiParaAFila_data() {
    QTest::addColumn<MotorTeste>("motor");
    QTest::addColumn<BaseFora::Servidor>("servidor");
    QTest::newRow("sqlite: pasta de dados removida") << MotorTeste::SQLite << BaseFora::Servidor::Ausente;
    QTest::newRow("postgresql: nenhum servidor no socket") << MotorTeste::PostgreSQL << BaseFora::Servidor::Ausente;
    QTest::newRow("postgresql: rede que engole os pacotes") << MotorTeste::PostgreSQL << BaseFora::Servidor::Mudo;
}

// Queued after the connection's wait, and sent once the database is back.
void TstFilaPontos::semConexaoVaiParaAFila() {
    QFETCH(BaseFora::Servidor, servidor);
    CENARIO_FILA(f);
    QCOMPARE(f.registra(12, 0, Momento(8, 1, 5), f.fila).destino, DestinoPonto::Gravado);
    BaseFora fora(f.c.base.motor(), f.c.base.pasta(), f.banco(), servidor);
    const PontoRegistrado registrado = f.registra(12, 1, Momento(12, 2, 7), f.fila);
    QCOMPARE(registrado.destino, DestinoPonto::NaFila);
    QCOMPARE(registrado.falhas, QStringList());
    const QList<PontoNaFila> pendentes = f.fila.Pendentes(f.banco().PastaDados());
    QCOMPARE(Sequencias(pendentes), QStringList{QStringLiteral("12:1:2004-03-15T12:02:07.000")});
    QCOMPARE(pendentes.first().estacao, NomeDaEstacao());

    // nor the queue: not recorded at all, and it says so
    const PontoRegistrado recusado =
        f.registra(12, 2, Momento(14, 0), FilaPontos(QStringLiteral("/proc/vozer-sem-pasta/fila.sqlite")));
    QCOMPARE(recusado.destino, DestinoPonto::NaoGravado);
    QVERIFY2(recusado.falhas.last().startsWith(QStringLiteral(
                 "A base de dados não pôde ser alcançada e a marcação não pôde ser guardada nesta estação; o ponto não foi "
                 "registrado.\r\nErro: Erro na fila de marcações sem conexão")),
             qPrintable(recusado.falhas.join('|')));

    fora.Volta();
    QCOMPARE(f.envia().enviados, 1);
    const QStringList diario = Diario(f.c.conexao());
    QCOMPARE(diario.size(), 2);
    QVERIFY2(diario.last().startsWith(QStringLiteral("12 1 2004-03-15T12:02:07 1")), qPrintable(diario.last()));
}

// Punches queued one after another, another folder's among them, sent on the Wednesday:
// in order, flagged off-line, recorded when they reached the database.
void TstFilaPontos::envioEmOrdemMarcadoOffline() {
    CENARIO_FILA(f);
    f.poe(13, 0, Momento(8, 5));
    f.fila.Acrescenta(QStringLiteral("/outra/pasta"), NomeDaEstacao(), 12, 0, Momento(8, 6));
    f.poe(12, 0, Momento(7, 58));
    f.poe(13, 1, Momento(12, 1));
    f.c.relogio.Define(Envio);

    const EnvioDaFila envio = f.envia();
    QCOMPARE(envio.enviados, 3);
    QCOMPARE(envio.recusados, 0);
    QCOMPARE(envio.pendentes, 0);
    QVERIFY(!envio.parada);
    QCOMPARE(envio.falhas, QStringList());
    const QString gravacao = Iso(Envio);
    QCOMPARE(Diario(f.c.conexao()), (QStringList{QStringLiteral("13 0 2004-03-15T08:05:00 1 ") + gravacao,
                                                 QStringLiteral("12 0 2004-03-15T07:58:00 1 ") + gravacao,
                                                 QStringLiteral("13 1 2004-03-15T12:01:00 1 ") + gravacao}));
    QCOMPARE(f.c.base.texto(QStringLiteral("SELECT SAIDA1 FROM PONTOS WHERE COD_USUARIO = 13")), QStringLiteral("12:01:00"));
    QCOMPARE(f.fila.Pendentes(f.banco().PastaDados()).size(), 0);
    QCOMPARE(f.fila.Todos().size(), 1);  // the other folder's waits for its own database
}

void TstFilaPontos::envioSemConexaoGuardaTudo() {
    CENARIO_FILA(f);
    f.poe(12, 0, Momento(8, 0));
    f.poe(13, 0, Momento(8, 1));
    {
        BaseFora fora(f.c.base.motor(), f.c.base.pasta(), f.banco());
        const EnvioDaFila envio = f.envia();
        QCOMPARE(envio.enviados, 0);
        QCOMPARE(envio.parada, std::optional(NaturezaFalha::Inacessivel));
        QCOMPARE(envio.pendentes, 2);
        QCOMPARE(f.fila.Pendentes(f.banco().PastaDados()).size(), 2);
    }
    QCOMPARE(f.envia().enviados, 2);
    QCOMPARE(Diario(f.c.conexao()).size(), 2);
}

// The first send was committed but its answer lost (the punch was queued after its commit):
// the journal finds it, and nothing is stored twice.
void TstFilaPontos::envioJaGravadoNaoDuplica() {
    CENARIO_FILA(f);
    TPonto ponto = PontoEm(12, 0, Momento(8, 0, 30));
    QVERIFY(SalvaPontoDaFila(f.banco(), f.c.estacao.escala, f.usuarios(), ponto).gravado);
    f.poe(12, 0, Momento(8, 0, 30));
    f.poe(12, 1, Momento(12, 0));

    QCOMPARE(f.envia().enviados, 2);
    const QStringList diario = Diario(f.c.conexao());
    QCOMPARE(diario.size(), 2);
    QVERIFY(diario.at(0).startsWith(QStringLiteral("12 0 2004-03-15T08:00:30 1")));
    QVERIFY(diario.at(1).startsWith(QStringLiteral("12 1 2004-03-15T12:00:00 1")));
    QCOMPARE(f.c.base.texto(QStringLiteral("SELECT COUNT(*) FROM PONTOS")), QStringLiteral("1"));
    QCOMPARE(f.fila.Todos().size(), 0);
}

// Employee 13 removed while the punch waited: set aside with the reason, never dropped;
// the punch after it goes on.
void TstFilaPontos::recusadaFicaDeLadoComMotivo() {
    CENARIO_FILA(f);
    f.poe(13, 0, Momento(8, 0));
    f.poe(12, 0, Momento(8, 2));
    RemoveUsuario(f.c.conexao(), 13, false);

    const EnvioDaFila envio = f.envia();
    QVERIFY2(envio.falhas.isEmpty(), qPrintable(envio.falhas.join('|')));
    QCOMPARE(envio.enviados, 1);
    QCOMPARE(envio.recusados, 1);
    QCOMPARE(envio.pendentes, 0);
    QCOMPARE(Diario(f.c.conexao()).size(), 1);
    const QList<PontoNaFila> todos = f.fila.Todos();
    QCOMPARE(todos.size(), 1);
    QCOMPARE(todos.first().codUsuario, 13);
    QCOMPARE(todos.first().recusa,
             QStringLiteral("Erro ao salvar ponto.\r\nErro: O usuário de código 13 não está mais cadastrado."));
    QCOMPARE(f.envia().enviados, 0);  // not sent again

    // vesk-admin fila lists it, from the queue file of the user's station
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), f.dados.path());
    const Execucao lista = VeskAdmin({QStringLiteral("fila")}, ambiente);
    QCOMPARE(lista.codigo, 0);
    QVERIFY2(lista.saida.contains(QStringLiteral("\t15/03/2004 08:00:00\t13\tENTRADA1\t") + NomeDaEstacao() + QLatin1Char('\t') +
                                  f.banco().PastaDados() +
                                  QStringLiteral("\trecusada: Erro ao salvar ponto. Erro: O usuário de código 13 não está "
                                                 "mais cadastrado.\n")),
             qPrintable(lista.saida));
}

QTEST_MAIN(TstFilaPontos)
#include "tst_fila_pontos.moc"
