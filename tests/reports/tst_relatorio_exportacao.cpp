// Each format the preview saves, read back by a reader of its own kind, holds the rows and
// the totals the preview shows.

#include "LeitoresSaida.h"
#include "MensagensRoteiro.h"
#include "RelatorioTeste.h"
#include "attendance/uPontos.h"
#include "reports/frRelPontos.h"
#include "settings/Erro.h"
#include "users/uUsuario.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(FormatoExportacao)

namespace {

using Leitor = std::function<QList<QStringList>(const QString& arquivo)>;

const QRegularExpression Data(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));

// The lines whose first word is a date and second a weekday: the detail lines.
QList<QStringList> Detalhes(const QList<QStringList>& linhas) {
    static const QStringList dias{QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                                  QStringLiteral("Quarta"),  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                                  QStringLiteral("Sábado")};
    QList<QStringList> detalhes;
    for (const QStringList& linha : linhas)
        if (linha.size() > 1 && Data.match(linha[0]).hasMatch() && dias.contains(linha[1])) detalhes << linha;
    return detalhes;
}

bool TemSequencia(const QList<QStringList>& linhas, const QStringList& sequencia) {
    for (const QStringList& linha : linhas)
        for (qsizetype i = 0; i + sequencia.size() <= linha.size(); ++i)
            if (linha.mid(i, sequencia.size()) == sequencia) return true;
    return false;
}

QStringList Palavras(const QString& texto) { return texto.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Name with a comma, quotes, an accent and braces: each format must keep it whole.
const QString NomeDificil = QStringLiteral("CONCEIÇÃO, ANA \"TUCA\" {RH}");

}  // namespace

class TesteRelatorioExportacao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void formato_data();
    void formato();
    void arquivoQueNaoSeGrava();

private:
    QTemporaryDir pasta_;
    std::unique_ptr<BaseTeste> base_;
    std::unique_ptr<RelatorioTeste> relatorio_;
    QList<QStringList> esperadas_;  // the detail lines, word by word
    PreviaCapturada previa_;
    QMap<FormatoExportacao, QString> arquivos_;
};

// One report of two pages, saved from its preview in every format.
void TesteRelatorioExportacao::initTestCase() {
    base_ = std::make_unique<BaseTeste>(MotorTeste::SQLite);
    relatorio_ = std::make_unique<RelatorioTeste>(*base_, Dia(2024, 6, 3) + Hora(8, 30));
    base_->executa(QStringLiteral("UPDATE USUARIOS SET NOME = '%1'").arg(QString(NomeDificil).replace(QLatin1Char('\''), QStringLiteral("''"))));
    CarregaUsuarios();
    UsuarioAtual = ListaUsuarios->LocalizaCodigo(CodigoUsuario);
    QList<PontoTeste> pontos = DiasUteis(Dia(2024, 3, 1), 55);
    pontos[0].horas[4] = Hora(18, 0);
    pontos[0].horas[5] = Hora(19, 30);
    pontos[1].debito = Hora(0, 20);
    pontos[1].atrasado = true;
    relatorio_->Insere(pontos);
    for (const PontoTeste& p : pontos) {
        QStringList linha{DateToStr(p.data), NomeDoDia(p.data)};
        for (const auto& hora : p.horas)
            if (hora) linha << TimeToStr(*hora);
        linha << (p.adiantado ? QStringLiteral("True") : QStringLiteral("False"))
              << (p.atrasado ? QStringLiteral("True") : QStringLiteral("False"));
        for (const auto& hora : {p.credito, p.debito, p.total})
            if (hora) linha << TimeToStr(*hora);
        esperadas_ << linha;
    }
    relatorio_->Filtra(CodigoUsuario, false);
    CapturaPrevia captura(pasta_.path(), [this](TfrmVisualizacao& janela) {
        for (const DescricaoFormato& descricao : FormatosExportacao()) {
            const QString arquivo = pasta_.filePath(QStringLiteral("relatorio.") + descricao.extensao);
            janela.Salva(arquivo, descricao.formato);
            arquivos_[descricao.formato] = arquivo;
        }
    });
    MostraRelatorio(MontaSQLPontos());
    QCOMPARE(captura.previas.size(), 1);
    previa_ = captura.previas[0];
    QCOMPARE(previa_.paginas, 2);
    QCOMPARE(LinhasDePalavras(previa_.detalhes), esperadas_);  // what the preview shows
}

