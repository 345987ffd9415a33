// The office's employees on both back ends: the form's checks (those of vesk-admin), the
// list searched and filtered, the dismissal journalled as an exclusion with every punch
// kept, and the accessible names of the form's controls.

#include "BaseTeste.h"
#include "Cadastros.h"
#include "ControlesDaJanela.h"
#include "MensagensRoteiro.h"
#include "NomesAcessiveis.h"
#include "RelogioTeste.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioAlteracoesGestao.h"
#include "attendance/uTurnos.h"
#include "attendance/uUsuario.h"
#include "office/AbaFuncionarios.h"
#include "office/CadastroFuncionarios.h"
#include "office/DialogoDesligamento.h"
#include "office/FormularioFuncionario.h"
#include "record/AncorasDiario.h"
#include "record/ConferenciaAncoras.h"
#include "record/CadastroDoRegistro.h"
#include "record/DiarioPonto.h"
#include "record/RepositorioEmpregados.h"
#include "settings/Erro.h"
#include "store/Conexao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

constexpr int Administrador = 1;
const QString CpfValido = QStringLiteral("111.444.777-35");
const QDateTime Momento(QDate(2026, 3, 2), QTime(9, 30), QTimeZone(-3 * 3600));

TUsuario Usuario(int codigo, const QString& nome, int tipo, std::optional<int> turno, int categoria = 0) {
    TUsuario u;
    u.Codigo = codigo;
    u.Nome = nome;
    u.Tipo = tipo;
    u.Turno = turno;
    u.Categoria = categoria;
    return u;
}

// Shift 1; the administrator 1 (type 0, no shift), João 10 and Maria 11 on shift 1 (Maria
// an employee of the legal record), Zé 12 (type 0, no shift).
void Prepara(Conexao& conexao) {
    CriaTabelasVesk(conexao);
    AdicionaTurnoComercial(conexao);
    AdicionaUsuario(conexao, Usuario(Administrador, QStringLiteral("Ana Administradora"), 0, std::nullopt, 1));
    AdicionaUsuario(conexao, Usuario(10, QStringLiteral("João da Silva"), 1, 1));
    AdicionaUsuario(conexao, Usuario(11, QStringLiteral("Maria Souza"), 2, 1));
    AdicionaUsuario(conexao, Usuario(12, QStringLiteral("Zé Ninguém"), 0, std::nullopt));
    DefineEmpregado(conexao, {11, QStringLiteral("52998224725"), QDate(2020, 5, 4), QStringLiteral("Caixa")});
}

QList<int> CodigosNaTabela(const QTableView& tabela) {
    QList<int> codigos;
    for (int l = 0; l < tabela.model()->rowCount(); ++l) codigos << tabela.model()->index(l, 0).data().toInt();
    return codigos;
}

}  // namespace

class TstFuncionarios : public QObject {
    Q_OBJECT
private slots:
    void fichaConferida_data();
    void fichaConferida();
    void formularioMostraOErro_data() { AdicionaMotores(); }
    void formularioMostraOErro();
    void colunasDaLista_data();
    void colunasDaLista();
    void listaFiltrada_data();
    void listaFiltrada();
    void desligamentoExcluiDoRegistroEGuardaMarcacoes_data() { AdicionaMotores(); }
    void desligamentoExcluiDoRegistroEGuardaMarcacoes();
    void estacaoDeixaDeOferecerODesligado_data();
    void estacaoDeixaDeOferecerODesligado();
    void controlesComNomeAcessivel();
};

