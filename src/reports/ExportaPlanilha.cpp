// Spreadsheet (.xlsx, through libxlsxwriter): the report's grid as typed cells — dates,
// times, integers and hours as numbers the spreadsheet can sum and sort, names and flags as
// text — each in its item's font, columns as wide as what they must show, and a print
// setup of A4 portrait, one page wide, the headings repeated on every page.

#include "reports/Exportadores.h"
#include "reports/GradeRelatorio.h"
#include "reports/ValorCelula.h"
#include "settings/Erro.h"

#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <map>
#include <xlsxwriter.h>

namespace {

constexpr double LarguraMinima = 4;  // characters
constexpr double FolgaLargura = 2;   // characters beside the widest content
constexpr double MargemPolegadas = 10 / 25.4;
constexpr uint8_t PapelA4 = 9;
// The language tag keeps the decimal comma whatever the reader's locale.
constexpr const char* FormatoHoras = "[$-416]0.00";

const char* FormatoNumerico(TipoValor tipo) {
    switch (tipo) {
    case TipoValor::Data:
        return "dd/mm/yyyy";
    case TipoValor::Hora:
        return "hh:mm:ss";
    case TipoValor::DataHora:
        return "dd/mm/yyyy hh:mm:ss";
    case TipoValor::Decimal:
        return FormatoHoras;
    default:
        return nullptr;
    }
}

struct CelulaTipada {
    const CelulaGrade* celula;
    ValorCelula valor;
};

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

    void Escreve(const GradeRelatorio& grade) {
        std::vector<std::vector<CelulaTipada>> linhas;
        linhas.reserve(grade.linhas.size());
        std::vector<double> larguras(static_cast<size_t>(grade.colunas), LarguraMinima);
        for (const LinhaGrade& linha : grade.linhas) {
            std::vector<CelulaTipada>& tipadas = linhas.emplace_back();
            for (size_t c = 0; c < linha.celulas.size(); ++c) {
                const CelulaGrade& celula = linha.celulas[c];
                if (celula.texto.isEmpty()) continue;
                const ValorCelula valor = celula.item->somenteTexto ? ValorCelula{} : LeValorCelula(celula.texto);
                tipadas.push_back({&celula, valor});
                // A text runs on over an empty cell to its right; a number never does.
                const bool transborda = valor.tipo == TipoValor::Texto &&
                                        (c + 1 == linha.celulas.size() || linha.celulas[c + 1].coluna > celula.coluna + 1);
                if (!transborda) AlargaColuna(larguras, celula);
            }
        }
        for (size_t c = 0; c < larguras.size(); ++c)
            Verifica(worksheet_set_column(folha_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), larguras[c], nullptr));
        PreparaImpressao(grade);
        for (size_t l = 0; l < linhas.size(); ++l)
            for (const CelulaTipada& tipada : linhas[l]) EscreveCelula(static_cast<lxw_row_t>(l), tipada);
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

    // Characters of the sheet's default font (11 pt) that the text takes in its own font.
    static void AlargaColuna(std::vector<double>& larguras, const CelulaGrade& celula) {
        const double escala = celula.item->fonte.pointSizeF() / 11 * (celula.item->fonte.bold() ? 1.15 : 1.0);
        double& largura = larguras[static_cast<size_t>(celula.coluna)];
        largura = std::max(largura, std::ceil(celula.texto.size() * escala + FolgaLargura));
    }

    void PreparaImpressao(const GradeRelatorio& grade) {
        worksheet_set_paper(folha_, PapelA4);
        worksheet_set_portrait(folha_);
        worksheet_fit_to_pages(folha_, 1, 0);
        worksheet_set_margins(folha_, MargemPolegadas, MargemPolegadas, MargemPolegadas, MargemPolegadas);
        if (grade.linhaCabecalhos >= 0) {
            const auto linha = static_cast<lxw_row_t>(grade.linhaCabecalhos);
            Verifica(worksheet_repeat_rows(folha_, linha, linha));
        }
    }

    void EscreveCelula(lxw_row_t linha, const CelulaTipada& tipada) {
        const auto coluna = static_cast<lxw_col_t>(tipada.celula->coluna);
        lxw_format* formato = Formato(*tipada.celula->item, tipada.valor.tipo);
        if (tipada.valor.tipo == TipoValor::Texto)
            Verifica(worksheet_write_string(folha_, linha, coluna, tipada.celula->texto.toUtf8().constData(), formato));
        else
            Verifica(worksheet_write_number(folha_, linha, coluna, tipada.valor.numero, formato));
    }

    lxw_format* Formato(const ItemRelatorio& item, TipoValor tipo) {
        lxw_format*& formato = formatos_[{&item, tipo}];
        if (!formato) {
            formato = workbook_add_format(pasta_);
            format_set_font_name(formato, item.fonte.families().value(0).toUtf8().constData());
            format_set_font_size(formato, item.fonte.pointSizeF());
            format_set_font_color(formato, static_cast<lxw_color_t>(item.cor.rgb() & 0xFFFFFF));
            if (item.fonte.bold()) format_set_bold(formato);
            if (item.fonte.italic()) format_set_italic(formato);
            if (const char* numerico = FormatoNumerico(tipo)) format_set_num_format(formato, numerico);
            format_set_align(formato, LXW_ALIGN_LEFT);  // as the report prints every text
        }
        return formato;
    }

    lxw_workbook* pasta_ = nullptr;
    lxw_worksheet* folha_ = nullptr;
    std::map<std::pair<const ItemRelatorio*, TipoValor>, lxw_format*> formatos_;
};

}  // namespace

// libxlsxwriter writes the path it is given as it is: a temporary file beside the
// spreadsheet, made 0600 before libxlsxwriter fills it, takes its place when whole.
void SalvaPlanilha(const RelatorioPreparado& relatorio, const QString& arquivo) {
    QTemporaryFile temporario(arquivo + QStringLiteral(".XXXXXX"));
    if (!temporario.open()) throw Erro(temporario.errorString());
    temporario.close();
    Planilha planilha(temporario.fileName());
    planilha.Escreve(GradeDoRelatorio(relatorio));
    planilha.Fecha();
    if (std::rename(QFile::encodeName(temporario.fileName()).constData(), QFile::encodeName(arquivo).constData()) != 0)
        throw Erro(QString::fromLocal8Bit(std::strerror(errno)));
    temporario.setAutoRemove(false);
}
