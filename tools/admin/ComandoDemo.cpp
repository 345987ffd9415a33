// vesk-admin demo PASTA

#include "Argumentos.h"
#include "Comandos.h"
#include "DadosDemo.h"
#include "Descricoes.h"
#include "LayoutVesk.h"
#include "PastaVesk.h"
#include "settings/Erro.h"

void ComandoDemo(const QStringList& argumentos) {
    const Argumentos args(argumentos, {});
    const QString pasta = args.Posicional(0, QStringLiteral("a pasta de dados"));
    args.LimitaPosicionais(1);
    PreparaPasta(pasta);
    const QStringList existentes = TabelasExistentes();
    if (existentes.isEmpty()) CriaTabelas();
    else if (existentes.size() < 4)
        throw Erro(QStringLiteral("A base tem só parte das tabelas (%1); complete-a ou use outra pasta.").arg(existentes.join(QStringLiteral(", "))));
    const ResumoDemo resumo = PreencheDemo();
    Saida() << QStringLiteral("Dados de demonstração em %1: %2 usuários, %3 turnos, %4 feriados e %5 dias de marcações "
                              "de %6 a %7.\n")
                   .arg(DescricaoBase(pasta), QString::number(resumo.usuarios), QString::number(resumo.turnos),
                        QString::number(resumo.feriados), QString::number(resumo.pontos), DataCurta(resumo.inicio),
                        DataCurta(resumo.fim));
}
