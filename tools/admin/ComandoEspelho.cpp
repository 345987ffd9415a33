// vesk-admin espelho: the employees' timesheets of a period, as PDF or as CSV for payroll.

#include "Comandos.h"
#include "LinhaDeComando.h"
#include "OpcoesRegistro.h"
#include "PeriodoDaLinha.h"
#include "attendance/ApuracaoDoMes.h"
#include "reports/EspelhoCsv.h"
#include "reports/EspelhoPdf.h"
#include "settings/Erro.h"
#include "settings/Relogio.h"
#include "store/Banco.h"

#include <optional>

namespace {

class GeraEspelho : public Comando {
public:
    GeraEspelho()
        : Comando(QStringLiteral("espelho"),
                  QStringLiteral("Grava o espelho de ponto do período: em PDF, um arquivo por empregado na pasta\n"
                                 "de --saida; em CSV (para a folha de pagamento), um só arquivo com um dia por\n"
                                 "linha e o total de cada empregado. Sem --codigo, de todos os empregados."),
                  {ArgumentoPasta()},
                  OpcoesPeriodo() +
                      QList<Opcao>{{.nome = QStringLiteral("codigo"), .valor = QStringLiteral("N"),
                                    .descricao = QStringLiteral("o código do empregado (sem ele, todos)")},
                                   {.nome = QStringLiteral("formato"), .valor = QStringLiteral("pdf|csv"),
                                    .descricao = QStringLiteral("PDF para assinar, CSV para a folha de pagamento"),
                                    .exigida = true},
                                   {.nome = QStringLiteral("saida"), .valor = QStringLiteral("PASTA|ARQUIVO.csv"),
                                    .descricao = QStringLiteral("a pasta dos PDFs ou o arquivo CSV"), .exigida = true}}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        const QString formato = parametros.Valor(QStringLiteral("formato"));
        if (formato != QLatin1String("pdf") && formato != QLatin1String("csv"))
            throw Erro(QStringLiteral("--formato pede pdf ou csv, não \"%1\".").arg(formato));
        TDatabase banco;
        AbreRegistro(banco, parametros);
        const auto [inicio, fim] = PeriodoDaLinha(parametros);
        std::optional<int> codigo;
        if (parametros.Tem(QStringLiteral("codigo"))) codigo = CodigoDoUsuario(parametros);
        const MesApurado mes = ApuraMes(banco, inicio, fim, codigo, TratamentosGravados(banco));
        const QString saida = parametros.Valor(QStringLiteral("saida"));
        if (formato == QLatin1String("csv")) {
            GravaEspelhoCsv(mes, saida);
            Saida() << QStringLiteral("Espelho de %1 empregado(s) gravado(s) em %2.\n").arg(mes.empregados.size()).arg(saida);
            return;
        }
        const QStringList arquivos = GravaEspelhosPdf(mes, saida, Now());
        Saida() << QStringLiteral("%1 espelho(s) de ponto gravado(s) em %2.\n").arg(arquivos.size()).arg(saida);
    }
};

}  // namespace

const Comando& ComandoEspelho() {
    static const GeraEspelho comando;
    return comando;
}
