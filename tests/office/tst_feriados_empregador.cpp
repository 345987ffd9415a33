// The office's "Feriados" and "Empregador" tabs on both back ends: the national holidays
// added once through vesk-admin's code, local ones added, refused and removed, the employer
// form checked and journalled once, every change in the change log with the signed-in
// user, and the accessible names of both tabs.

#include "BaseTeste.h"
#include "Cadastros.h"
#include "ControlesDaJanela.h"
#include "FeriadosNacionais.h"
#include "MensagensRoteiro.h"
#include "NomesAcessiveis.h"
#include "RelogioTeste.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioAlteracoesGestao.h"
#include "data/RepositorioFeriados.h"
#include "office/AbaEmpregador.h"
#include "office/AbaFeriados.h"
#include "record/CadastroDoRegistro.h"
#include "record/Documentos.h"
#include "record/RepositorioEmpregados.h"
#include "store/Conexao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

namespace {

constexpr int Administrador = 1;
const QString CpfDoAdministrador = QStringLiteral("52998224725");
const QDateTime Momento(QDate(2026, 3, 2), QTime(9, 30), QTimeZone(-3 * 3600));

// The administrator 1, an employee of the legal record with a CPF; Natal of 2026 already
// in FERIADOS.
void Prepara(Conexao& conexao) {
    CriaTabelasVesk(conexao);
    GaranteEsquemaEstacao(conexao);
    TUsuario u;
    u.Codigo = Administrador;
    u.Nome = QStringLiteral("Ana Administradora");
    u.Tipo = 0;
    u.Categoria = 1;
    AdicionaUsuario(conexao, u);
    DefineEmpregado(conexao, {Administrador, CpfDoAdministrador, QDate(2020, 5, 4), QStringLiteral("Gerente")});
    AdicionaFeriado(conexao, QDate(2026, 12, 25), QStringLiteral("Natal"));
}

QStringList LinhasDaTabela(const QTableWidget& tabela) {
    QStringList linhas;
    for (int l = 0; l < tabela.rowCount(); ++l) linhas << tabela.item(l, 0)->text() + QLatin1Char(' ') + tabela.item(l, 1)->text();
    return linhas;
}

QStringList Esperadas(const std::vector<Feriado>& feriados) {
    QStringList linhas;
    for (const Feriado& f : feriados) linhas << f.data.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + f.descricao;
    return linhas;
}

}  // namespace

class TstFeriadosEmpregador : public QObject {
    Q_OBJECT
private slots:
    void feriadosNacionaisUmaVez_data() { AdicionaMotores(); }
    void feriadosNacionaisUmaVez();
    void feriadoLocal_data();
    void feriadoLocal();
    void empregador_data();
    void empregador();
    void controlesComNomeAcessivel();
};

// The year's national holidays as vesk-admin's code makes them (the Easter ones included),
// the one already there kept as it was; a second click adds nothing.
void TstFeriadosEmpregador::feriadosNacionaisUmaVez() {
    BASE_TESTE(base);
    const RelogioTeste relogio(Momento);
    MensagensRoteiro mensagens;
    Prepara(base.conexao());
    AdicionaFeriado(base.conexao(), QDate(2027, 1, 1), QStringLiteral("Confraternização Universal"));
    AbaFeriados aba(base.conexao(), Administrador);
    QCOMPARE(ControleDaJanela<QSpinBox>(aba, "sbAno")->value(), 2026);
    auto* tabela = ControleDaJanela<QTableWidget>(aba, "tabela");
    QCOMPARE(LinhasDaTabela(*tabela), QStringList{QStringLiteral("25/12/2026 Natal")});

    const std::vector<Feriado> nacionais = FeriadosNacionais(2026);
    ControleDaJanela<QPushButton>(aba, "btnNacionais")->click();
    QCOMPARE(LinhasDaTabela(*tabela), Esperadas(nacionais));
    for (const QString& movel : {QStringLiteral("17/02/2026 Carnaval"), QStringLiteral("03/04/2026 Sexta-feira Santa"),
                                 QStringLiteral("04/06/2026 Corpus Christi")})
        QVERIFY2(LinhasDaTabela(*tabela).contains(movel), qPrintable(movel));
    QCOMPARE(mensagens.textos(), QStringList{QStringLiteral("%1 feriado(s) nacional(is) de 2026 adicionado(s).").arg(nacionais.size() - 1)});
    const QList<AlteracaoGestao> alteracoes = RepositorioAlteracoesGestao(base.conexao()).LeTodas();
    QCOMPARE(alteracoes.size(), qsizetype(nacionais.size() - 1));
    for (const AlteracaoGestao& a : alteracoes) {
        QCOMPARE(a.responsavel, std::optional<int>(Administrador));
        QCOMPARE(a.tabela, QStringLiteral("FERIADOS"));
        QVERIFY2(a.chave != QStringLiteral("2026-12-25"), "o Natal já estava lá");
    }

    mensagens.limpa();
    ControleDaJanela<QPushButton>(aba, "btnNacionais")->click();
    QCOMPARE(mensagens.textos(), QStringList{QStringLiteral("Os feriados nacionais de 2026 já estavam cadastrados.")});
    QCOMPARE(RepositorioAlteracoesGestao(base.conexao()).LeTodas().size(), alteracoes.size());
    QCOMPARE(RepositorioFeriados(base.conexao()).LeTodos().size(), nacionais.size() + 1);  // and 2027's day
}