void TstFuncionarios::fichaConferida_data() {
    AdicionaColunaMotor();
    QTest::addColumn<bool>("novo");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("turno");  // 0: none
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("erro");  // a part of it; empty: accepted
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, QStringLiteral("código repetido")) << true << 10 << QStringLiteral("Outro Nome") << 1 << 1 << QString()
                                                           << QStringLiteral("já existe usuário com o código 10");
        LinhaMotor(m, QStringLiteral("nome confundível")) << true << 20 << QStringLiteral("JOÃO DA SILVA") << 4 << 1 << QString()
                                                            << QStringLiteral("a estação não distingue o nome \"JOÃO DA SILVA\" do nome \"João da Silva\" do usuário 10");
        LinhaMotor(m, QStringLiteral("alterado para nome confundível")) << false << 11 << QStringLiteral("joão da silva") << 2 << 1
                                                                          << QString() << QStringLiteral("O usuário não foi alterado:");
        LinhaMotor(m, QStringLiteral("CPF errado")) << true << 20 << QStringLiteral("Carla Dias") << 1 << 1
                                                      << QStringLiteral("111.444.777-36") << QStringLiteral("O CPF \"111.444.777-36\" do funcionário não é válido");
        LinhaMotor(m, QStringLiteral("turno inexistente")) << true << 20 << QStringLiteral("Carla Dias") << 1 << 7 << QString()
                                                             << QStringLiteral("o turno 7 não existe em PONTOCONF");
        LinhaMotor(m, QStringLiteral("tipo fora da faixa")) << true << 20 << QStringLiteral("Carla Dias") << 5 << 1 << QString()
                                                              << QStringLiteral("O tipo 5 não existe: o tipo vai de 0 a 4.");
        LinhaMotor(m, QStringLiteral("novo válido")) << true << 20 << QStringLiteral("Carla Dias") << 1 << 1 << CpfValido << QString();
        LinhaMotor(m, QStringLiteral("alteração válida")) << false << 10 << QStringLiteral("João da Silva Jr") << 4 << 0 << CpfValido
                                                            << QString();
        LinhaMotor(m, QStringLiteral("o próprio nome mantido")) << false << 11 << QStringLiteral("MARIA SOUZA") << 2 << 1 << QString()
                                                                  << QString();
    }
}

// What is refused leaves every table as it was; what is accepted is in USUARIOS, in the
// legal record (with a CPF) and in the change log with the signed-in user.
void TstFuncionarios::fichaConferida() {
    BASE_TESTE(base);
    QFETCH(bool, novo);
    QFETCH(int, codigo);
    QFETCH(QString, nome);
    QFETCH(int, tipo);
    QFETCH(int, turno);
    QFETCH(QString, cpf);
    QFETCH(QString, erro);
    const RelogioTeste relogio(Momento);
    Prepara(base.conexao());
    const QString diarioAntes = base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO"));
    FichaFuncionario ficha{codigo, nome, tipo, turno ? std::optional<int>(turno) : std::nullopt, cpf, {}, QStringLiteral("Auxiliar")};
    QString recusa;
    try {
        GravaFuncionario(base.conexao(), ficha, novo, Administrador);
    } catch (const Erro& e) {
        recusa = MensagemDe(e);
    }
    if (!erro.isEmpty()) {
        QVERIFY2(recusa.contains(erro), qPrintable(recusa));
        QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")), QStringLiteral("4"));
        QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO")), diarioAntes);
        QCOMPARE(RepositorioAlteracoesGestao(base.conexao()).LeTodas().size(), 0);
        return;
    }
    QCOMPARE(recusa, QString());
    QCOMPARE(base.texto(QStringLiteral("SELECT NOME FROM USUARIOS WHERE CODIGO = $1"), {ParamInteiro(codigo)}), nome);
    QCOMPARE(base.texto(QStringLiteral("SELECT TIPO FROM USUARIOS WHERE CODIGO = $1"), {ParamInteiro(codigo)}), QString::number(tipo));
    QCOMPARE(base.texto(QStringLiteral("SELECT TURNO FROM USUARIOS WHERE CODIGO = $1"), {ParamInteiro(codigo)}),
             turno ? QString::number(turno) : QString());
    const auto empregado = RepositorioEmpregados(base.conexao()).LeEmpregado(codigo);
    QVERIFY(empregado.has_value());
    QCOMPARE(empregado->cargo, QStringLiteral("Auxiliar"));
    QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO")), QString::number(diarioAntes.toInt() + 1));
    QCOMPARE(base.texto(QStringLiteral("SELECT OPERACAO FROM DIARIO_PONTO WHERE NSR = (SELECT MAX(NSR) FROM DIARIO_PONTO)")),
             codigo == 11 ? QStringLiteral("A") : QStringLiteral("I"));
    const QList<AlteracaoGestao> log = RepositorioAlteracoesGestao(base.conexao()).LeTodas();
    QCOMPARE(log.size(), 2);
    for (const AlteracaoGestao& a : log) {
        QCOMPARE(a.responsavel, std::optional<int>(Administrador));
        QCOMPARE(a.chave, QString::number(codigo));
        QCOMPARE(a.momento, QStringLiteral("2026-03-02T09:30:00.000-03:00"));
    }
}

