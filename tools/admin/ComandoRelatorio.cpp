// vesk-admin relatorio: the punch report of each chosen employee over the period, with the station's own report
// and exports: one file each in a folder, or one PDF of them all.

#include "Comandos.h"
#include "LinhaDeComando.h"
#include "PastaVesk.h"
#include "attendance/uFiltroPontos.h"
#include "attendance/uTurnos.h"
#include "reports/Exportacao.h"
#include "reports/RelatorioPontos.h"
#include "settings/Erro.h"
#include "settings/Falhas.h"
#include "settings/uFormatos.h"
#include "store/Banco.h"
#include "store/ArquivoPrivado.h"
#include "attendance/uUsuario.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <unistd.h>

namespace {

struct Pedido {
    TDateTime de = 0;
    TDateTime ate = 0;
    DescricaoFormato formato;
    QString saida;
    bool umArquivo = false;
};

TDateTime DataDe(const LinhaDeComando& parametros, const QString& opcao) {
    const QString texto = parametros.Valor(opcao);
    static const QRegularExpression forma(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    TDateTime data = 0;
    if (!forma.match(texto).hasMatch() || !TryStrToDate(texto, data))
        throw Erro(QStringLiteral("Data inválida em --%1: \"%2\". Use DD/MM/AAAA, por exemplo 01/03/2027.").arg(opcao, texto));
    return data;
}

// "pdf", "xlsx" ..., in the order the save dialog offers them.
QStringList Extensoes() {
    QStringList extensoes;
    for (const DescricaoFormato& descricao : FormatosExportacao()) extensoes << descricao.extensao;
    return extensoes;
}

DescricaoFormato FormatoDe(const QString& nome) {
    for (const DescricaoFormato& descricao : FormatosExportacao())
        if (descricao.extensao == nome) return descricao;
    throw Erro(QStringLiteral("Formato desconhecido: \"%1\". Use um destes: %2.").arg(nome, Extensoes().join(QStringLiteral(", "))));
}

Pedido LePedido(const LinhaDeComando& parametros) {
    Pedido pedido;
    pedido.de = DataDe(parametros, QStringLiteral("de"));
    pedido.ate = DataDe(parametros, QStringLiteral("ate"));
    if (pedido.de > pedido.ate)
        throw Erro(QStringLiteral("Período invertido: --de %1 vem depois de --ate %2.").arg(DateToStr(pedido.de), DateToStr(pedido.ate)));
    pedido.formato = FormatoDe(parametros.Valor(QStringLiteral("formato")));
    pedido.saida = parametros.Valor(QStringLiteral("saida"));
    pedido.umArquivo = parametros.Tem(QStringLiteral("um-arquivo"));
    if (pedido.umArquivo && pedido.formato.formato != FormatoExportacao::Pdf)
        throw Erro(QStringLiteral("--um-arquivo só vale com --formato pdf."));
    return pedido;
}

// Those asked for by code, in the order given, or else everyone in the station's name list.
QList<const TUsuario*> Funcionarios(const TListaUsuarios& lista, const QStringList& codigos) {
    QList<const TUsuario*> escolhidos;
    for (const QString& texto : codigos) {
        bool ok = false;
        const int codigo = texto.toInt(&ok);
        if (!ok) throw Erro(QStringLiteral("Código inválido: \"%1\" (use um número).").arg(texto));
        const TUsuario* usuario = lista.LocalizaCodigo(codigo);
        if (!usuario) throw Erro(QStringLiteral("Código desconhecido: %1 (não há usuário com esse código).").arg(codigo));
        if (!escolhidos.contains(usuario)) escolhidos << usuario;
    }
    if (!codigos.isEmpty()) return escolhidos;
    for (int i = 0; i < lista.Count(); ++i) {
        const TUsuario* usuario = lista.Item(i);
        if (usuario->MarcaPonto()) escolhidos << usuario;
    }
    if (escolhidos.isEmpty()) throw Erro(QStringLiteral("Nenhum funcionário na lista de nomes (usuários que marcam ponto)."));
    return escolhidos;
}

// The report of one employee over the period, as the filter dialog's "De" asks for it.
// The totals start empty, as in a new report window: a period without punches prints none.
RelatorioPreparado PreparaDoFuncionario(RelatorioPontos& relatorio, DadosRelatorio dados, const TUsuario& usuario,
                                        const Pedido& pedido) {
    relatorio.TotalHoras.clear();
    relatorio.DebitoHoras.clear();
    relatorio.CreditoHoras.clear();
    TRelPontosPar& filtro = dados.filtro;
    filtro = TRelPontosPar();
    filtro.CodUsuario = usuario.Codigo;
    filtro.Periodo = true;
    filtro.DataDe = DateToStr(pedido.de);
    filtro.DataAte = DateToStr(pedido.ate);
    relatorio.Abre(dados);
    return relatorio.Prepara();
}

// "Relatório 12 de 500: MARIA DA SILVA", rewritten in place, only on a terminal.
class Progresso {
public:
    explicit Progresso(qsizetype total) : total_(total), terminal_(isatty(fileno(stderr)) == 1) {}
    ~Progresso() {
        if (terminal_ && mostrou_) std::fputs("\r\033[K", stderr);
    }
    void Mostra(qsizetype feitos, const QString& nome) {
        if (!terminal_) return;
        std::fprintf(stderr, "\r\033[KRelatório %lld de %lld: %s", static_cast<long long>(feitos + 1),
                     static_cast<long long>(total_), nome.toUtf8().constData());
        std::fflush(stderr);
        mostrou_ = true;
    }

private:
    qsizetype total_;
    bool terminal_;
    bool mostrou_ = false;
};

QString PreparaSaida(const Pedido& pedido) {
    const QFileInfo saida(pedido.saida);
    const QString destino = pedido.umArquivo ? saida.absolutePath() : saida.absoluteFilePath();
    if (!pedido.umArquivo && saida.exists() && !saida.isDir())
        throw Erro(QStringLiteral("%1 é um arquivo: sem --um-arquivo, --saida é a pasta dos relatórios.").arg(pedido.saida));
    if (pedido.umArquivo && saida.isDir())
        throw Erro(QStringLiteral("%1 é uma pasta: com --um-arquivo, --saida é o arquivo PDF.").arg(pedido.saida));
    if (!CriaPastaPrivada(destino)) throw Erro(QStringLiteral("Não foi possível criar a pasta %1.").arg(destino));
    return pedido.umArquivo ? saida.absoluteFilePath() : destino;
}

// "pdf, xlsx, csv, html, rtf ou txt"
QString ListaDeExtensoes() {
    const QStringList extensoes = Extensoes();
    return extensoes.mid(0, extensoes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" ou ") + extensoes.last();
}

class Relatorio : public Comando {
public:
    Relatorio()
        : Comando(QStringLiteral("relatorio"),
                  QStringLiteral("O relatório de pontos de cada funcionário no período, o mesmo da estação.\n"
                                 "Sem --codigo, todos os da lista de nomes (usuários que marcam ponto).\n"
                                 "FORMATO: %1. SAÍDA é a pasta onde fica um\n"
                                 "arquivo por funcionário (\"NOME - CÓDIGO.pdf\"), criada se faltar; com\n"
                                 "--um-arquivo (só pdf), o arquivo PDF com todos os relatórios.")
                      .arg(ListaDeExtensoes()),
                  {ArgumentoPasta()},
                  {{.nome = QStringLiteral("de"), .valor = QStringLiteral("DD/MM/AAAA"),
                    .descricao = QStringLiteral("o primeiro dia do período"), .exigida = true},
                   {.nome = QStringLiteral("ate"), .valor = QStringLiteral("DD/MM/AAAA"),
                    .descricao = QStringLiteral("o último dia do período"), .exigida = true},
                   {.nome = QStringLiteral("formato"), .valor = QStringLiteral("FORMATO"),
                    .descricao = QStringLiteral("o formato dos arquivos"), .exigida = true},
                   {.nome = QStringLiteral("saida"), .valor = QStringLiteral("SAÍDA"),
                    .descricao = QStringLiteral("a pasta dos relatórios ou, com --um-arquivo, o arquivo PDF"), .exigida = true},
                   {.nome = QStringLiteral("codigo"), .valor = QStringLiteral("N"),
                    .descricao = QStringLiteral("o código de um funcionário"), .repetivel = true},
                   {.nome = QStringLiteral("um-arquivo"), .descricao = QStringLiteral("um só PDF com todos os relatórios")}}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override;
};

void Relatorio::Executa(const LinhaDeComando& parametros) const {
    const Pedido pedido = LePedido(parametros);
    TDatabase banco;
    AbrePasta(banco, parametros.Posicional(0));
    Escala escala;
    UsuariosEstacao usuarios;
    TRelPontosPar filtro;
    MostraErroDe([&] { CarregaFeriados(banco, escala); });  // the reports go on without holidays
    CarregaTurnos(banco, escala);
    CarregaUsuarios(banco, escala, usuarios);
    const DadosRelatorio dados{banco, escala, usuarios, filtro};
    const QList<const TUsuario*> funcionarios = Funcionarios(*usuarios.lista, parametros.Valores(QStringLiteral("codigo")));
    const QString destino = PreparaSaida(pedido);

    std::unique_ptr<PdfContinuo> unico;
    if (pedido.umArquivo) unico = std::make_unique<PdfContinuo>(destino);
    {
        Progresso progresso(funcionarios.size());
        RelatorioPontos relatorio;
        for (qsizetype i = 0; i < funcionarios.size(); ++i) {
            const TUsuario& usuario = *funcionarios[i];
            progresso.Mostra(i, usuario.Nome);
            const RelatorioPreparado preparado = PreparaDoFuncionario(relatorio, dados, usuario, pedido);
            if (unico)
                unico->Acrescenta(preparado);
            else
                ExportaRelatorio(preparado, pedido.formato.formato,
                                 QDir(destino).filePath(ArquivoDoRelatorio(usuario, pedido.formato.extensao)));
        }
        if (unico) unico->Fecha();
    }
    Saida() << QStringLiteral("%1 relatório(s) de %2 a %3 gravado(s) em %4\n")
                   .arg(funcionarios.size())
                   .arg(DateToStr(pedido.de), DateToStr(pedido.ate), destino);
}

}  // namespace

const Comando& ComandoRelatorio() {
    static const Relatorio comando;
    return comando;
}
