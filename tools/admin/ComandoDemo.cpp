// vesk-admin demo: a data folder filled with demo data.

#include "AncorasDoAdmin.h"
#include "Comandos.h"
#include "DadosDemo.h"
#include "Descricoes.h"
#include "LinhaDeComando.h"
#include "PastaVesk.h"
#include "data/EsquemaVesk.h"
#include "store/Banco.h"
#include "settings/Erro.h"

namespace {

// Prepares the folder, makes sure the tables are complete, fills them and anchors the record rows
// that this produced. Unlike criar, it has no guard that removes files when a step fails.
class Demo : public Comando {
public:
    Demo()
        : Comando(QStringLiteral("demo"),
                  QStringLiteral("Cria a pasta e as tabelas, se faltarem, e preenche dados de demonstração:\n"
                                 "12 usuários, 3 turnos, os feriados nacionais e dois meses de marcações até ontem."),
                  {ArgumentoPasta()}, {}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        const QString pasta = parametros.Posicional(0);
        TDatabase banco;
        PreparaPasta(banco, pasta);
        const QStringList existentes = TabelasExistentes(banco.conexao());
        // There are three cases: no table, and all are created in the default layout; one to
        // three, and the command refuses rather than guess at a half-made database; all four, and
        // the existing tables are filled as they are.
        if (existentes.isEmpty()) CriaTabelasVesk(banco.conexao());
        else if (existentes.size() < 4)
            throw Erro(QStringLiteral("A base tem só parte das tabelas (%1); complete-a ou use outra pasta.")
                           .arg(existentes.join(QStringLiteral(", "))));
        const ResumoDemo resumo = PreencheDemo(banco);
        // The filling returns the record rows it wrote, and these are anchored afterwards, since
        // they must exist first.
        AncoraLinhas(banco, resumo.registro);
        Saida() << QStringLiteral("Dados de demonstração em %1: %2 usuários, %3 turnos, %4 feriados e %5 dias de marcações "
                                  "de %6 a %7.\n")
                       .arg(DescricaoBase(pasta), QString::number(resumo.usuarios), QString::number(resumo.turnos),
                            QString::number(resumo.feriados), QString::number(resumo.pontos), DataCurta(resumo.inicio),
                            DataCurta(resumo.fim));
    }
};

}  // namespace

const Comando& ComandoDemo() {
    static const Demo comando;
    return comando;
}