void TstFeriadosEmpregador::feriadoLocal_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("erro");  // empty: accepted
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "local") << QDate(2026, 7, 9) << QStringLiteral("  Revolução Constitucionalista ")
                               << QString();
        LinhaMotor(m, "de outro ano") << QDate(2027, 1, 25) << QStringLiteral("Aniversário da cidade") << QString();
        LinhaMotor(m, "descrição vazia") << QDate(2026, 7, 9) << QStringLiteral("   ") << QStringLiteral("Informe a descrição do feriado.");
        LinhaMotor(m, "data com feriado") << QDate(2026, 12, 25) << QStringLiteral("Outro")
                                          << QStringLiteral("Já há feriado em 25/12/2026 (Natal).");
    }
}

// A holiday added by hand shows in its year and in the change log, and is removed again
// once the question is answered Sim; what is refused says why and writes nothing.
void TstFeriadosEmpregador::feriadoLocal() {
    BASE_TESTE(base);
    QFETCH(QDate, data);
    QFETCH(QString, descricao);
    QFETCH(QString, erro);
    const RelogioTeste relogio(Momento);
    MensagensRoteiro mensagens;
    Prepara(base.conexao());
    AbaFeriados aba(base.conexao(), Administrador);
    auto* tabela = ControleDaJanela<QTableWidget>(aba, "tabela");
    ControleDaJanela<QDateEdit>(aba, "edData")->setDate(data);
    ControleDaJanela<QLineEdit>(aba, "edDescricao")->setText(descricao);
    ControleDaJanela<QPushButton>(aba, "btnAdicionar")->click();
    if (!erro.isEmpty()) {
        QCOMPARE(mensagens.mostradas, (QList<MensagemMostrada>{{MensagemMostrada::Erro, erro}}));
        QCOMPARE(RepositorioFeriados(base.conexao()).LeTodos().size(), size_t(1));
        QCOMPARE(RepositorioAlteracoesGestao(base.conexao()).LeTodas().size(), 0);
        QCOMPARE(ControleDaJanela<QLineEdit>(aba, "edDescricao")->text(), descricao);  // kept to be corrected
        return;
    }
    QCOMPARE(mensagens.mostradas.size(), 0);
    QCOMPARE(ControleDaJanela<QSpinBox>(aba, "sbAno")->value(), data.year());
    const QString linha = data.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + descricao.trimmed();
    QVERIFY2(LinhasDaTabela(*tabela).contains(linha), qPrintable(LinhasDaTabela(*tabela).join(QLatin1Char('|'))));
    QList<AlteracaoGestao> alteracoes = RepositorioAlteracoesGestao(base.conexao()).LeTodas();
    QCOMPARE(alteracoes.size(), 1);
    QCOMPARE(alteracoes[0].responsavel, std::optional<int>(Administrador));
    QCOMPARE(alteracoes[0].chave, data.toString(Qt::ISODate));

    tabela->setCurrentCell(LinhasDaTabela(*tabela).indexOf(linha), 0);
    ControleDaJanela<QPushButton>(aba, "btnRemover")->click();  // the question answered Não
    QVERIFY(RepositorioFeriados(base.conexao()).Existe(data));
    mensagens.Responde(Resposta::Sim);
    ControleDaJanela<QPushButton>(aba, "btnRemover")->click();
    QVERIFY(!RepositorioFeriados(base.conexao()).Existe(data));
    QVERIFY(!LinhasDaTabela(*tabela).contains(linha));
    QCOMPARE(mensagens.mostradas.size(), 2);
    QCOMPARE(mensagens.mostradas[1].tipo, MensagemMostrada::Pergunta);
    alteracoes = RepositorioAlteracoesGestao(base.conexao()).LeTodas();
    QCOMPARE(alteracoes.size(), 2);
    QCOMPARE(alteracoes[1].descricao, QStringLiteral("removido"));
    QCOMPARE(alteracoes[1].responsavel, std::optional<int>(Administrador));
}

