// vesk-admin afd, verificar and comprovantes: what the legal punch record gives out.

#include "AssinaturaCades.h"
#include "CertificadoDaLinha.h"
#include "Comandos.h"
#include "LinhaDeComando.h"
#include "OpcoesRegistro.h"
#include "PastaVesk.h"
#include "PeriodoDaLinha.h"
#include "data/EsquemaVesk.h"
#include "store/Banco.h"
#include "record/ArquivoAfd.h"
#include "record/ComprovantePdf.h"
#include "record/ConferenciaAncoras.h"
#include "record/Comprovantes.h"
#include "record/RelatorioDaVerificacao.h"
#include "record/RepositorioEmpregados.h"
#include "settings/Erro.h"
#include "store/ArquivoPrivado.h"

#include <QSaveFile>
#include <memory>

namespace {

// Runs in a fixed order: open the database, settle the period, load the certificate, then write.
// An error raised by one of the first three steps leaves before EscreveAfd is called, so the
// output folder is not touched for a command line that could not be carried out.
class GeraAfd : public Comando {
public:
    GeraAfd()
        : Comando(QStringLiteral("afd"),
                  QStringLiteral("Grava o Arquivo Fonte de Dados do período. Com --certificado grava também a\n"
                                 "assinatura CAdES (.p7s); a senha é lida do terminal ou da primeira linha do\n"
                                 "arquivo de --senha-arquivo, nunca da linha de comando."),
                  {ArgumentoPasta()},
                  OpcoesPeriodo() +
                      QList<Opcao>{{.nome = QStringLiteral("saida"), .valor = QStringLiteral("PASTA"),
                                    .descricao = QStringLiteral("a pasta onde gravar o AFD"), .exigida = true}} +
                      OpcoesCertificado(QStringLiteral("o AFD"))) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbreRegistro(banco, parametros);
        const auto [inicio, fim] = PeriodoDaLinha(parametros);
        // Held in a local because AssinaturaCom gets just the raw pointer: the certificate has to
        // stay alive until EscreveAfd has returned. Passing a temporary's pointer would leave the
        // signing step with a destroyed object.
        const std::unique_ptr<CertificadoCades> certificado = AbreCertificado(parametros);
        const ResultadoAfd r =
            EscreveAfd(banco.conexao(), inicio, fim, parametros.Valor(QStringLiteral("saida")), AssinaturaCom(certificado.get()));
        Saida() << QStringLiteral("AFD gravado em %1: %2 marcação(ões), %3 registro(s) de empregado, %4 de empregador.\n")
                       .arg(r.arquivo).arg(r.contagem.tipo7).arg(r.contagem.tipo5).arg(r.contagem.tipo2);
        // Punches without a CPF do not stop the export. The file is already written when this list
        // is printed, and the command still ends normally, so the warning is the only sign the
        // person gets.
        if (!r.semCpf.isEmpty()) {
            Saida() << QStringLiteral("Atenção: marcações de empregados sem CPF cadastrado (saem com o CPF zerado):\n");
            for (const auto& [codigo, nome] : r.semCpf)
                Saida() << QStringLiteral("  %1  %2\n").arg(QString::number(codigo).rightJustified(5), nome);
        }
        if (!r.assinatura.isEmpty()) Saida() << QStringLiteral("Assinatura: %1\n").arg(r.assinatura);
    }
};

// Executa returns nothing, so a failed check leaves by raising Erro, after what was found has gone
// to the output. Three things end it that way: missing tables, a report that could not be made,
// and a report whose falha is filled in.
class Verificar : public Comando {
public:
    Verificar()
        : Comando(QStringLiteral("verificar"),
                  QStringLiteral("Confere a sequência dos NSR e recalcula a cadeia de hash; diz onde está a\n"
                                 "primeira quebra (código de saída 1) ou que o registro está íntegro. Aponta também\n"
                                 "marcação cujo DIA não é o da sua data e hora, gravação de uma estação anterior à\n"
                                 "da linha antes dela e marcação de PONTOS sem linha no registro (código de saída 1).\n"
                                 "Com --ancora confere também cada linha que as estações ancoraram fora da base de\n"
                                 "dados e aponta, com seu NSR, toda linha alterada ou que falta (código de saída 1).\n"
                                 "Confere ainda a cadeia própria do registro, que cobre todas as colunas de todas\n"
                                 "as linhas, e aponta, com seu NSR, cada linha que não confere (código de saída 1)."),
                  {ArgumentoPasta()},
                  {{.nome = QStringLiteral("ancora"), .valor = QStringLiteral("ARQUIVO"),
                    .descricao = QStringLiteral("um arquivo de âncoras copiado de uma estação (pode repetir)"),
                    .repetivel = true}}) {}

protected:
    // A check fills nothing in: a database without the tables (an empty vesk.sqlite) is
    // named, not given them.
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        // The whole list is compared before raising, so a single message names all the missing
        // tables at once. This has to come before RelataVerificacao, which would otherwise fail on
        // the first absent table with a less useful error.
        const QStringList existentes = TabelasExistentes(banco.conexao());
        QStringList faltam;
        for (const QString& tabela : TabelasVesk())
            if (!existentes.contains(tabela)) faltam << tabela;
        if (!faltam.isEmpty())
            throw Erro(QStringLiteral("A base de dados de %1 não tem as tabelas %2: crie-as com \"vesk-admin criar\".")
                           .arg(banco.Pasta(), faltam.join(QStringLiteral(", "))));
        const QStringList arquivos = parametros.Valores(QStringLiteral("ancora"));
        // Declared outside the try because the lines after the catch still read it; they are
        // reached only when RelataVerificacao returned.
        RelatorioDaVerificacao relatorio;
        try {
            relatorio = RelataVerificacao(banco.conexao(), arquivos);
        } catch (const Erro&) {
            // Without the NSR column the journal has nothing the anchors could be matched with,
            // yet the anchor files still testify to lines that once existed. Their divergences are
            // printed before the error goes on. When the column is there, the error came from
            // something else and passes without extra output.
            if (!TemColuna(banco.conexao(), QStringLiteral("DIARIO_PONTO"), QStringLiteral("NSR")))
                for (const QString& divergencia : AncorasSemRegistro(arquivos).divergencias) Saida() << divergencia << '\n';
            // A bare throw passes on the same Erro, so the message explains why the report failed
            // and not what the anchors said.
            throw;
        }
        // The findings must be printed before falha is tested: the throw ends the method, and the
        // person would get the summary without the lines it rests on. The lines of integro come
        // last because they hold only when there is no falha.
        for (const QString& achado : relatorio.achados) Saida() << achado << '\n';
        if (!relatorio.falha.isEmpty()) throw Erro(relatorio.falha);
        for (const QString& linha : relatorio.integro) Saida() << linha << '\n';
    }
};