void TstFuncionarios::formularioMostraOErro() {
    BASE_TESTE(base);
    MensagensRoteiro mensagens;
    const UsaMensagens usa(mensagens);
    Prepara(base.conexao());
    FormularioFuncionario formulario(base.conexao(), Administrador, nullptr);
    ControleDaJanela<QLineEdit>(formulario, "edCodigo")->setText(QStringLiteral("30"));
    ControleDaJanela<QLineEdit>(formulario, "edNome")->setText(QStringLiteral("Rita Lopes"));
    ControleDaJanela<QLineEdit>(formulario, "edCpf")->setText(QStringLiteral("123"));
    ControleDaJanela<QPushButton>(formulario, "btnGravar")->click();
    QCOMPARE(mensagens.mostradas.size(), 1);
    QCOMPARE(mensagens.mostradas[0].tipo, MensagemMostrada::Erro);
    QVERIFY2(mensagens.mostradas[0].texto.contains(QStringLiteral("O CPF \"123\"")), qPrintable(mensagens.mostradas[0].texto));
    QCOMPARE(formulario.result(), int(QDialog::Rejected));

    ControleDaJanela<QLineEdit>(formulario, "edCpf")->setText(CpfValido);
    ControleDaJanela<QLineEdit>(formulario, "edAdmissao")->setText(QStringLiteral("01/02/2026"));
    auto* turno = ControleDaJanela<QComboBox>(formulario, "cbTurno");
    turno->setCurrentIndex(turno->findData(1));
    ControleDaJanela<QPushButton>(formulario, "btnGravar")->click();
    QCOMPARE(mensagens.mostradas.size(), 1);
    QCOMPARE(formulario.result(), int(QDialog::Accepted));
    const auto empregado = RepositorioEmpregados(base.conexao()).LeEmpregado(30);
    QVERIFY(empregado.has_value());
    QCOMPARE(empregado->admissao, QDate(2026, 2, 1));
    QCOMPARE(base.texto(QStringLiteral("SELECT TURNO FROM USUARIOS WHERE CODIGO = 30")), QStringLiteral("1"));
}

void TstFuncionarios::colunasDaLista_data() {
    AdicionaColunaMotor();
    QTest::addColumn<int>("linha");
    QTest::addColumn<QStringList>("colunas");
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, QStringLiteral("no registro")) << 2 << QStringList{QStringLiteral("11"), QStringLiteral("Maria Souza"),
            QStringLiteral("2 ponto e outro"), QStringLiteral("1"), QStringLiteral("529.982.247-25"), QStringLiteral("04/05/2020"),
            QStringLiteral("Caixa"), QStringLiteral("Ativo")};
        LinhaMotor(m, QStringLiteral("fora do registro")) << 1 << QStringList{QStringLiteral("10"), QStringLiteral("João da Silva"),
            QStringLiteral("1 VESK, ponto e outro"), QStringLiteral("1"), QString(), QString(), QString(), QStringLiteral("Ativo")};
        LinhaMotor(m, QStringLiteral("só o CPF, sem turno")) << 3 << QStringList{QStringLiteral("12"), QStringLiteral("Zé Ninguém"),
            QStringLiteral("0 nenhum"), QString(), QStringLiteral("111.444.777-35"), QString(), QString(),
            QStringLiteral("Ativo")};
    }
}

// Every column as the list shows it, from USUARIOS and EMPREGADOS (the dismissal's column:
// desligamentoExcluiDoRegistroEGuardaMarcacoes); an employee with no admission or role.
void TstFuncionarios::colunasDaLista() {
    BASE_TESTE(base);
    QFETCH(int, linha);
    QFETCH(QStringList, colunas);
    Prepara(base.conexao());
    DefineEmpregado(base.conexao(), {12, QStringLiteral("11144477735"), QDate(), QString()});
    AbaFuncionarios aba(base.conexao(), Administrador);
    const QAbstractItemModel* lista = ControleDaJanela<QTableView>(aba, "tabela")->model();
    QStringList lidas;
    for (int c = 0; c < lista->columnCount(); ++c) lidas << lista->index(linha, c).data().toString();
    QCOMPARE(lidas, colunas);
}

