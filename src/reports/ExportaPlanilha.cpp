// Spreadsheet (.xlsx, through libxlsxwriter): one sheet row per report line, the line's
// cells in its first columns, each in its item's font.

#include "reports/Exportadores.h"
#include "reports/LinhasRelatorio.h"
#include "settings/Erro.h"

#include <QFile>
#include <unordered_map>
#include <xlsxwriter.h>

namespace {

constexpr double LarguraColuna = 12;  // characters

class Planilha {
public:
    explicit Planilha(const QString& arquivo) {
        lxw_workbook_options opcoes{};
        opcoes.constant_memory = LXW_TRUE;  // rows are written in order, never kept
        pasta_ = workbook_new_opt(QFile::encodeName(arquivo).constData(), &opcoes);
        if (!pasta_) throw Erro(QStringLiteral("não foi possível criar o arquivo %1").arg(arquivo));
        folha_ = workbook_add_worksheet(pasta_, "Relatório");
    }
    ~Planilha() {
        if (pasta_) workbook_close(pasta_);
    }
    Planilha(const Planilha&) = delete;
    Planilha& operator=(const Planilha&) = delete;

    void Escreve(const std::vector<LinhaRelatorio>& linhas) {
        size_t colunas = 0;
        for (const LinhaRelatorio& linha : linhas) colunas = std::max(colunas, linha.celulas.size());
        if (colunas > 0) worksheet_set_column(folha_, 0, static_cast<lxw_col_t>(colunas - 1), LarguraColuna, nullptr);
        lxw_row_t linhaPlanilha = 0;
        for (const LinhaRelatorio& linha : linhas) {
            for (size_t c = 0; c < linha.celulas.size(); ++c) {
                const CelulaRelatorio& celula = linha.celulas[c];
                if (celula.texto.isEmpty()) continue;
                Verifica(worksheet_write_string(folha_, linhaPlanilha, static_cast<lxw_col_t>(c),
                                                celula.texto.toUtf8().constData(), Formato(*celula.item)));
            }
            ++linhaPlanilha;
        }
    }

    void Fecha() {
        const lxw_error erro = workbook_close(pasta_);
        pasta_ = nullptr;
        Verifica(erro);
    }

private:
    static void Verifica(lxw_error erro) {
        if (erro != LXW_NO_ERROR) throw Erro(QString::fromUtf8(lxw_strerror(erro)));
    }

    lxw_format* Formato(const ItemRelatorio& item) {
        lxw_format*& formato = formatos_[&item];
        if (!formato) {
            formato = workbook_add_format(pasta_);
            format_set_font_name(formato, item.fonte.families().value(0).toUtf8().constData());
            format_set_font_size(formato, item.fonte.pointSizeF());
            format_set_font_color(formato, static_cast<lxw_color_t>(item.cor.rgb() & 0xFFFFFF));
            if (item.fonte.bold()) format_set_bold(formato);
            if (item.fonte.italic()) format_set_italic(formato);
        }
        return formato;
    }

    lxw_workbook* pasta_ = nullptr;
    lxw_worksheet* folha_ = nullptr;
    std::unordered_map<const ItemRelatorio*, lxw_format*> formatos_;
};

}  // namespace

void SalvaPlanilha(const RelatorioPreparado& relatorio, const QString& arquivo) {
    Planilha planilha(arquivo);
    planilha.Escreve(LinhasDoRelatorio(relatorio));
    planilha.Fecha();
}
