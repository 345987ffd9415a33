// The punch report as printed: rows, weekday names, user name, totals, pages, the empty
// period and the place of every item, read back from the PDF and the page images.

#include "LeitoresSaida.h"
#include "RelatorioTeste.h"
#include "attendance/uPontos.h"
#include "reports/PinturaRelatorio.h"
#include "windows/frRelPontos.h"

#include <QAction>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The lines of printed text that are detail lines: they begin with a date and a weekday.
QStringList LinhasDeDetalhe(const QString& texto) {
    // Other printed dates, in the period, beside the signature and in the footer, do not begin a
    // line and are not followed by a weekday, so they do not count. A row printed without its
    // weekday would not count either.
    static const QRegularExpression detalhe(
        QStringLiteral("^\\s*\\d\\d/\\d\\d/\\d{4}\\s+(Domingo|Segunda|Terça|Quarta|Quinta|Sexta|Sábado)\\b"));
    QStringList linhas;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        if (detalhe.match(linha).hasMatch()) linhas << linha.simplified();
    return linhas;
}

// The words that follow a label on its printed line, up to the next label given.
QString Depois(const QString& texto, const QString& rotulo, const QString& ate) {
    // The lazy group stops at the first following label, and the dot does not cross a line break,
    // so both labels must be on one line: "Total dias: 20 dias" gives "20". When nothing is
    // printed between them the result is empty, which differs from the marker returned for a label
    // that was not found.
    const QRegularExpression padrao(QRegularExpression::escape(rotulo) + QStringLiteral("[ \\t]*(.*?)[ \\t]*") +
                                    QRegularExpression::escape(ate));
    const QRegularExpressionMatch achado = padrao.match(texto);
    return achado.hasMatch() ? achado.captured(1) : QStringLiteral("<não impresso>");
}

// The word with that text nearest to a place on the page (mm).
const PalavraPdf* Palavra(const QList<PalavraPdf>& palavras, const QString& texto, double esquerda = 0, double topo = 0) {
    // The distance is the horizontal plus the vertical offset, and on a tie the earlier word
    // stays. The default place is the top left corner of the paper. The pointer leads into the
    // caller's list, so that list must outlive it; it is null when the word is not on the page.
    const PalavraPdf* achada = nullptr;
    double menor = 1e9;
    for (const PalavraPdf& palavra : palavras) {
        const double distancia = qAbs(palavra.esquerda - esquerda) + qAbs(palavra.topo - topo);
        if (palavra.texto == texto && distancia < menor) {
            achada = &palavra;
            menor = distancia;
        }
    }
    return achada;
}

// Length (mm) of the longest run of dark pixels on the image rows within a pixel of that
// height (mm): a thin line drawn there, whatever the rounding.
double MaiorTracoHorizontal(const QImage& imagem, double alturaMm, double pxPorMm) {
    // At 110 dpi there are about 4.33 pixels to the millimetre, so a line at 10.3 mm is looked for
    // around row 45, on rows 44 to 46. The height must leave a row free above and below inside the
    // image.
    const int centro = qRound(alturaMm * pxPorMm);
    int maior = 0;
    for (int y = centro - 1; y <= centro + 1; ++y) {
        int atual = 0;
        for (int x = 0; x < imagem.width(); ++x) {
            // The limit of 160 lets a thin line blurred to grey by smoothing still count as dark.
            // One lighter pixel ends the run, so letters give short runs and just a drawn line
            // gives a long one.
            atual = qGray(imagem.pixel(x, y)) < 160 ? atual + 1 : 0;
            maior = std::max(maior, atual);
        }
    }
    return maior / pxPorMm;
}

int PixelsDaCor(const QImage& imagem, QRect area, QColor cor) {
    int pixels = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = imagem.pixelColor(x, y);
            // Each channel may be off by up to 39, which takes in smoothed edges. For navy (0, 0,
            // 128) blue may lie between 89 and 167, so neither black text nor white paper is
            // counted.
            if (qAbs(pixel.red() - cor.red()) < 40 && qAbs(pixel.green() - cor.green()) < 40 &&
                qAbs(pixel.blue() - cor.blue()) < 40)
                ++pixels;
        }
    return pixels;
}

}  // namespace