void TstFuncionarios::listaFiltrada_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QVariant>("tipo");   // invalid: every type
    QTest::addColumn<QVariant>("turno");  // invalid: every shift; -1: without one
    QTest::addColumn<QList<int>>("codigos");
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, QStringLiteral("todos")) << QString() << QVariant() << QVariant() << QList<int>{1, 10, 11, 12};
        LinhaMotor(m, QStringLiteral("parte do nome")) << QStringLiteral("SILVA") << QVariant() << QVariant() << QList<int>{10};
        LinhaMotor(m, QStringLiteral("nome acentuado")) << QStringLiteral("ninguém") << QVariant() << QVariant() << QList<int>{12};
        LinhaMotor(m, QStringLiteral("início do código")) << QStringLiteral("1") << QVariant() << QVariant() << QList<int>{1, 10, 11, 12};
        LinhaMotor(m, QStringLiteral("código")) << QStringLiteral("11") << QVariant() << QVariant() << QList<int>{11};
        LinhaMotor(m, QStringLiteral("CPF formatado")) << QStringLiteral("529.982") << QVariant() << QVariant() << QList<int>{11};
        LinhaMotor(m, QStringLiteral("CPF sem pontos")) << QStringLiteral("98224725") << QVariant() << QVariant() << QList<int>{11};
        LinhaMotor(m, QStringLiteral("tipo")) << QString() << QVariant(0) << QVariant() << QList<int>{1, 12};
        LinhaMotor(m, QStringLiteral("turno")) << QString() << QVariant() << QVariant(1) << QList<int>{10, 11};
        LinhaMotor(m, QStringLiteral("sem turno")) << QString() << QVariant() << QVariant(-1) << QList<int>{1, 12};
        LinhaMotor(m, QStringLiteral("texto, tipo e turno")) << QStringLiteral("a") << QVariant(2) << QVariant(1) << QList<int>{11};
        LinhaMotor(m, QStringLiteral("nada")) << QStringLiteral("xyz") << QVariant() << QVariant() << QList<int>{};
    }
}

// Typed in the search field and picked in the boxes, as the clerk does.
void TstFuncionarios::listaFiltrada() {
    BASE_TESTE(base);
    QFETCH(QString, texto);
    QFETCH(QVariant, tipo);
    QFETCH(QVariant, turno);
    QFETCH(QList<int>, codigos);
    Prepara(base.conexao());
    AbaFuncionarios aba(base.conexao(), Administrador);
    auto* pesquisa = ControleDaJanela<QLineEdit>(aba, "edPesquisa");
    pesquisa->setText(texto);
    auto* tipos = ControleDaJanela<QComboBox>(aba, "cbTipo");
    tipos->setCurrentIndex(tipos->findData(tipo));
    auto* turnos = ControleDaJanela<QComboBox>(aba, "cbTurno");
    turnos->setCurrentIndex(turnos->findData(turno));
    QCOMPARE(CodigosNaTabela(*ControleDaJanela<QTableView>(aba, "tabela")), codigos);
}

