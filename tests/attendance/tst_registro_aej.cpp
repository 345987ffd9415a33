// The AEJ of a small month, byte for byte against lines written out by hand, and the texts
// the writer refuses instead of breaking the file.

#include "record/RegistrosAej.h"
#include "settings/Erro.h"

#include <QBuffer>
#include <QtTest>

namespace {

QDateTime Momento(int dia, int hora, int minuto, int segundo = 0) {
    return QDateTime(QDate(2026, 12, dia), QTime(hora, minuto, segundo), Qt::OffsetFromUTC, -3 * 3600);
}

DadosAej Mes() {
    DadosAej d;
    d.cabecalho = {1, QStringLiteral("12.345.678/0001-95"), {}, {}, QStringLiteral("Padaria São João Ltda"),
                   QDate(2026, 12, 1), QDate(2026, 12, 31), Momento(31, 18, 30, 45), QStringLiteral("001")};
    d.reps = {{1, 3, QStringLiteral("12345678901234567")}};
    d.vinculos = {{1, QStringLiteral("123.456.789-09"), QStringLiteral("José Conceição")}};
    d.horarios = {{QStringLiteral("H1"), 480, {{QTime(8, 0), QTime(12, 0)}, {QTime(13, 0), QTime(17, 0)}}}};
    const QString h1 = QStringLiteral("H1");
    d.marcacoes = {
        {1, Momento(1, 7, 55, 31), 1, TipoMarcacao::Entrada, 1, FonteMarcacao::Original, h1, {}},
        {1, Momento(1, 7, 56), 1, TipoMarcacao::Desconsiderada, 0, FonteMarcacao::Original, h1, QStringLiteral("Marcação em duplicidade")},
        {1, Momento(1, 12, 0), 1, TipoMarcacao::Saida, 1, FonteMarcacao::PreAssinalada, h1, {}},
        {1, Momento(1, 13, 0), 1, TipoMarcacao::Entrada, 2, FonteMarcacao::Incluida, h1, QStringLiteral("Esqueceu de marcar após o almoço")},
        {1, Momento(1, 17, 5), 1, TipoMarcacao::Saida, 2, FonteMarcacao::Original, h1, {}},
    };
    d.ausencias = {
        {1, TipoAusencia::CreditoBancoHoras, QDate(2026, 12, 1), 15},
        {1, TipoAusencia::CompensacaoBancoHoras, QDate(2026, 12, 2), 60},
        {1, TipoAusencia::FaltaInjustificada, QDate(2026, 12, 3), 0},
        {1, TipoAusencia::DescansoSemanal, QDate(2026, 12, 6), 0},
        {1, TipoAusencia::FolgaFeriado, QDate(2026, 12, 8), 0},
    };
    d.programa = {QStringLiteral("Vozer"), QStringLiteral("1.4.0"), 1, QStringLiteral("98.765.432/0001-98"),
                  QStringLiteral("Vozer Sistemas"), QStringLiteral("contato@vozer.com.br")};
    return d;
}

// The same month as the ministry's layout reads, written out line by line.
QByteArray MesEsperado(const QString& cabecalho) {
    const QStringList linhas{
        cabecalho,
        QStringLiteral("02|1|3|12345678901234567"),
        QStringLiteral("03|1|12345678909|José Conceição"),
        QStringLiteral("04|H1|480|0800|1200|1300|1700"),
        QStringLiteral("05|1|2026-12-01T07:55:00-0300|1|E|1|O|H1|"),
        QStringLiteral("05|1|2026-12-01T07:56:00-0300|1|D||O||Marcação em duplicidade"),
        QStringLiteral("05|1|2026-12-01T12:00:00-0300|1|S|1|P||"),
        QStringLiteral("05|1|2026-12-01T13:00:00-0300|1|E|2|I|H1|Esqueceu de marcar após o almoço"),
        QStringLiteral("05|1|2026-12-01T17:05:00-0300|1|S|2|O||"),
        QStringLiteral("07|1|3|2026-12-01|15|1"),
        QStringLiteral("07|1|3|2026-12-02|60|2"),
        QStringLiteral("07|1|2|2026-12-03||"),
        QStringLiteral("07|1|1|2026-12-06||"),
        QStringLiteral("07|1|4|2026-12-08||"),
        QStringLiteral("08|Vozer|1.4.0|1|98765432000198|Vozer Sistemas|contato@vozer.com.br"),
        QStringLiteral("99|1|1|1|1|5|0|5|1"),
        QStringLiteral("ASSINATURA_DIGITAL_EM_ARQUIVO_P7S"),
    };
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

const char* const Cabecalho001 =
    "01|1|12345678000195|||Padaria São João Ltda|2026-12-01|2026-12-31|2026-12-31T18:30:00-0300|001";

}  // namespace

class TstRegistroAej : public QObject {
    Q_OBJECT

private slots:
    void mesByteAByte();
    void versao002ComCnpjAlfanumerico();
    void escreveNoDispositivo();
    void textosRecusados_data();
    void textosRecusados();
};

void TstRegistroAej::mesByteAByte() {
    const QByteArray texto = Aej::Texto(Mes());
    QCOMPARE(texto, MesEsperado(QString::fromUtf8(Cabecalho001)));
    QVERIFY(texto.contains("S\xe3o Jo\xe3o"));  // one byte a letter
    QVERIFY(!texto.contains("\xc3"));
}

void TstRegistroAej::versao002ComCnpjAlfanumerico() {
    DadosAej d = Mes();
    d.cabecalho.documento = QStringLiteral("12.abc.345/01de-35");
    d.cabecalho.versao = QStringLiteral("002");
    QCOMPARE(Aej::Texto(d), MesEsperado(QStringLiteral("01|1|12ABC34501DE35|||Padaria São João Ltda|2026-12-01|2026-12-31|"
                                                       "2026-12-31T18:30:00-0300|002")));
}

void TstRegistroAej::escreveNoDispositivo() {
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    Aej::Escreve(buffer, Mes());
    QCOMPARE(buffer.data(), Aej::Texto(Mes()));

    QBuffer soLeitura;
    QVERIFY(soLeitura.open(QIODevice::ReadOnly));
    QVERIFY_THROWS_EXCEPTION(Erro, Aej::Escreve(soLeitura, Mes()));
}

void TstRegistroAej::textosRecusados_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("erro");
    QTest::newRow("barra no nome do empregado") << "nome" << "O nome do empregado 1 contém \"|\" ou quebra de linha, que o AEJ não admite.";
    QTest::newRow("quebra de linha no motivo")
        << "motivo" << "O motivo da marcação de 01/12/2026 07:56 do empregado 1 contém \"|\" ou quebra de linha, que o AEJ não admite.";
    QTest::newRow("retorno no nome do empregador") << "empregador" << "O nome do empregador contém \"|\" ou quebra de linha, que o AEJ não admite.";
    QTest::newRow("incluída sem motivo") << "incluida" << "A marcação de 01/12/2026 13:00 do empregado 1 precisa de motivo.";
    QTest::newRow("desconsiderada sem motivo") << "desconsiderada" << "A marcação de 01/12/2026 07:56 do empregado 1 precisa de motivo.";
    QTest::newRow("fora do ISO-8859-1") << "travessao" << "O nome do desenvolvedor tem caracteres que o AEJ (ISO-8859-1) não representa.";
    QTest::newRow("CNPJ alfanumérico na versão 001") << "cnpj" << "O CNPJ alfanumérico do empregador pede o AEJ na versão 002.";
    QTest::newRow("versão desconhecida") << "versao" << "Versão do AEJ desconhecida: 003.";
}

