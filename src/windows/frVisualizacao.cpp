/*
 * Draws a report's pages through one routine, Imprime, whether the preview widget asks for them by
 * paintRequested or the user sends them to a system printer; saving goes through ExportaRelatorio
 * instead. The window keeps a reference to the report, not a copy, so the report must outlive it.
 * Preview changes and resizes lead back to VaiAoInicio until usuarioMoveu_ is set, and nothing
 * clears that flag again. VisualizaRelatorio builds the window and hands it to a display step that
 * can be replaced.
 */
#include "windows/frVisualizacao.h"

#include "reports/PinturaRelatorio.h"
#include "settings/Falhas.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QEvent>
#include <QGraphicsView>
#include <QScrollBar>
#include <QTimer>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void ExibeModal(TfrmVisualizacao& janela) {
    janela.setWindowState(Qt::WindowMaximized);
    janela.exec();
}

// The step lives in a function-local static, so it can be installed before the first preview, and
// the returned reference lets DefineExibicaoVisualizacao assign to it.
ExibicaoVisualizacao& Exibicao() {
    static ExibicaoVisualizacao exibicao = ExibeModal;
    return exibicao;
}

}  // namespace

void PreparaImpressora(QPrinter& impressora, const LayoutRelatorio& layout) {
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    // Set before the zero margins: in standard mode, a printer with an unprintable border can
    // refuse margins narrower than that border.
    impressora.setFullPage(true);
    impressora.setPageMargins(QMarginsF(0, 0, 0, 0));
    impressora.setDocName(layout.titulo);
}

TfrmVisualizacao::TfrmVisualizacao(const RelatorioPreparado& relatorio, QWidget* pai)
    : QDialog(pai), relatorio_(relatorio), impressora_(QPrinter::HighResolution) {
    setWindowTitle(relatorio.layout->titulo);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The preview takes its page size and margins from this printer, so it is set up first.
    PreparaImpressora(impressora_, *relatorio.layout);
    previa_ = new QPrintPreviewWidget(&impressora_, this);
    previa_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // No paper is used here: the preview records what is painted on the printer while the signal
    // runs, so Imprime must finish painting before it returns.
    connect(previa_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* impressora) { Imprime(*impressora); });
    connect(previa_, &QPrintPreviewWidget::previewChanged, this, &TfrmVisualizacao::AtualizaPagina);
    lbPagina_ = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // CriaBarra binds actions to previa_ and places lbPagina_, so both must exist by now.
    layout->addWidget(CriaBarra());
    layout->addWidget(previa_);
    MantemInicio();
}

// However the window manager sizes the window (maximised only after it is shown, say),
// the preview shows the top of page 1 fitted to the page width, until the user moves it:
// left to itself the preview keeps the middle of the page in view when it is resized.
void TfrmVisualizacao::MantemInicio() {
    vista_ = previa_->findChild<QGraphicsView*>();
    // vista_ then stays null, which VaiAoInicio and eventFilter test for, and the preview works
    // without being held at the top.
    if (!vista_) return;
    vista_->viewport()->installEventFilter(this);
    connect(previa_, &QPrintPreviewWidget::previewChanged, this, &TfrmVisualizacao::VaiAoInicio);
}

// The preview signals a change for each of these steps: the changes made here do not
// come back here.
void TfrmVisualizacao::VaiAoInicio() {
    if (!vista_ || usuarioMoveu_ || indoAoInicio_) return;
    indoAoInicio_ = true;
    if (previa_->zoomMode() != QPrintPreviewWidget::FitToWidth) previa_->fitToWidth();
    if (previa_->currentPage() != 1) previa_->setCurrentPage(1);
    // Comes last because fitting and turning the page can move the scroll bar. The minimum is read
    // because a graphics view's scroll range need not start at zero.
    vista_->verticalScrollBar()->setValue(vista_->verticalScrollBar()->minimum());
    AtualizaPagina();
    indoAoInicio_ = false;
}