class TesteRelatorioPontos : public QObject {
    Q_OBJECT

private slots:
    void mesDeVinteDias_data() { AdicionaMotores(); }
    void mesDeVinteDias();
    void usuarioForaDoCadastro_data() { AdicionaMotores(); }
    void usuarioForaDoCadastro();
    void totaisIguaisAoResumo_data() { AdicionaMotores(); }
    void totaisIguaisAoResumo();
    void relatorioDeDuasPaginas_data() { AdicionaMotores(); }
    void relatorioDeDuasPaginas();
    void periodoVazio_data() { AdicionaMotores(); }
    void periodoVazio();
    void posicoesNaPagina();
    void diaDaSemanaGuardado_data();
    void diaDaSemanaGuardado();

private:
    // Shared by the tests of the class as the folder given to their captures; it is removed with
    // the test object, after the last of them.
    QTemporaryDir pasta_;
};

void TesteRelatorioPontos::mesDeVinteDias() {
    BASE_TESTE(base);
    RelatorioTeste relatorio(base, Dia(2024, 3, 30) + Hora(10, 0));
    const QList<PontoTeste> marco = DiasUteis(Dia(2024, 3, 4), 20);  // 04/03 .. 29/03
    relatorio.Insere(marco);
    // Three rows the report must leave out: one of another user inside the month, and two of the
    // right user, on the day before it starts and the day after it ends.
    relatorio.Insere({DiaNormal(Dia(2024, 3, 1), 8), DiaNormal(Dia(2024, 2, 29)), DiaNormal(Dia(2024, 4, 1))});
    // With true the filter is limited to March; with false, as in the two-page test, it takes the
    // user's punches of whatever date.
    relatorio.Filtra(CodigoUsuario, true);
    CapturaPrevia captura(pasta_.path());

    MostraRelatorio(relatorio.dados());

    QCOMPARE(captura.previas.size(), 1);
    const QString texto = TextoPdf(captura.previas[0].pdf);
    const QStringList detalhes = LinhasDeDetalhe(texto);
    QCOMPARE(detalhes.size(), 20);
    // The times are consistent: 4 hours in the morning and 4:15 in the afternoon make 08:15, which
    // is 00:15 over a day of 8 hours. The extra hours and the debit are blank, and a blank column
    // leaves no trace in the simplified line, so the credit is followed directly by the total.
    for (int i = 0; i < 20; ++i) {
        QVERIFY2(detalhes[i].startsWith(DateToStr(marco[i].data) + QLatin1Char(' ') + NomeDoDia(marco[i].data) +
                                        QStringLiteral(" 08:00:00 12:00:00 13:00:00 17:15:00 False False 00:15:00 08:15:00")),
                 qPrintable(detalhes[i]));
    }
    QVERIFY2(detalhes[2].startsWith(QStringLiteral("06/03/2024 Quarta ")), qPrintable(detalhes[2]));  // DIA_SEMANA 4
    // The printed period runs from the first row to the last and is not the period asked for: the
    // same filter over a single punch of 06/03 prints 06/03 at both ends.
    QCOMPARE(Depois(texto, QStringLiteral("Periodo:"), QStringLiteral("Total creditos:")).simplified(),
             QStringLiteral("04/03/2024 à 29/03/2024"));
    QCOMPARE(Depois(texto, QStringLiteral("Total dias:"), QStringLiteral("dias")), QStringLiteral("20"));
    QCOMPARE(Depois(texto, QStringLiteral("Nome:"), QStringLiteral("Codigo:")), NomeUsuario);
    QCOMPARE(Depois(texto, QStringLiteral("Codigo:"), QStringLiteral("\n")), QStringLiteral("7"));
    QCOMPARE(Depois(texto, QStringLiteral("Data:"), QStringLiteral("\n")), QStringLiteral("30/03/2024"));
    QVERIFY(texto.contains(QStringLiteral("Data/Hora 30/03/2024 10:00:00")));
    QVERIFY(texto.contains(QStringLiteral("Pagina - 1")));
    QCOMPARE(captura.previas[0].paginasDaPrevia, 1);
    QVERIFY(!frmRelPontos);  // the report window is freed when the preview closes
}

