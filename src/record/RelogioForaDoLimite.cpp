#include "record/RelogioForaDoLimite.h"

#include "record/RegistrosAfd.h"
#include "store/Conexao.h"
#include "store/Linha.h"
#include "store/Parametros.h"

void AnotaRelogioForaDoLimite(Conexao& conexao, const QDateTime& momento, qint64 diferencaMs, const QString& estacao) {
    conexao.Executa(QStringLiteral("INSERT INTO DIARIO_RELOGIO (MOMENTO, DIFERENCA_MS, ESTACAO) VALUES ($1, $2, $3)"),
                    {ParamTexto(Afd::DataHora(momento)), ParamInteiro(diferencaMs), ParamTexto(estacao)});
}

QList<RelogioForaDoLimite> RelogiosForaDoLimite(Conexao& conexao) {
    QList<RelogioForaDoLimite> relogios;
    const auto resultado =
        conexao.Consulta(QStringLiteral("SELECT MOMENTO, DIFERENCA_MS, ESTACAO FROM DIARIO_RELOGIO ORDER BY MOMENTO"));
    for (int l = 0; l < resultado->linhas; ++l) {
        const Linha linha(*resultado, l);
        relogios.append({linha.Texto(0), linha.Inteiro(1), linha.Texto(2)});
    }
    return relogios;
}

QString DescreveRelogioForaDoLimite(const RelogioForaDoLimite& relogio) {
    return QStringLiteral("Relógio da estação %1 %2 s %3 em relação ao servidor em %4")
        .arg(relogio.estacao)
        .arg((qAbs(relogio.diferencaMs) + 500) / 1000)
        .arg(relogio.diferencaMs > 0 ? QStringLiteral("adiantado") : QStringLiteral("atrasado"), relogio.momento);
}
