// The legal punch record in vesk-admin: empregador, empregado, importar-empregados, afd,
// verificar and comprovantes.

#include "Argumentos.h"
#include "AssinaturaCades.h"
#include "Comandos.h"
#include "PastaVesk.h"
#include "ImportaEmpregados.h"
#include "record/ArquivoAfd.h"
#include "record/CadastroDoRegistro.h"
#include "record/ComprovantePdf.h"
#include "record/Documentos.h"
#include "record/RepositorioEmpregados.h"
#include "record/TabelasDoRegistro.h"
#include "record/VerificacaoDiario.h"
#include "settings/Erro.h"
#include "store/Banco.h"

#include <QSaveFile>

namespace {

Conexao& ConexaoAberta() { return DataBaseVESK().conexao(); }

QDate DataDe(const Argumentos& args, const QString& opcao) {
    const QString texto = args.Valor(opcao);
    if (texto.isEmpty()) throw Erro(QStringLiteral("Falta --%1 DD/MM/AAAA.").arg(opcao));
    const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) throw Erro(QStringLiteral("'%1' não é uma data válida (DD/MM/AAAA).").arg(texto));
    return data;
}

int CodigoDe(const Argumentos& args) {
    bool ok = false;
    const int codigo = args.Valor(QStringLiteral("codigo")).toInt(&ok);
    if (!ok || codigo <= 0) throw Erro(QStringLiteral("Falta --codigo N (o código do usuário)."));
    return codigo;
}

QString AbrePastaDe(const Argumentos& args) {
    const QString pasta = args.Posicional(0, QStringLiteral("a pasta de dados"));
    args.LimitaPosicionais(1);
    AbrePasta(pasta);
    GaranteDiario();
    return pasta;
}

// The document of a pair of options (--cnpj / --cpf and alike): type 1 CNPJ, 2 CPF.
bool LeDocumento(const Argumentos& args, const QString& cnpj, const QString& cpf, int& tipo, QString& numero,
                 const QString& deQuem) {
    if (args.Tem(cnpj) && args.Tem(cpf)) throw Erro(QStringLiteral("Use --%1 ou --%2, não os dois.").arg(cnpj, cpf));
    if (args.Tem(cnpj)) {
        tipo = 1;
        numero = CnpjConferido(args.Valor(cnpj), deQuem);
    } else if (args.Tem(cpf)) {
        tipo = 2;
        numero = CpfConferido(args.Valor(cpf), deQuem);
    } else {
        return false;
    }
    return true;
}

void DefineEmpregadorDosArgumentos(const Argumentos& args) {
    Empregador e = RepositorioEmpregados(ConexaoAberta()).LeEmpregador().value_or(Empregador{});
    const bool novo = e.documento.isEmpty();
    if (!LeDocumento(args, QStringLiteral("cnpj"), QStringLiteral("cpf"), e.tipoDocumento, e.documento, QStringLiteral("do empregador")) && novo)
        throw Erro(QStringLiteral("Falta --cnpj N ou --cpf N do empregador."));
    if (args.Tem(QStringLiteral("cno")) || args.Tem(QStringLiteral("caepf"))) {
        e.cnoCaepf = SoDigitos(args.Valor(args.Tem(QStringLiteral("cno")) ? QStringLiteral("cno") : QStringLiteral("caepf")));
        if (e.cnoCaepf.isEmpty() || e.cnoCaepf.size() > 14) throw Erro(QStringLiteral("O CNO ou CAEPF tem até 14 dígitos."));
    }
    if (args.Tem(QStringLiteral("nome"))) e.nome = args.Valor(QStringLiteral("nome")).trimmed();
    if (args.Tem(QStringLiteral("local"))) e.local = args.Valor(QStringLiteral("local")).trimmed();
    if (args.Tem(QStringLiteral("registro"))) e.registroPrograma = args.Valor(QStringLiteral("registro")).trimmed();
    LeDocumento(args, QStringLiteral("desenvolvedor-cnpj"), QStringLiteral("desenvolvedor-cpf"), e.tipoDocumentoDesenvolvedor,
                e.documentoDesenvolvedor, QStringLiteral("do desenvolvedor"));
    if (args.Tem(QStringLiteral("responsavel")))
        e.cpfResponsavel = CpfConferido(args.Valor(QStringLiteral("responsavel")), QStringLiteral("do responsável"));
    DefineEmpregador(ConexaoAberta(), e);
    Saida() << QStringLiteral("Empregador %1: %2 (%3).\n")
                   .arg(novo ? QStringLiteral("incluído") : QStringLiteral("alterado"), e.nome,
                        e.tipoDocumento == 1 ? CnpjFormatado(e.documento) : CpfFormatado(e.documento));
}