void TstRegistroAej::textosRecusados() {
    QFETCH(QString, caso);
    QFETCH(QString, erro);
    DadosAej d = Mes();
    if (caso == QLatin1String("nome")) d.vinculos[0].nome = QStringLiteral("José | Maria");
    else if (caso == QLatin1String("motivo")) d.marcacoes[1].motivo = QStringLiteral("Duplicada\nrepetida");
    else if (caso == QLatin1String("empregador")) d.cabecalho.nome = QStringLiteral("Padaria\r");
    else if (caso == QLatin1String("incluida")) d.marcacoes[3].motivo = QStringLiteral("  ");
    else if (caso == QLatin1String("desconsiderada")) d.marcacoes[1].motivo.clear();
    else if (caso == QLatin1String("travessao")) d.programa.nomeDesenvolvedor = QStringLiteral("Vozer – Sistemas");
    else if (caso == QLatin1String("cnpj")) d.cabecalho.documento = QStringLiteral("12.ABC.345/01DE-35");
    else if (caso == QLatin1String("versao")) d.cabecalho.versao = QStringLiteral("003");

    QCOMPARE(Aej::Erros(d), QStringList{erro});
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    try {
        Aej::Escreve(buffer, d);
        QFAIL("escreveu o AEJ com um texto recusado");
    } catch (const Erro& e) {
        QCOMPARE(MensagemDe(e), erro);
    }
    QVERIFY(buffer.data().isEmpty());
    QVERIFY(Aej::Erros(Mes()).isEmpty());
}

QTEST_GUILESS_MAIN(TstRegistroAej)
#include "tst_registro_aej.moc"
