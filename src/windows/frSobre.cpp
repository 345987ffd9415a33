#include "frSobre.h"

#include "Controles.h"
#include "FonteFormulario.h"
#include "ImagemSvg.h"
#include "JanelaPreparada.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

QPointer<TfrmSobre> frmSobre;

namespace {

// The display font of the product name, or, where it is not installed, a narrow bold
// font whose capitals fill the band between the picture and the version line, no wider
// than the panel.
QFont FonteNome(const QString& nome, const QSize& espaco) {
    QFont fonte(QStringLiteral("LcdD"));
    fonte.setBold(true);
    fonte.setPixelSize(29);
    if (QFontInfo(fonte).family() == QLatin1String("LcdD")) return fonte;
    fonte.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
                       QStringLiteral("Sans Serif")});
    while (fonte.pixelSize() > 10 && (QFontMetrics(fonte).horizontalAdvance(nome) > espaco.width() ||
                                      QFontMetrics(fonte).capHeight() > espaco.height()))
        fonte.setPixelSize(fonte.pixelSize() - 1);
    return fonte;
}

// "Comic Sans MS" where it is installed; elsewhere the form's own font, as the fallback
// the desktop would pick for it may be a script font.
QFont FonteBotao(const QFont& formulario) {
    const QFont comic(QStringLiteral("Comic Sans MS"));
    return QFontInfo(comic).family() == comic.family() ? comic : formulario;
}

int Direita(const QLabel* rotulo) { return rotulo->x() + rotulo->width(); }

}  // namespace

TfrmSobre::TfrmSobre(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    setFixedSize(217, 202);
    setFont(FonteFormulario());

    Panel1 = Controle<QFrame>(this, "Panel1", QRect(3, 8, 211, 162));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setPalette(QPalette(Qt::white));
    Panel1->setAutoFillBackground(true);

    ProgramIcon = Controle<QLabel>(Panel1, "ProgramIcon", QRect(7, 5, 193, 89));
    ProgramIcon->setPixmap(ImagemSvg(QStringLiteral(":/vozer/sobre.svg"), ProgramIcon->size()));
    ProgramIcon->setScaledContents(true);

    const QString nome = QStringLiteral("PONTO TOLVAN");
    lNome = Rotulo(Panel1, "lNome", nome, 38, 94);
    lNome->setFont(FonteNome(nome, QSize(Panel1->width() - 2 * 14, 18)));
    lNome->adjustSize();
    lNome->move((Panel1->width() - lNome->width()) / 2, lNome->y());  // even margins

    // The first line, the program's version, in Arial; the second in the form's font.
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    lVersao = Rotulo(Panel1, "lVersao", QStringLiteral("Versão "), 14, 122);
    Label1 = Rotulo(Panel1, "Label1", QStringLiteral(". Compativel com"), 97, 122);
    for (QLabel* linha : {lVersao, Label1}) {
        linha->setFont(arial);
        linha->adjustSize();
    }
    lCompativel = Rotulo(Panel1, "lCompativel", QStringLiteral("VESK Servidor "), 14, 139);
    Label2 = Rotulo(Panel1, "Label2", QStringLiteral("ou superior."), 129, 139);

    bbtnOk = Controle<QPushButton>(this, "bbtnOk", QRect(72, 175, 75, 25), QStringLiteral("OK"));
    bbtnOk->setFont(FonteBotao(font()));
    bbtnOk->setDefault(true);
    connect(bbtnOk, &QPushButton::clicked, this, &TfrmSobre::bbtnOkClick);

    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TfrmSobre::showEvent(QShowEvent* evento) {
    if (evento->spontaneous()) return QDialog::showEvent(evento);  // restored by the window system
    lVersao->setText(lVersao->text() + QLatin1String(VersaoPrograma));
    lVersao->adjustSize();
    lCompativel->setText(lCompativel->text() + QLatin1String(VersaoServidorCompativel));
    lCompativel->adjustSize();
    AlinhaVersoes();
    QDialog::showEvent(evento);
}

// Each line's second half follows its first, "ou superior." a blank apart; the two lines
// start together, placed so that the longer one has even margins in the panel.
void TfrmSobre::AlinhaVersoes() {
    const int largura = std::max(lVersao->width() + Label1->width(),
                                 lCompativel->width() + lCompativel->fontMetrics().horizontalAdvance(QLatin1Char(' ')) +
                                     Label2->width());
    const int esquerda = std::max(0, (Panel1->width() - largura) / 2);
    lVersao->move(esquerda, lVersao->y());
    Label1->move(Direita(lVersao), Label1->y());
    lCompativel->move(esquerda, lCompativel->y());
    Label2->move(Direita(lCompativel) + lCompativel->fontMetrics().horizontalAdvance(QLatin1Char(' ')), Label2->y());
}

void TfrmSobre::bbtnOkClick() { accept(); }

void MostraSobre() {
    const auto janela = TomaJanela(frmSobre);
    janela->exec();
}