// Hours, employer and user are all checked before the output file is opened, so a refused command
// leaves an existing PDF as it was.
class Comprovantes : public Comando {
public:
    Comprovantes()
        : Comando(QStringLiteral("comprovantes"), QStringLiteral("Comprovantes das marcações do empregado nas últimas horas, em PDF."),
                  {ArgumentoPasta()},
                  {OpcaoCodigo(QStringLiteral("o código do empregado")),
                   {.nome = QStringLiteral("horas"), .valor = QStringLiteral("N"),
                    .descricao = QStringLiteral("quantas horas para trás"), .padrao = QStringLiteral("48")},
                   {.nome = QStringLiteral("saida"), .valor = QStringLiteral("ARQUIVO.pdf"),
                    .descricao = QStringLiteral("o arquivo PDF"), .exigida = true}}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbreRegistro(banco, parametros);
        const int codigo = CodigoDoUsuario(parametros);
        bool ok = false;
        // Text such as "12h" or "1.5" leaves ok false; "0" and "-3" are read as numbers and fail
        // the second test. Both cases get the same message.
        const int horas = parametros.Valor(QStringLiteral("horas")).toInt(&ok);
        if (!ok || horas <= 0) throw Erro(QStringLiteral("--horas pede um número de horas maior que zero."));
        const QString saida = parametros.Valor(QStringLiteral("saida"));
        const RepositorioEmpregados cadastro(banco.conexao());
        const auto empregador = cadastro.LeEmpregador();
        // PdfComprovantes dereferences empregador further down, which is valid only past this
        // check.
        if (!empregador) throw Erro(QStringLiteral("O empregador não está cadastrado: use \"vesk-admin empregador definir\" antes."));
        const QString nome = cadastro.NomeDoUsuario(codigo);
        // An empty name is the sign that the code belongs to no user; the name is also needed for
        // the receipts and the closing message.
        if (nome.isEmpty()) throw Erro(QStringLiteral("Não existe usuário de código %1.").arg(codigo));
        const QList<Comprovante> comprovantes = ComprovantesRecentes(banco.conexao(), codigo, nome, horas);
        // QSaveFile writes to a temporary file and puts it in the place of the target at commit().
        // Until then a PDF of the same name keeps its old content, and it keeps it too when a step
        // fails.
        QSaveFile arquivo(saida);
        const QByteArray pdf = PdfComprovantes(comprovantes, *empregador);
        // The order matters and the || stops at the first failure: open, write, commit. write()
        // answers -1 or a smaller count when not all bytes were taken, so it is compared with the
        // full size. An empty list of receipts is no error here: the message then reports 0.
        if (!AbrePrivado(arquivo) || arquivo.write(pdf) != pdf.size() || !arquivo.commit())
            throw Erro(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(saida, arquivo.errorString()));
        Saida() << QStringLiteral("%1 comprovante(s) de %2 gravado(s) em %3.\n").arg(comprovantes.size()).arg(nome, saida);
    }
};

}  // namespace

// Built on the first call and kept until the program ends, so the pointers to commands held in the
// section lists stay valid. The other two functions below work the same way.
const Comando& ComandoAfd() {
    static const GeraAfd comando;
    return comando;
}

const Comando& ComandoVerificar() {
    static const Verificar comando;
    return comando;
}

const Comando& ComandoComprovantes() {
    static const Comprovantes comando;
    return comando;
}