void MostraEmpregador() {
    const auto e = RepositorioEmpregados(ConexaoAberta()).LeEmpregador();
    if (!e) {
        Saida() << QStringLiteral("Empregador não cadastrado.\n");
        return;
    }
    Saida() << QStringLiteral("Empregador: %1\n%2: %3\nCNO/CAEPF: %4\nLocal: %5\nRegistro do programa: %6\n"
                              "Desenvolvedor: %7\nCPF do responsável: %8\n")
                   .arg(e->nome, e->tipoDocumento == 1 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"),
                        e->tipoDocumento == 1 ? CnpjFormatado(e->documento) : CpfFormatado(e->documento), e->cnoCaepf,
                        e->local, e->registroPrograma, e->documentoDesenvolvedor, CpfFormatado(e->cpfResponsavel));
}

void ListaEmpregados() {
    const RepositorioEmpregados cadastro(ConexaoAberta());
    for (const Empregado& e : cadastro.LeEmpregados())
        Saida() << QStringLiteral("  %1  %2  %3  %4  %5\n")
                       .arg(QString::number(e.codUsuario).rightJustified(5), CpfFormatado(e.cpf).leftJustified(14),
                            e.admissao.isValid() ? e.admissao.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("          "),
                            e.cargo, cadastro.NomeDoUsuario(e.codUsuario));
    ListaEmpregadosSemCpf();
}

}  // namespace

void ListaEmpregadosSemCpf() {
    GaranteDiario();
    const auto semCpf = RepositorioEmpregados(ConexaoAberta()).SemCpf();
    if (semCpf.isEmpty()) return;
    Saida() << QStringLiteral("\nEmpregados sem CPF (%1): suas marcações saem no AFD com o CPF zerado.\n").arg(semCpf.size());
    for (const auto& [codigo, nome] : semCpf) Saida() << QStringLiteral("  %1  %2\n").arg(QString::number(codigo).rightJustified(5), nome);
}

void ComandoEmpregador(const QStringList& argumentos) {
    const QString acao = argumentos.value(0);
    const QStringList opcoes{QStringLiteral("cnpj"), QStringLiteral("cpf"), QStringLiteral("cno"), QStringLiteral("caepf"),
                             QStringLiteral("nome"), QStringLiteral("local"), QStringLiteral("registro"),
                             QStringLiteral("desenvolvedor-cnpj"), QStringLiteral("desenvolvedor-cpf"), QStringLiteral("responsavel")};
    if (acao == QStringLiteral("definir")) {
        const Argumentos args(argumentos.mid(1), opcoes);
        AbrePastaDe(args);
        DefineEmpregadorDosArgumentos(args);
    } else if (acao == QStringLiteral("mostrar")) {
        const Argumentos args(argumentos.mid(1), {});
        AbrePastaDe(args);
        MostraEmpregador();
    } else {
        throw Erro(QStringLiteral("Use \"vesk-admin empregador definir|mostrar PASTA ...\" (veja vesk-admin ajuda)."));
    }
}

void ComandoEmpregado(const QStringList& argumentos) {
    const QString acao = argumentos.value(0);
    const QStringList opcoes{QStringLiteral("codigo"), QStringLiteral("cpf"), QStringLiteral("admissao"),
                             QStringLiteral("cargo"), QStringLiteral("responsavel")};
    const Argumentos args(argumentos.mid(1), opcoes);
    AbrePastaDe(args);
    if (acao == QStringLiteral("definir")) {
        const int codigo = CodigoDe(args);
        Empregado e = RepositorioEmpregados(ConexaoAberta()).LeEmpregado(codigo).value_or(Empregado{});
        e.codUsuario = codigo;
        if (args.Tem(QStringLiteral("cpf"))) e.cpf = CpfConferido(args.Valor(QStringLiteral("cpf")), QStringLiteral("do empregado"));
        if (args.Tem(QStringLiteral("admissao"))) e.admissao = DataDe(args, QStringLiteral("admissao"));
        if (args.Tem(QStringLiteral("cargo"))) e.cargo = args.Valor(QStringLiteral("cargo")).trimmed();
        DefineEmpregado(ConexaoAberta(), e, args.Valor(QStringLiteral("responsavel")));
        Saida() << QStringLiteral("Empregado %1 (%2): CPF %3.\n")
                       .arg(codigo).arg(RepositorioEmpregados(ConexaoAberta()).NomeDoUsuario(codigo), CpfFormatado(e.cpf));
    } else if (acao == QStringLiteral("remover")) {
        const int codigo = CodigoDe(args);
        RemoveEmpregado(ConexaoAberta(), codigo, args.Valor(QStringLiteral("responsavel")));
        Saida() << QStringLiteral("Empregado %1 excluído do registro de ponto.\n").arg(codigo);
    } else if (acao == QStringLiteral("listar")) {
        ListaEmpregados();
    } else {
        throw Erro(QStringLiteral("Use \"vesk-admin empregado definir|remover|listar PASTA ...\" (veja vesk-admin ajuda)."));
    }
}