// The legal record gets the exclusion of the employee, with the date kept beside it; the
// punches in PONTOS and in the journal stay, and the list says so.
void TstFuncionarios::desligamentoExcluiDoRegistroEGuardaMarcacoes() {
    BASE_TESTE(base);
    Conexao& conexao = base.conexao();
    Prepara(conexao);
    base.executa(QStringLiteral("INSERT INTO PONTOS (COD_USUARIO, DATA) VALUES (11, $1)"), {ParamData(QDate(2026, 2, 27))});
    TransacaoDoDiario(conexao, [&] { RegistraMarcacao(conexao, 11, Momento.addDays(-3), 0); });
    const int diarioAntes = base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO")).toInt();

    QCOMPARE(DesligaFuncionario(conexao, 11, QDate(2026, 2, 28), Administrador), QStringList());

    QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO")).toInt(), diarioAntes + 1);
    // the exclusion anchored outside the database, as a station's punch
    const ConferenciaAncoras ancoras = ConfereAncoras(conexao, {ArquivoDeAncoras(base.pasta())});
    QCOMPARE(ancoras.divergencias, QStringList());
    QCOMPARE(ancoras.conferidos, QList<qint64>{1});
    const QString ultima = QStringLiteral(" FROM DIARIO_PONTO WHERE NSR = (SELECT MAX(NSR) FROM DIARIO_PONTO)");
    QCOMPARE(base.texto(QStringLiteral("SELECT TIPO") + ultima), QStringLiteral("5"));
    QCOMPARE(base.texto(QStringLiteral("SELECT OPERACAO") + ultima), QStringLiteral("E"));
    QCOMPARE(base.texto(QStringLiteral("SELECT COD_USUARIO") + ultima), QStringLiteral("11"));
    QCOMPARE(base.texto(QStringLiteral("SELECT CPF") + ultima), QStringLiteral("52998224725"));
    QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO WHERE TIPO = 7 AND COD_USUARIO = 11")), QStringLiteral("1"));
    QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM PONTOS WHERE COD_USUARIO = 11")), QStringLiteral("1"));
    QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 11")), QStringLiteral("1"));
    QVERIFY(!RepositorioEmpregados(conexao).LeEmpregado(11).has_value());
    const QList<AlteracaoGestao> log = RepositorioAlteracoesGestao(conexao).LeTodas();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].descricao, QStringLiteral("desligado em 28/02/2026"));
    QCOMPARE(log[0].responsavel, std::optional<int>(Administrador));

    AbaFuncionarios aba(conexao, Administrador);
    const QAbstractItemModel* lista = ControleDaJanela<QTableView>(aba, "tabela")->model();
    QCOMPARE(lista->index(2, 0).data().toInt(), 11);
    QCOMPARE(lista->index(2, 7).data().toString(), QStringLiteral("Desligado em 28/02/2026"));
    QCOMPARE(lista->index(1, 7).data().toString(), QStringLiteral("Ativo"));

    QVERIFY_THROWS_EXCEPTION(Erro, DesligaFuncionario(conexao, 99, QDate(2026, 2, 28), Administrador));
}

// The station, started on the same folder, no longer offers a worker dismissed before
// today; on the day of the dismissal itself the worker still punches.
void TstFuncionarios::estacaoDeixaDeOferecerODesligado_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QDate>("desligamento");
    QTest::addColumn<bool>("oferecido");
    for (const MotorTeste motor : Motores()) {
        LinhaMotor(motor, "desligado ontem") << Momento.date().addDays(-1) << false;
        LinhaMotor(motor, "desligado hoje") << Momento.date() << true;
    }
}

void TstFuncionarios::estacaoDeixaDeOferecerODesligado() {
    QFETCH(QDate, desligamento);
    QFETCH(bool, oferecido);
    BASE_TESTE(base);
    Prepara(base.conexao());
    DesligaFuncionario(base.conexao(), 11, desligamento, Administrador);
    RelogioTeste relogio(Momento);
    const UsaRelogio usa(relogio);
    Escala escala;
    UsuariosEstacao usuarios;
    CarregaTurnos(base.banco(), escala);
    CarregaUsuarios(base.banco(), escala, usuarios);
    QList<int> oferecidos;
    for (int i = 0; i < usuarios.lista->Count(); ++i) oferecidos << usuarios.lista->Item(i)->Codigo;
    QCOMPARE(oferecidos.contains(11), oferecido);
    QVERIFY(oferecidos.contains(10));
}

void TstFuncionarios::controlesComNomeAcessivel() {
    BaseTeste base(MotorTeste::SQLite);
    Prepara(base.conexao());
    const Funcionario maria = LeFuncionarios(base.conexao()).at(2);
    FormularioFuncionario novo(base.conexao(), Administrador, nullptr);
    FormularioFuncionario alteracao(base.conexao(), Administrador, &maria);
    AbaFuncionarios aba(base.conexao(), Administrador);
    DialogoDesligamento desligamento(base.conexao(), Administrador, 11, maria.usuario.Nome);
    for (const QWidget* janela : QList<const QWidget*>{&novo, &alteracao, &aba, &desligamento}) {
        QCOMPARE(NomesDiferentesDosRotulos(*janela), QStringList());
        QCOMPARE(ControlesSemNome(*janela), QStringList());
    }
    QCOMPARE(ControleDaJanela<QLineEdit>(novo, "edCodigo")->accessibleName(), QStringLiteral("Código"));
    QCOMPARE(ControleDaJanela<QLineEdit>(alteracao, "edCpf")->text(), QStringLiteral("529.982.247-25"));
}

QTEST_MAIN(TstFuncionarios)
#include "tst_funcionarios.moc"
