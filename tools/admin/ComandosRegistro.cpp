// vesk-admin afd, verificar and comprovantes: what the legal punch record gives out.

#include "AssinaturaCades.h"
#include "CertificadoDaLinha.h"
#include "Comandos.h"
#include "LinhaDeComando.h"
#include "OpcoesRegistro.h"
#include "PastaVesk.h"
#include "PeriodoDaLinha.h"
#include "data/DonoDoRegistro.h"
#include "data/EsquemaVesk.h"
#include "store/Banco.h"
#include "record/ArquivoAfd.h"
#include "record/ComprovantePdf.h"
#include "record/ConferenciaAncoras.h"
#include "record/ConferenciaDasMarcacoes.h"
#include "record/Comprovantes.h"
#include "record/RelogioForaDoLimite.h"
#include "record/RepositorioEmpregados.h"
#include "record/VerificacaoDiario.h"
#include "settings/Erro.h"
#include "store/ArquivoPrivado.h"

#include <QSaveFile>
#include <memory>

namespace {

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
        const std::unique_ptr<CertificadoCades> certificado = AbreCertificado(parametros);
        const ResultadoAfd r =
            EscreveAfd(banco.conexao(), inicio, fim, parametros.Valor(QStringLiteral("saida")), AssinaturaCom(certificado.get()));
        Saida() << QStringLiteral("AFD gravado em %1: %2 marcação(ões), %3 registro(s) de empregado, %4 de empregador.\n")
                       .arg(r.arquivo).arg(r.contagem.tipo7).arg(r.contagem.tipo5).arg(r.contagem.tipo2);
        if (!r.semCpf.isEmpty()) {
            Saida() << QStringLiteral("Atenção: marcações de empregados sem CPF cadastrado (saem com o CPF zerado):\n");
            for (const auto& [codigo, nome] : r.semCpf)
                Saida() << QStringLiteral("  %1  %2\n").arg(QString::number(codigo).rightJustified(5), nome);
        }
        if (!r.assinatura.isEmpty()) Saida() << QStringLiteral("Assinatura: %1\n").arg(r.assinatura);
    }
};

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
        const QStringList existentes = TabelasExistentes(banco.conexao());
        QStringList faltam;
        for (const QString& tabela : TabelasVesk())
            if (!existentes.contains(tabela)) faltam << tabela;
        if (!faltam.isEmpty())
            throw Erro(QStringLiteral("A base de dados de %1 não tem as tabelas %2: crie-as com \"vesk-admin criar\".")
                           .arg(banco.Pasta(), faltam.join(QStringLiteral(", "))));
        const QStringList arquivos = parametros.Valores(QStringLiteral("ancora"));
        ResultadoVerificacao r;
        try {
            r = VerificaDiario(banco.conexao());
        } catch (const Erro&) {
            if (!TemColuna(banco.conexao(), QStringLiteral("DIARIO_PONTO"), QStringLiteral("NSR")))
                for (const QString& divergencia : AncorasSemRegistro(arquivos).divergencias) Saida() << divergencia << '\n';
            throw;
        }
        const ConferenciaAncoras ancoras = ConfereAncoras(banco.conexao(), arquivos);
        for (const ReinicioDiario& reinicio : r.reinicios)
            Saida() << QStringLiteral("O registro foi apagado e iniciado de novo em %1 por %2 (estação %3). Motivo: %4\n")
                           .arg(reinicio.momento, reinicio.responsavel, reinicio.estacao, reinicio.motivo);
        for (const RelogioForaDoLimite& relogio : RelogiosForaDoLimite(banco.conexao()))
            Saida() << DescreveRelogioForaDoLimite(relogio) << '\n';
        const QStringList inconsistencias = r.quebra.isEmpty() ? ConfereMarcacoes(banco.conexao()) : QStringList();
        for (const QString& divergencia : ancoras.divergencias + r.cadeiaPropria + inconsistencias) Saida() << divergencia << '\n';
        if (const QString dono = SituacaoDoDono(banco.conexao()); !dono.isEmpty()) Saida() << dono << '\n';
        if (!r.quebra.isEmpty()) throw Erro(QStringLiteral("O registro de ponto está quebrado. %1").arg(r.quebra));
        if (!ancoras.divergencias.isEmpty())
            throw Erro(QStringLiteral("O registro de ponto não confere com as âncoras das estações: %1 divergência(s).")
                           .arg(ancoras.divergencias.size()));
        if (!r.cadeiaPropria.isEmpty())
            throw Erro(QStringLiteral("O registro de ponto não confere com a sua cadeia própria: %1 linha(s) alterada(s).")
                           .arg(r.cadeiaPropria.size()));
        if (!inconsistencias.isEmpty())
            throw Erro(QStringLiteral("O registro de ponto não confere com as marcações: %1 inconsistência(s).")
                           .arg(inconsistencias.size()));
        if (r.registros == 0)
            Saida() << QStringLiteral("Registro de ponto vazio: nenhuma marcação ou alteração de cadastro ainda.\n");
        else
            DizIntegro(r);
        for (int i = 0; i < arquivos.size(); ++i)
            Saida() << QStringLiteral("Âncora %1: %2 registro(s) ancorado(s) conferido(s) no registro.\n")
                           .arg(arquivos[i]).arg(ancoras.conferidos[i]);
    }

private:
    static void DizIntegro(const ResultadoVerificacao& r) {
        Saida() << QStringLiteral("Registro de ponto íntegro: %1 registro(s), NSR de 1 a %1 sem falta, cadeia de hash conferida.\n")
                       .arg(r.registros);
        if (r.inicioCadeiaPropria > 0)
            Saida() << QStringLiteral("Cadeia própria do registro conferida do NSR %1 ao %2.\n").arg(r.inicioCadeiaPropria).arg(r.registros);
        if (r.hashComSegundos > 0)
            Saida() << QStringLiteral("%1 marcação(ões) gravada(s) antes de o AFD escrever as horas sem os segundos: "
                                      "seu código hash cobre os segundos e foi conferido assim.\n")
                           .arg(r.hashComSegundos);
    }
};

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
        const int horas = parametros.Valor(QStringLiteral("horas")).toInt(&ok);
        if (!ok || horas <= 0) throw Erro(QStringLiteral("--horas pede um número de horas maior que zero."));
        const QString saida = parametros.Valor(QStringLiteral("saida"));
        const RepositorioEmpregados cadastro(banco.conexao());
        const auto empregador = cadastro.LeEmpregador();
        if (!empregador) throw Erro(QStringLiteral("O empregador não está cadastrado: use \"vesk-admin empregador definir\" antes."));
        const QString nome = cadastro.NomeDoUsuario(codigo);
        if (nome.isEmpty()) throw Erro(QStringLiteral("Não existe usuário de código %1.").arg(codigo));
        const QList<Comprovante> comprovantes = ComprovantesRecentes(banco.conexao(), codigo, nome, horas);
        QSaveFile arquivo(saida);
        const QByteArray pdf = PdfComprovantes(comprovantes, *empregador);
        if (!AbrePrivado(arquivo) || arquivo.write(pdf) != pdf.size() || !arquivo.commit())
            throw Erro(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(saida, arquivo.errorString()));
        Saida() << QStringLiteral("%1 comprovante(s) de %2 gravado(s) em %3.\n").arg(comprovantes.size()).arg(nome, saida);
    }
};

}  // namespace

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