void ComandoImportarEmpregados(const QStringList& argumentos) {
    const Argumentos args(argumentos, {QStringLiteral("responsavel")});
    const QString pasta = args.Posicional(0, QStringLiteral("a pasta de dados"));
    const QString arquivo = args.Posicional(1, QStringLiteral("o arquivo CSV"));
    args.LimitaPosicionais(2);
    AbrePasta(pasta);
    const int quantos = ImportaEmpregados(ConexaoAberta(), arquivo, args.Valor(QStringLiteral("responsavel")));
    Saida() << QStringLiteral("%1 empregado(s) importado(s).\n").arg(quantos);
}

void ComandoAfd(const QStringList& argumentos) {
    const Argumentos args(argumentos, {QStringLiteral("de"), QStringLiteral("ate"), QStringLiteral("saida"),
                                       QStringLiteral("certificado"), QStringLiteral("senha-arquivo")});
    AbrePastaDe(args);
    const QDate inicio = DataDe(args, QStringLiteral("de")), fim = DataDe(args, QStringLiteral("ate"));
    if (fim < inicio) throw Erro(QStringLiteral("A data de --ate vem antes da de --de."));
    const QString saida = args.Valor(QStringLiteral("saida"));
    if (saida.isEmpty()) throw Erro(QStringLiteral("Falta --saida PASTA (onde gravar o AFD)."));
    const QByteArray senha = args.Tem(QStringLiteral("certificado"))
                                 ? LeSenhaCertificado(args.Valor(QStringLiteral("senha-arquivo")))
                                 : QByteArray();
    const ResultadoAfd r = EscreveAfd(ConexaoAberta(), inicio, fim, saida);
    Saida() << QStringLiteral("AFD gravado em %1: %2 marcação(ões), %3 registro(s) de empregado, %4 de empregador.\n")
                   .arg(r.arquivo).arg(r.contagem.tipo7).arg(r.contagem.tipo5).arg(r.contagem.tipo2);
    if (!r.semCpf.isEmpty()) {
        Saida() << QStringLiteral("Atenção: marcações de empregados sem CPF cadastrado (saem com o CPF zerado):\n");
        for (const auto& [codigo, nome] : r.semCpf) Saida() << QStringLiteral("  %1  %2\n").arg(QString::number(codigo).rightJustified(5), nome);
    }
    if (args.Tem(QStringLiteral("certificado")))
        Saida() << QStringLiteral("Assinatura: %1\n").arg(AssinaArquivo(r.arquivo, args.Valor(QStringLiteral("certificado")), senha));
}

void ComandoVerificar(const QStringList& argumentos) {
    const Argumentos args(argumentos, {});
    AbrePastaDe(args);
    const ResultadoVerificacao r = VerificaDiario(ConexaoAberta());
    if (!r.quebra.isEmpty()) throw Erro(QStringLiteral("O registro de ponto está quebrado. %1").arg(r.quebra));
    if (r.registros == 0) {
        Saida() << QStringLiteral("Registro de ponto vazio: nenhuma marcação ou alteração de cadastro ainda.\n");
        return;
    }
    Saida() << QStringLiteral("Registro de ponto íntegro: %1 registro(s), NSR de 1 a %1 sem falta, cadeia de hash conferida.\n")
                   .arg(r.registros);
    if (r.hashComSegundos > 0)
        Saida() << QStringLiteral("%1 marcação(ões) gravada(s) antes de o AFD escrever as horas sem os segundos: "
                                  "seu código hash cobre os segundos e foi conferido assim.\n")
                       .arg(r.hashComSegundos);
}

void ComandoComprovantes(const QStringList& argumentos) {
    const Argumentos args(argumentos, {QStringLiteral("codigo"), QStringLiteral("horas"), QStringLiteral("saida")});
    AbrePastaDe(args);
    const int codigo = CodigoDe(args);
    bool ok = true;
    const int horas = args.Tem(QStringLiteral("horas")) ? args.Valor(QStringLiteral("horas")).toInt(&ok) : 48;
    if (!ok || horas <= 0) throw Erro(QStringLiteral("--horas pede um número de horas maior que zero."));
    const QString saida = args.Valor(QStringLiteral("saida"));
    if (saida.isEmpty()) throw Erro(QStringLiteral("Falta --saida ARQUIVO.pdf."));
    const RepositorioEmpregados cadastro(ConexaoAberta());
    const auto empregador = cadastro.LeEmpregador();
    if (!empregador) throw Erro(QStringLiteral("O empregador não está cadastrado: use \"vesk-admin empregador definir\" antes."));
    const QString nome = cadastro.NomeDoUsuario(codigo);
    if (nome.isEmpty()) throw Erro(QStringLiteral("Não existe usuário de código %1.").arg(codigo));
    const QList<Comprovante> comprovantes = ComprovantesRecentes(ConexaoAberta(), codigo, nome, horas);
    QSaveFile arquivo(saida);
    const QByteArray pdf = PdfComprovantes(comprovantes, *empregador);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(pdf) != pdf.size() || !arquivo.commit())
        throw Erro(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(saida, arquivo.errorString()));
    Saida() << QStringLiteral("%1 comprovante(s) de %2 gravado(s) em %3.\n").arg(comprovantes.size()).arg(nome, saida);
}