void TstFeriadosEmpregador::empregador_data() {
    AdicionaColunaMotor();
    QTest::addColumn<int>("tipo");  // the combo's index: 0 CNPJ, 1 CPF
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cnoCaepf");
    QTest::addColumn<QString>("erro");  // empty: accepted
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "CNPJ válido") << 0 << QStringLiteral("11.222.333/0001-81") << QStringLiteral("Padaria Central Ltda")
                                     << QStringLiteral("12345678901234") << QString();
        LinhaMotor(m, "CPF válido") << 1 << QStringLiteral("111.444.777-35") << QStringLiteral("José Produtor Rural") << QString()
                                    << QString();
        LinhaMotor(m, "CNPJ errado") << 0 << QStringLiteral("11.222.333/0001-82") << QStringLiteral("Padaria Central Ltda")
                                     << QString()
                                     << QStringLiteral("O CNPJ \"11.222.333/0001-82\" do empregador não é válido (14 dígitos com os "
                                                       "dígitos verificadores).");
        LinhaMotor(m, "CPF no lugar do CNPJ") << 0 << QStringLiteral("111.444.777-35") << QStringLiteral("Padaria Central Ltda")
                                              << QString()
                                              << QStringLiteral("O CNPJ \"111.444.777-35\" do empregador não é válido (14 dígitos "
                                                                "com os dígitos verificadores).");
        LinhaMotor(m, "CPF errado") << 1 << QStringLiteral("111.444.777-36") << QStringLiteral("José Produtor Rural") << QString()
                                    << QStringLiteral("O CPF \"111.444.777-36\" do empregador não é válido (11 dígitos com os "
                                                      "dígitos verificadores).");
        LinhaMotor(m, "sem documento") << 0 << QStringLiteral("  ") << QStringLiteral("Padaria Central Ltda") << QString()
                                       << QStringLiteral("Informe o CNPJ do empregador.");
        LinhaMotor(m, "nome vazio") << 0 << QStringLiteral("11.222.333/0001-81") << QStringLiteral("   ") << QString()
                                    << QStringLiteral("Falta a razão social ou o nome do empregador.");
        LinhaMotor(m, "CNO longo") << 0 << QStringLiteral("11.222.333/0001-81") << QStringLiteral("Padaria Central Ltda")
                                   << QStringLiteral("123456789012345") << QStringLiteral("O CNO ou CAEPF tem até 14 dígitos.");
    }
}