void TesteRelatorioPontos::usuarioForaDoCadastro() {
    BASE_TESTE(base);
    RelatorioTeste relatorio(base, Dia(2024, 3, 30));
    // No user has code 99, but the punches are still to be printed, with the code standing in for
    // the name.
    relatorio.Insere({DiaNormal(Dia(2024, 3, 4), 99), DiaNormal(Dia(2024, 3, 5), 99)});
    relatorio.Filtra(99, true);
    CapturaPrevia captura(pasta_.path());

    MostraRelatorio(relatorio.dados());

    const QString texto = TextoPdf(captura.previas.at(0).pdf);
    QCOMPARE(Depois(texto, QStringLiteral("Nome:"), QStringLiteral("Codigo:")), QStringLiteral("99"));
    QCOMPARE(Depois(texto, QStringLiteral("Codigo:"), QStringLiteral("\n")), QStringLiteral("99"));
    QCOMPARE(LinhasDeDetalhe(texto).size(), 2);
}

void TesteRelatorioPontos::totaisIguaisAoResumo() {
    BASE_TESTE(base);
    RelatorioTeste relatorio(base, Dia(2024, 3, 15) + Hora(18, 30));
    relatorio.opcoes.IniciaMes = QStringLiteral("1");
    QList<PontoTeste> pontos = DiasUteis(Dia(2024, 3, 1), 11);  // 01/03 .. 15/03
    // Index 3 is 06/03, the fourth weekday after counting 01/03. It falls 1:30 short of 8 hours,
    // so its credit is cleared and the debit set to match.
    pontos[3].total = Hora(6, 30);  // a short day: the balance nets it against the others
    pontos[3].credito.reset();
    pontos[3].debito = Hora(1, 30);
    // The late mark alone must not change the sums: this day still counts as a full 08:15 in the
    // totals expected below.
    pontos[5].atrasado = true;
    relatorio.Insere(pontos);
    relatorio.Insere({DiaNormal(Dia(2024, 2, 28)), DiaNormal(Dia(2024, 3, 6), 8)});
    CapturaPrevia captura(pasta_.path());

    // The order matters: Filtra is not called in this test, so the report depends on the filter
    // ResumoMes sets. With the clock at 15/03 that has to leave out the row of 28/02, and the code
    // passed here the row of user 8.
    const QStringList resumo = ResumoMes(relatorio.resumo(), CodigoUsuario).split(QStringLiteral("\r\n"));
    MostraRelatorio(relatorio.dados());  // the filter the summary left behind

    const QString texto = TextoPdf(captura.previas.at(0).pdf);
    QCOMPARE(resumo.mid(resumo.size() - 3),
             QStringList({QStringLiteral("Creditos: ") + Depois(texto, QStringLiteral("Total creditos:"), QStringLiteral("horas")) + QStringLiteral(" horas"),
                          QStringLiteral("Debitos: ") + Depois(texto, QStringLiteral("Total debitos:"), QStringLiteral("horas")) + QStringLiteral(" horas"),
                          QStringLiteral("Total: ") + Depois(texto, QStringLiteral("Total serviço:"), QStringLiteral("horas")) + QStringLiteral(" horas")}));
    // 10 days of 08:15 and one of 06:30 against 11 days of 8 hours.
    QCOMPARE(Depois(texto, QStringLiteral("Total serviço:"), QStringLiteral("horas")), QStringLiteral("89,00"));
    // 10 times 8:15 is 82:30, plus 6:30 is 89:00, against 88:00 due: 1:00 in credit. The credits
    // of 2:30 and the debit of 1:30 are not printed apart; the side that loses shows 0,00.
    QCOMPARE(Depois(texto, QStringLiteral("Total creditos:"), QStringLiteral("horas")), QStringLiteral("1,00"));
    QCOMPARE(Depois(texto, QStringLiteral("Total debitos:"), QStringLiteral("horas")), QStringLiteral("0,00"));
    QCOMPARE(LinhasDeDetalhe(texto).size(), 11);
}

