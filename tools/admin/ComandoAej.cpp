// vesk-admin aej: the Arquivo Eletrônico de Jornada of a period, from the treated marks.

#include "CertificadoDaLinha.h"
#include "Comandos.h"
#include "LinhaDeComando.h"
#include "OpcoesRegistro.h"
#include "PeriodoDaLinha.h"
#include "reports/ArquivoAej.h"
#include "settings/Relogio.h"
#include "store/Banco.h"

namespace {

// Opens the record, works out the period's treated marks, and writes them to one file with an
// optional signature beside it. The figures it prints come from the data that was written, not
// from a second reading.
class GeraAej : public Comando {
public:
    // The options are joined in the order period, file, certificate. Since versao declares 001 as
    // its default, Executa can read it without asking whether it was given.
    GeraAej()
        : Comando(QStringLiteral("aej"),
                  QStringLiteral("Grava o Arquivo Eletrônico de Jornada do período: as marcações tratadas de\n"
                                 "todos os empregados, seus horários contratuais e ausências. Com --certificado\n"
                                 "grava também a assinatura CAdES (.p7s), como o comando afd."),
                  {ArgumentoPasta()},
                  OpcoesPeriodo() +
                      QList<Opcao>{{.nome = QStringLiteral("saida"), .valor = QStringLiteral("ARQUIVO"),
                                    .descricao = QStringLiteral("o arquivo do AEJ"), .exigida = true},
                                   {.nome = QStringLiteral("versao"), .valor = QStringLiteral("001|002"),
                                    .descricao = QStringLiteral("a versão do leiaute (002 para o CNPJ alfanumérico)"),
                                    .padrao = QStringLiteral("001")}} +
                      OpcoesCertificado(QStringLiteral("o AEJ"))) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbreRegistro(banco, parametros);
        const auto [inicio, fim] = PeriodoDaLinha(parametros);
        // Opened before the period is worked out and the file written, so a bad password stops the
        // command early. It must stay alive until GravaAej returns, because the signer made by
        // AssinaturaCom uses this object.
        const std::unique_ptr<CertificadoCades> certificado = AbreCertificado(parametros);
        const MesApurado mes = ApuraMes(banco, inicio, fim, std::nullopt, TratamentosGravados(banco));
        const QString saida = parametros.Valor(QStringLiteral("saida"));
        // Without --certificado the pointer is null and the signer empty, and then no signature
        // line is printed below.
        const auto [dados, assinatura] =
            GravaAej(mes, parametros.Valor(QStringLiteral("versao")), Now(), saida, AssinaturaCom(certificado.get()));
        Saida() << QStringLiteral("AEJ gravado em %1: %2 empregado(s), %3 marcação(ões), %4 ausência(s).\n")
                       .arg(saida).arg(dados.vinculos.size()).arg(dados.marcacoes.size()).arg(dados.ausencias.size());
        if (!assinatura.isEmpty()) Saida() << QStringLiteral("Assinatura: %1\n").arg(assinatura);
        // Gathered after the file is written: a missing CPF is a warning and does not stop the
        // export.
        QStringList semCpf;
        for (const EmpregadoDoMes& e : mes.empregados)
            if (e.documentos.cpf.isEmpty()) semCpf << QStringLiteral("  %1  %2\n").arg(QString::number(e.codigo).rightJustified(5), e.nome);
        if (!semCpf.isEmpty())
            Saida() << QStringLiteral("Atenção: empregados sem CPF cadastrado (saem sem CPF no AEJ):\n") << semCpf.join(QString());
    }
};

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const Comando& ComandoAej() {
    static const GeraAej comando;
    return comando;
}