bool TfrmVisualizacao::eventFilter(QObject* objeto, QEvent* evento) {
    if (vista_ && objeto == vista_->viewport()) {
        switch (evento->type()) {
        case QEvent::Resize:  // after the preview's own fitting
            // The filter sees the resize before the viewport does, so a direct call would be
            // undone by the preview's own fitting. The zero timer waits until this event has been
            // handled.
            QTimer::singleShot(0, this, &TfrmVisualizacao::VaiAoInicio);
            break;
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            usuarioMoveu_ = true;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

QToolBar* TfrmVisualizacao::CriaBarra() {
    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto icone = [this](QStyle::StandardPixmap padrao) { return style()->standardIcon(padrao); };
    // Page buttons show only their arrows; their names come up as hints.
    const auto pagina = [this, barra](QStyle::StandardPixmap figura, const QString& nome, auto numero) {
        // numero runs at each click, not when the bar is built, so it sees the current page: on
        // page 2 of 5, the next button asks for 3.
        QAction* acao = barra->addAction(style()->standardIcon(figura), nome, this, [this, numero] {
            // Set before the page turns: the turn can signal a preview change, and VaiAoInicio
            // would go straight back to page 1.
            usuarioMoveu_ = true;
            previa_->setCurrentPage(numero());
            AtualizaPagina();
        });
        static_cast<QToolButton*>(barra->widgetForAction(acao))->setToolButtonStyle(Qt::ToolButtonIconOnly);
    };
    pagina(QStyle::SP_MediaSkipBackward, QStringLiteral("Primeira página"), [] { return 1; });
    // On page 1 this asks for page 0, which the preview ignores, as it does a page past the last.
    pagina(QStyle::SP_ArrowLeft, QStringLiteral("Página anterior"), [this] { return previa_->currentPage() - 1; });
    barra->addWidget(lbPagina_);
    pagina(QStyle::SP_ArrowRight, QStringLiteral("Próxima página"), [this] { return previa_->currentPage() + 1; });
    pagina(QStyle::SP_MediaSkipForward, QStringLiteral("Última página"), [this] { return previa_->pageCount(); });
    barra->addSeparator();
    barra->addAction(QStringLiteral("Ampliar"), previa_, [this] {
        // Set before zooming, or VaiAoInicio could restore the fit to width.
        usuarioMoveu_ = true;
        previa_->zoomIn();
    });
    barra->addAction(QStringLiteral("Reduzir"), previa_, [this] {
        usuarioMoveu_ = true;
        previa_->zoomOut();
    });
    barra->addAction(QStringLiteral("Largura da página"), previa_, &QPrintPreviewWidget::fitToWidth);
    barra->addAction(QStringLiteral("Página inteira"), previa_, &QPrintPreviewWidget::fitInView);
    barra->addSeparator();
    barra->addAction(icone(QStyle::SP_FileDialogDetailedView), QStringLiteral("Imprimir..."), this,
                     &TfrmVisualizacao::ImprimeNoSistema);
    barra->addAction(icone(QStyle::SP_DialogSaveButton), QStringLiteral("Salvar..."), this,
                     &TfrmVisualizacao::SalvaComo);
    barra->addSeparator();
    barra->addAction(icone(QStyle::SP_DialogCloseButton), QStringLiteral("Fechar"), this, &QDialog::accept);
    return barra;
}

QString TfrmVisualizacao::TextoPagina() const {
    return QStringLiteral("Página %1 de %2").arg(previa_->currentPage()).arg(previa_->pageCount());
}

void TfrmVisualizacao::AtualizaPagina() { lbPagina_->setText(QStringLiteral("  %1  ").arg(TextoPagina())); }

void TfrmVisualizacao::Salva(const QString& arquivo, FormatoExportacao formato) const {
    ExportaRelatorio(relatorio_, formato, arquivo);
}

void TfrmVisualizacao::Imprime(QPrinter& impressora) const { ImprimeRelatorio(relatorio_, impressora); }

void TfrmVisualizacao::SalvaComo() {
    QStringList filtros;
    for (const DescricaoFormato& descricao : FormatosExportacao()) filtros << descricao.filtro;
    // Preselects the last format; the list must not be empty.
    QString filtro = filtros.last();
    QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar relatório"), relatorio_.layout->titulo,
                                                   filtros.join(QLatin1String(";;")), &filtro);
    if (arquivo.isEmpty()) return;
    // The dialog leaves the chosen filter's text in filtro. filtros follows the order of
    // FormatosExportacao, so its index finds the format: the third filter gives index 2. Two equal
    // filter texts would both resolve to the first.
    const DescricaoFormato& descricao = FormatosExportacao().at(static_cast<size_t>(filtros.indexOf(filtro)));
    // Only the part after the last dot counts, in either case: with extension "pdf", "vendas.PDF"
    // stays as it is and "vendas.2024" becomes "vendas.2024.pdf".
    if (QFileInfo(arquivo).suffix().compare(descricao.extensao, Qt::CaseInsensitive) != 0)
        arquivo += QLatin1Char('.') + descricao.extensao;
    try {
        Salva(arquivo, descricao.formato);
    } catch (const std::exception& e) {
        Msg().Erro(MensagemDe(e));
    }
}

void TfrmVisualizacao::ImprimeNoSistema() {
    // A printer of its own, so choices made in the dialog do not change the one the preview draws
    // from.
    QPrinter impressora(QPrinter::HighResolution);
    PreparaImpressora(impressora, *relatorio_.layout);
    QPrintDialog dialogo(&impressora, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialogo.exec() != QDialog::Accepted) return;
    MostraFalhaDe(QStringLiteral("Erro ao imprimir o relatório."), [&] { Imprime(impressora); });
}

// An empty function is replaced here because calling it in VisualizaRelatorio would throw.
void DefineExibicaoVisualizacao(ExibicaoVisualizacao exibicao) { Exibicao() = exibicao ? exibicao : ExibeModal; }

void VisualizaRelatorio(const RelatorioPreparado& relatorio) {
    // The window is destroyed when this function returns, so a display step must not keep the
    // reference.
    TfrmVisualizacao janela(relatorio);
    Exibicao()(janela);
}