void TesteRelatorioPontos::relatorioDeDuasPaginas() {
    QFETCH(MotorTeste, motor);
    EXIGE_MOTOR(motor);
    BaseTeste base(motor);
    RelatorioTeste relatorio(base, Dia(2024, 6, 28) + Hora(17, 45));
    relatorio.Insere(DiasUteis(Dia(2024, 3, 1), 60));  // 01/03 .. 23/05
    relatorio.Filtra(CodigoUsuario, false);
    const QString prefixo = QStringLiteral("%1/relatorio-%2-pagina-").arg(PastaSaida(), NomeDoMotor(motor));
    constexpr int Dpi = 110;
    QList<QImage> imagens;
    QStringList navegacao;
    // This runs while the preview is open, and MostraRelatorio returns after it has closed, so
    // whatever is needed from the window must be copied out here. A QVERIFY that fails inside
    // leaves just the lambda, and the test goes on.
    CapturaPrevia captura(pasta_.path(), [&](TfrmVisualizacao& janela) {
        janela.resize(1000, 760);
        QVERIFY(janela.grab().save(QStringLiteral("%1/visualizacao-%2.png").arg(PastaSaida(), NomeDoMotor(motor))));
        // The second step forward comes on the last page and must stay there, which is why page 2
        // appears twice in a row in the expected list.
        for (const char* botao : {"Próxima página", "Próxima página", "Página anterior", "Última página", "Primeira página"}) {
            for (QAction* acao : janela.findChildren<QAction*>())
                if (acao->text() == QString::fromUtf8(botao)) acao->trigger();
            navegacao << janela.TextoPagina();
        }
        for (int p = 0; p < static_cast<int>(janela.Relatorio().paginas.size()); ++p) {
            imagens << PaginaComoImagem(janela.Relatorio(), p, Dpi);
            QVERIFY(imagens.last().save(prefixo + QString::number(p + 1) + QStringLiteral(".png")));
        }
    });

    MostraRelatorio(relatorio.dados());

    const PreviaCapturada& previa = captura.previas.at(0);
    QCOMPARE(PaginasPdf(previa.pdf), 2);
    QCOMPARE(previa.paginasDaPrevia, 2);
    QCOMPARE(previa.textoPagina, QStringLiteral("Página 1 de 2"));
    QCOMPARE(navegacao, QStringList({"Página 2 de 2", "Página 2 de 2", "Página 1 de 2", "Página 2 de 2", "Página 1 de 2"}));
    const QString pagina1 = TextoPdf(previa.pdf, 1);
    const QString pagina2 = TextoPdf(previa.pdf, 2);
    // The title band takes 32.8 mm and the footer starts 270.4 mm below the margin, leaving 237.6
    // mm for rows of 4.8 mm: 49.5, so 49 whole rows. The other 11 make up the 60, so none is lost
    // or repeated at the break.
    QCOMPARE(LinhasDeDetalhe(pagina1).size(), 49);
    QCOMPARE(LinhasDeDetalhe(pagina2).size(), 11);
    for (const QString& cabecalho : {QStringLiteral("Relatório de Pontos"), QStringLiteral("Entrada1"), QStringLiteral("Nome:")}) {
        QVERIFY2(pagina1.contains(cabecalho), qPrintable(cabecalho));
        QVERIFY2(!pagina2.contains(cabecalho), qPrintable(cabecalho));
    }
    QVERIFY(pagina1.contains(QStringLiteral("Pagina - 1")));
    QVERIFY(pagina2.contains(QStringLiteral("Pagina - 2")));
    QVERIFY(pagina1.contains(QStringLiteral("VESK - Tolvan")) && pagina2.contains(QStringLiteral("VESK - Tolvan")));
    QVERIFY(!pagina1.contains(QStringLiteral("Total dias:")));
    QCOMPARE(Depois(pagina2, QStringLiteral("Total dias:"), QStringLiteral("dias")), QStringLiteral("60"));

    // The pictures: the title's frame (a 189 mm line 10.3 mm from the top of the paper) and its
    // navy title only on page 1; the footer's line near the bottom on both.
    const double pxPorMm = Dpi / 25.4;
    // Checked before the indexing below, because a failed save in the callback ends it early with
    // fewer pictures.
    QCOMPARE(imagens.size(), 2);
    QVERIFY(MaiorTracoHorizontal(imagens[0], 10.3, pxPorMm) > 185);
    QVERIFY(MaiorTracoHorizontal(imagens[1], 10.3, pxPorMm) < 20);
    // A box from 60 to 150 mm across and 19 to 25 mm down, inside the title band and clear of its
    // frame at 10.3 mm.
    const QRect areaTitulo(qRound(60 * pxPorMm), qRound(19 * pxPorMm), qRound(90 * pxPorMm), qRound(6 * pxPorMm));
    QVERIFY(PixelsDaCor(imagens[0], areaTitulo, QColor(0, 0, 128)) > 50);
    QCOMPARE(PixelsDaCor(imagens[1], areaTitulo, QColor(0, 0, 128)), 0);
    // The footer band begins at 280.4 mm, 10 + 277 - 6.6, so its line lies 0.3 mm below the top of
    // the band.
    for (const QImage& imagem : imagens) QVERIFY(MaiorTracoHorizontal(imagem, 280.7, pxPorMm) > 180);
}

