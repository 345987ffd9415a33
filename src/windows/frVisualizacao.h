#pragma once

// The modal print preview of a prepared report: page navigation, zoom, printing on the
// system's printer and saving in the export formats.

#include "reports/Exportacao.h"
#include "reports/RelatorioPreparado.h"

#include <QDialog>
#include <QPrinter>
#include <functional>

class QGraphicsView;
class QLabel;
class QPrintPreviewWidget;
class QToolBar;

class TfrmVisualizacao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVisualizacao(const RelatorioPreparado& relatorio, QWidget* pai = nullptr);

    const RelatorioPreparado& Relatorio() const { return relatorio_; }
    QPrintPreviewWidget* Previa() const { return previa_; }
    QString TextoPagina() const;  // "Página 1 de 3"

    void Salva(const QString& arquivo, FormatoExportacao formato) const;  // raises Erro
    void Imprime(QPrinter& impressora) const;                              // raises Erro

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QToolBar* CriaBarra();
    void MantemInicio();
    void VaiAoInicio();
    void AtualizaPagina();
    void SalvaComo();
    void ImprimeNoSistema();

    const RelatorioPreparado& relatorio_;
    QPrinter impressora_;
    QPrintPreviewWidget* previa_;
    QLabel* lbPagina_;
    QGraphicsView* vista_ = nullptr;  // the preview's own view of the pages
    bool usuarioMoveu_ = false;       // scrolled, zoomed or turned a page
    bool indoAoInicio_ = false;
};

// The step that shows the preview. By default the window opens modal, maximised, and this
// returns when it closes; tests install a step that looks at the window instead.
using ExibicaoVisualizacao = std::function<void(TfrmVisualizacao& janela)>;
void DefineExibicaoVisualizacao(ExibicaoVisualizacao exibicao);  // empty restores the default

void VisualizaRelatorio(const RelatorioPreparado& relatorio);

// A printer on A4 whose painter starts at the corner of the paper, as the layout expects.
void PreparaImpressora(QPrinter& impressora, const LayoutRelatorio& layout);