void TesteRelatorioExportacao::cleanupTestCase() {
    relatorio_.reset();
    base_.reset();
}

void TesteRelatorioExportacao::formato_data() {
    QTest::addColumn<FormatoExportacao>("formato");
    QTest::addColumn<Leitor>("leitor");
    QTest::newRow("texto") << FormatoExportacao::Texto << Leitor([](const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? LinhasDePalavras(QString::fromUtf8(f.readAll())) : QList<QStringList>();
    });
    QTest::newRow("csv") << FormatoExportacao::Csv << Leitor([](const QString& a) { return LinhasDePalavras(LeCsv(a)); });
    QTest::newRow("html") << FormatoExportacao::Html << Leitor([](const QString& a) { return LinhasDePalavras(LeHtml(a)); });
    QTest::newRow("planilha") << FormatoExportacao::Planilha
                              << Leitor([](const QString& a) { return LinhasDePalavras(LePlanilha(a)); });
    QTest::newRow("rtf") << FormatoExportacao::Rtf << Leitor([](const QString& a) { return LinhasDePalavras(TextoRtf(a)); });
    QTest::newRow("pdf") << FormatoExportacao::Pdf << Leitor([](const QString& a) { return LinhasDePalavras(TextoPdf(a)); });
}

void TesteRelatorioExportacao::formato() {
    QFETCH(FormatoExportacao, formato);
    QFETCH(Leitor, leitor);
    const QList<QStringList> linhas = leitor(arquivos_.value(formato));

    QCOMPARE(Detalhes(linhas), esperadas_);
    // 55 days of 08:15 (one with 20 minutes of debit recorded) against 55 days of 8 hours.
    const QStringList totais[] = {
        Palavras(QStringLiteral("Periodo: 01/03/2024 à 16/05/2024")),
        Palavras(QStringLiteral("Total dias: 55 dias")),
        Palavras(QStringLiteral("Total creditos: 13,75 horas")),
        Palavras(QStringLiteral("Total debitos: 0,00 horas")),
        Palavras(QStringLiteral("Total serviço: 453,75 horas")),
        Palavras(QStringLiteral("Relatório de Pontos")),
        Palavras(QStringLiteral("Nome: ") + NomeDificil + QStringLiteral(" Codigo: 7")),
        Palavras(QStringLiteral("Data Semana Entrada1 Saida1 Entrada2 Saida2 Extra1 Extra2 Adiant. Atrasad. Credito Debito Total")),
        Palavras(QStringLiteral("Data: 03/06/2024")),
        Palavras(QStringLiteral("Confirmo as informações acima.")),
        Palavras(QStringLiteral("VESK - Tolvan Data/Hora 03/06/2024 08:30:00 Pagina - 1")),
        Palavras(QStringLiteral("VESK - Tolvan Data/Hora 03/06/2024 08:30:00 Pagina - 2")),
    };
    for (const QStringList& sequencia : totais) QVERIFY2(TemSequencia(linhas, sequencia), qPrintable(sequencia.join(' ')));
    // The preview showed the same totals.
    QVERIFY(previa_.sumario.contains(QStringLiteral("13,75")) && previa_.sumario.contains(QStringLiteral("453,75")));
}

void TesteRelatorioExportacao::arquivoQueNaoSeGrava() {
    MensagensRoteiro mensagens;
    CapturaPrevia captura(pasta_.path(), [this](TfrmVisualizacao& janela) {
        for (const DescricaoFormato& descricao : FormatosExportacao()) {
            try {
                janela.Salva(pasta_.filePath(QStringLiteral("nao/existe/relatorio.") + descricao.extensao), descricao.formato);
                QFAIL(qPrintable(descricao.extensao + QStringLiteral(": gravou numa pasta que não existe")));
            } catch (const std::exception& e) {
                QVERIFY2(MensagemDe(e).startsWith(QStringLiteral("Erro ao salvar o relatório.\r\nErro: ")), e.what());
            }
        }
    });
    MostraRelatorio(MontaSQLPontos());
    QCOMPARE(captura.previas.size(), 1);
}

QTEST_MAIN(TesteRelatorioExportacao)
#include "tst_relatorio_exportacao.moc"