void TesteRelatorioPontos::periodoVazio() {
    BASE_TESTE(base);
    RelatorioTeste relatorio(base, Dia(2024, 3, 30));
    relatorio.Insere(DiasUteis(Dia(2024, 2, 1), 5));
    CapturaPrevia captura(pasta_.path());
    relatorio.Filtra(CodigoUsuario, false);
    MostraRelatorio(relatorio.dados());  // totals of February first: the next report must not keep them
    relatorio.Filtra(CodigoUsuario, true);

    MostraRelatorio(relatorio.dados());

    QCOMPARE(captura.previas.size(), 2);
    const QString cheio = TextoPdf(captura.previas[0].pdf);
    // Amounts are printed in decimal hours: 5 days of 8:15 are 41:15, shown as 41,25.
    QCOMPARE(Depois(cheio, QStringLiteral("Total serviço:"), QStringLiteral("horas")), QStringLiteral("41,25"));
    const QString texto = TextoPdf(captura.previas[1].pdf);
    QCOMPARE(PaginasPdf(captura.previas[1].pdf), 1);
    for (const QString& parte : {QStringLiteral("Relatório de Pontos"), QStringLiteral("Entrada1"), QStringLiteral("Atrasad."),
                                 QStringLiteral("Confirmo as informações acima."), QStringLiteral("Assinatura"),
                                 QStringLiteral("VESK - Tolvan"), QStringLiteral("Pagina - 1")})
        QVERIFY2(texto.contains(parte), qPrintable(parte));
    QVERIFY(LinhasDeDetalhe(texto).isEmpty());
    // Empty here means that the label is printed with nothing after it; had the label itself gone,
    // Depois would return its marker and the comparison would fail. The day count is the exception
    // and prints 0.
    QCOMPARE(Depois(texto, QStringLiteral("Nome:"), QStringLiteral("Codigo:")), QString());
    QCOMPARE(Depois(texto, QStringLiteral("Periodo:"), QStringLiteral("à")), QString());
    QCOMPARE(Depois(texto, QStringLiteral("Total dias:"), QStringLiteral("dias")), QStringLiteral("0"));
    for (const QString& total : {QStringLiteral("Total creditos:"), QStringLiteral("Total debitos:"), QStringLiteral("Total serviço:")})
        QCOMPARE(Depois(texto, total, QStringLiteral("horas")), QString());
}