// A valid form is saved as vesk-admin saves it: the employer, one journal row of type 2 with
// the signed-in user's CPF as responsible, one row of the change log; a refused one says
// why and writes nothing.
void TstFeriadosEmpregador::empregador() {
    BASE_TESTE(base);
    QFETCH(int, tipo);
    QFETCH(QString, documento);
    QFETCH(QString, nome);
    QFETCH(QString, cnoCaepf);
    QFETCH(QString, erro);
    const RelogioTeste relogio(Momento);
    MensagensRoteiro mensagens;
    Prepara(base.conexao());
    const QString diarioAntes = base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO"));
    AbaEmpregador aba(base.conexao(), Administrador);
    QCOMPARE(ControleDaJanela<QLineEdit>(aba, "edDocumento")->text(), QString());
    ControleDaJanela<QComboBox>(aba, "cbTipoDocumento")->setCurrentIndex(tipo);
    ControleDaJanela<QLineEdit>(aba, "edDocumento")->setText(documento);
    ControleDaJanela<QLineEdit>(aba, "edNome")->setText(nome);
    ControleDaJanela<QLineEdit>(aba, "edLocal")->setText(QStringLiteral("Rua Direita, 10"));
    ControleDaJanela<QLineEdit>(aba, "edCnoCaepf")->setText(cnoCaepf);
    ControleDaJanela<QLineEdit>(aba, "edRegistro")->setText(QStringLiteral("12345"));
    ControleDaJanela<QPushButton>(aba, "btnGravar")->click();
    if (!erro.isEmpty()) {
        QCOMPARE(mensagens.mostradas, (QList<MensagemMostrada>{{MensagemMostrada::Erro, erro}}));
        QVERIFY(!RepositorioEmpregados(base.conexao()).LeEmpregador().has_value());
        QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO")), diarioAntes);
        QCOMPARE(RepositorioAlteracoesGestao(base.conexao()).LeTodas().size(), 0);
        return;
    }
    QCOMPARE(mensagens.textos(), QStringList{QStringLiteral("Empregador gravado.")});
    const auto empregador = RepositorioEmpregados(base.conexao()).LeEmpregador();
    QVERIFY(empregador.has_value());
    QCOMPARE(empregador->tipoDocumento, tipo + 1);
    QCOMPARE(empregador->documento, SoDigitos(documento.trimmed()));
    QCOMPARE(empregador->nome, nome);
    QCOMPARE(empregador->cnoCaepf, cnoCaepf);
    QCOMPARE(empregador->registroPrograma, QStringLiteral("12345"));
    QCOMPARE(empregador->cpfResponsavel, CpfDoAdministrador);
    QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO")), QString::number(diarioAntes.toInt() + 1));
    QCOMPARE(base.texto(QStringLiteral("SELECT TIPO FROM DIARIO_PONTO WHERE NSR = (SELECT MAX(NSR) FROM DIARIO_PONTO)")),
             QStringLiteral("2"));
    QCOMPARE(base.texto(QStringLiteral("SELECT CPF_RESPONSAVEL FROM DIARIO_PONTO WHERE NSR = (SELECT MAX(NSR) FROM DIARIO_PONTO)")),
             CpfDoAdministrador);
    const QList<AlteracaoGestao> alteracoes = RepositorioAlteracoesGestao(base.conexao()).LeTodas();
    QCOMPARE(alteracoes.size(), 1);
    QCOMPARE(alteracoes[0].responsavel, std::optional<int>(Administrador));
    QCOMPARE(alteracoes[0].tabela, QStringLiteral("EMPREGADOR"));

    // Shown again as saved; saved again unchanged, a change journalled as such.
    AbaEmpregador reaberta(base.conexao(), Administrador);
    QCOMPARE(ControleDaJanela<QLineEdit>(reaberta, "edNome")->text(), nome);
    QCOMPARE(ControleDaJanela<QComboBox>(reaberta, "cbTipoDocumento")->currentIndex(), tipo);
    ControleDaJanela<QPushButton>(reaberta, "btnGravar")->click();
    QCOMPARE(mensagens.mostradas.size(), 2);
    QCOMPARE(mensagens.mostradas[1].tipo, MensagemMostrada::Informacao);
    QCOMPARE(base.texto(QStringLiteral("SELECT OPERACAO FROM DIARIO_PONTO WHERE NSR = (SELECT MAX(NSR) FROM DIARIO_PONTO)")),
             QStringLiteral("A"));
}

void TstFeriadosEmpregador::controlesComNomeAcessivel() {
    BaseTeste base(MotorTeste::SQLite);
    const RelogioTeste relogio(Momento);
    Prepara(base.conexao());
    AbaFeriados feriados(base.conexao(), Administrador);
    AbaEmpregador empregador(base.conexao(), Administrador);
    for (const QWidget* aba : QList<const QWidget*>{&feriados, &empregador}) {
        QCOMPARE(NomesDiferentesDosRotulos(*aba), QStringList());
        QCOMPARE(ControlesSemNome(*aba), QStringList());
    }
    QCOMPARE(ControleDaJanela<QPushButton>(feriados, "btnNacionais")->accessibleName(), QStringLiteral("Adicionar feriados nacionais"));
    QCOMPARE(ControleDaJanela<QLineEdit>(feriados, "edDescricao")->accessibleName(), QStringLiteral("Descrição"));
    QCOMPARE(ControleDaJanela<QSpinBox>(feriados, "sbAno")->accessibleName(), QStringLiteral("Ano"));
    QCOMPARE(ControleDaJanela<QLineEdit>(empregador, "edCnoCaepf")->accessibleName(), QStringLiteral("CNO ou CAEPF"));
}

QTEST_MAIN(TstFeriadosEmpregador)
#include "tst_feriados_empregador.moc"