// Items at their millimetres: left edges (and the right edges of the right-aligned labels),
// measured on the PDF from the corner of the paper: 10 mm margin + the item's position.
void TesteRelatorioPontos::posicoesNaPagina() {
    BaseTeste base(MotorTeste::SQLite);
    RelatorioTeste relatorio(base, Dia(2024, 3, 30) + Hora(9, 0));
    // A normal day leaves the extra hours and the debit blank. They are filled in so that every
    // column has a word to measure; the debit does not have to agree with the hours.
    PontoTeste ponto = DiaNormal(Dia(2024, 3, 6));
    ponto.horas[4] = Hora(19, 0);
    ponto.horas[5] = Hora(20, 0);
    ponto.debito = Hora(0, 5);
    relatorio.Insere({ponto});
    relatorio.Filtra(CodigoUsuario, true);
    CapturaPrevia captura(pasta_.path());
    MostraRelatorio(relatorio.dados());
    const QList<PalavraPdf> palavras = PalavrasPdf(captura.previas.at(0).pdf, 1);

    struct Posicao {
        const char* texto;
        double esquerda;  // in its band
        double topo;      // on the paper
    };
    // Tops of the bands on the paper in mm: title 10, detail 42.8, summary 47.6, footer 280.4. The
    // summary follows the last row, so its place holds for one punch; a second would push it down
    // by 4.8. The footer is fixed to the foot of the page.
    const double titulo = 10, detalhe = 10 + 32.8, sumario = detalhe + 4.8, rodape = 10 + 277 - 6.6;
    // Several words occur more than once, such as the date, False and horas, so the expected place
    // also decides which of them is measured.
    const Posicao posicoes[] = {
        {"Nome:", 1.3, titulo + 22.5},        {"MARIA", 10.1, titulo + 22.2},
        {"Codigo:", 167.7, titulo + 22.5},    {"7", 177.8, titulo + 22.2},
        {"Data", 0.8, titulo + 28.0},         {"Semana", 18.0, titulo + 28.0},
        {"Entrada1", 32.5, titulo + 28.0},    {"Saida1", 46.8, titulo + 28.0},
        {"Entrada2", 61.4, titulo + 28.0},    {"Saida2", 75.7, titulo + 28.0},
        {"Extra1", 90.2, titulo + 28.0},      {"Extra2", 104.5, titulo + 28.0},
        {"Adiant.", 119.1, titulo + 28.0},    {"Atrasad.", 133.3, titulo + 28.0},
        {"Credito", 147.9, titulo + 28.0},    {"Debito", 162.2, titulo + 28.0},
        {"Total", 176.7, titulo + 28.0},      {"06/03/2024", 0.8, detalhe + 0.3},
        {"Quarta", 18.0, detalhe + 0.3},      {"08:00:00", 32.3, detalhe + 0.3},
        {"12:00:00", 46.8, detalhe + 0.3},    {"13:00:00", 61.1, detalhe + 0.3},
        {"17:15:00", 75.7, detalhe + 0.3},    {"19:00:00", 90.2, detalhe + 0.3},
        {"20:00:00", 104.5, detalhe + 0.3},   {"False", 119.1, detalhe + 0.3},
        {"False", 133.6, detalhe + 0.3},      {"00:15:00", 147.9, detalhe + 0.3},
        {"00:05:00", 162.5, detalhe + 0.3},   {"08:15:00", 176.5, detalhe + 0.3},
        {"Periodo:", 2.1, sumario + 2.4},     {"06/03/2024", 19.3, sumario + 2.4},
        {"à", 46.0, sumario + 2.4},           {"06/03/2024", 51.9, sumario + 2.4},
        {"Total", 2.1, sumario + 8.7},        {"dias", 34.1, sumario + 8.7},
        {"horas", 173.8, sumario + 2.4},      {"horas", 173.8, sumario + 8.7},
        {"horas", 173.8, sumario + 15.1},     {"Data:", 81.8, sumario + 23.5},
        {"30/03/2024", 93.1, sumario + 23.3}, {"Confirmo", 73.3, sumario + 32.0},
        {"VESK", 7.7, rodape + 2.1},          {"Data/Hora", 122.8, rodape + 2.1},
        {"30/03/2024", 136.0, rodape + 2.1},  {"Pagina", 168.8, rodape + 2.1},
        {"1", 180.4, rodape + 2.1},
    };
    for (const Posicao& posicao : posicoes) {
        const QString texto = QString::fromUtf8(posicao.texto);
        // The left edge is given within the band and needs the 10 mm margin added; the top already
        // includes it.
        const PalavraPdf* palavra = Palavra(palavras, texto, 10 + posicao.esquerda, posicao.topo);
        QVERIFY2(palavra, posicao.texto);
        QVERIFY2(qAbs(palavra->esquerda - (10 + posicao.esquerda)) < 0.5,
                 qPrintable(QStringLiteral("%1: esquerda %2").arg(texto).arg(palavra->esquerda - 10)));
        // The word's box starts above the item's top by at most the font's internal leading.
        QVERIFY2(qAbs(palavra->topo - posicao.topo) < 0.8,
                 qPrintable(QStringLiteral("%1: topo %2").arg(texto).arg(palavra->topo)));
    }
    // Right-aligned labels end together; the values are centred in their boxes.
    const PalavraPdf* creditos = Palavra(palavras, QStringLiteral("creditos:"));
    const PalavraPdf* debitos = Palavra(palavras, QStringLiteral("debitos:"));
    const PalavraPdf* servico = Palavra(palavras, QStringLiteral("serviço:"));
    QVERIFY(creditos && debitos && servico);
    // The labels differ in length, so their left edges say nothing; sharing a right edge is what
    // shows the alignment.
    QVERIFY(qAbs(creditos->direita - debitos->direita) < 0.3 && qAbs(servico->direita - debitos->direita) < 0.3);
    const PalavraPdf* dias = Palavra(palavras, QStringLiteral("1"), 10 + 22.0, sumario + 8.7);
    QVERIFY(dias);
    // The box starts 22.0 mm into the band and is 11.6 mm wide, so its centre is at 10 + 22.0 +
    // 5.8 = 37.8 mm. The middle of the word is compared, as its edges move with the number of
    // digits.
    QVERIFY2(qAbs((dias->esquerda + dias->direita) / 2 - (10 + 22.0 + 11.6 / 2)) < 0.3, "contagem centrada");
    const PalavraPdf* inicioTitulo = Palavra(palavras, QStringLiteral("Relatório"));
    const PalavraPdf* fimTitulo = Palavra(palavras, QStringLiteral("Pontos"));
    QVERIFY(inicioTitulo && fimTitulo);
    // 105 mm is half the width of an A4 page; the title is measured from the start of its first
    // word to the end of its last.
    QVERIFY2(qAbs((inicioTitulo->esquerda + fimTitulo->direita) / 2 - 105) < 0.5, "título centrado na faixa");
}

void TesteRelatorioPontos::diaDaSemanaGuardado_data() {
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("impresso");
    QTest::newRow("1") << "1" << "Domingo";
    QTest::newRow("4") << "4" << "Quarta";
    QTest::newRow("7") << "7" << "Sábado";
    // Numbers just outside 1 to 7 go round the week: 0 is the day before 1, Saturday, and 8 the
    // day after 7, Sunday. A blank stays blank.
    QTest::newRow("0 volta") << "0" << "Sábado";
    QTest::newRow("8 volta") << "8" << "Domingo";
    QTest::newRow("vazio") << "" << "";
}

// The weekday column prints the stored number as a name, whatever the row's date.
void TesteRelatorioPontos::diaDaSemanaGuardado() {
    QFETCH(QString, guardado);
    QFETCH(QString, impresso);
    TfrmRelPontos janela;
    // The handler replaces the text passed to it, so guardado holds the stored number before the
    // call and the printed name after it. No database or report run is needed.
    janela.qrtSemanaPrint(guardado);
    QCOMPARE(guardado, impresso);
}

QTEST_MAIN(TesteRelatorioPontos)
#include "tst_relatorio_pontos.moc"
