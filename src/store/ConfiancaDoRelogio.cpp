#include "store/ConfiancaDoRelogio.h"

#include "settings/Relogio.h"
#include "store/Conexao.h"
#include "store/Linha.h"

#include <QProcess>

std::optional<qint64> DiferencaDoServidorMs(Conexao& conexao, const Relogio& relogio) {
    if (conexao.Motor() != TipoMotor::PostgreSQL) return std::nullopt;
    const qint64 antes = relogio.Agora().toMSecsSinceEpoch();
    const auto resultado =
        conexao.Consulta(QStringLiteral("SELECT CAST(EXTRACT(EPOCH FROM clock_timestamp()) * 1000 AS BIGINT)"));
    const qint64 depois = relogio.Agora().toMSecsSinceEpoch();
    return antes + (depois - antes) / 2 - Linha(*resultado, 0).Inteiro(0);
}

std::optional<bool> SistemaSincronizado() {
    QProcess timedatectl;
    timedatectl.start(QStringLiteral("timedatectl"), {"show", "--property=NTPSynchronized", "--value"});
    if (!timedatectl.waitForFinished(3000) || timedatectl.exitStatus() != QProcess::NormalExit ||
        timedatectl.exitCode() != 0) {
        timedatectl.kill();
        return std::nullopt;
    }
    const QByteArray resposta = timedatectl.readAllStandardOutput().trimmed();
    if (resposta == "yes") return true;
    if (resposta == "no") return false;
    return std::nullopt;
}

QString TextoDoAvisoDoRelogio(std::optional<qint64> diferencaMs, std::optional<bool> sincronizado) {
    const QString conserto = QStringLiteral(
        "As marcações guardam a hora da estação: acerte o relógio do computador e ative a sincronização com a "
        "hora oficial (NTP).");
    if (diferencaMs) {
        if (qAbs(*diferencaMs) <= LimiteDoRelogioMs) return {};
        return QStringLiteral("O relógio desta estação está %1 s %2 em relação ao servidor PostgreSQL. %3")
            .arg((qAbs(*diferencaMs) + 500) / 1000)
            .arg(*diferencaMs > 0 ? QStringLiteral("adiantado") : QStringLiteral("atrasado"), conserto);
    }
    if (sincronizado == false)
        return QStringLiteral("O relógio desta estação não está sincronizado com a hora oficial. %1").arg(conserto);
    return {};
}

ConferenciaDoRelogio ConfereRelogio(Conexao& conexao, const Relogio& relogio) {
    const std::optional<qint64> diferenca = DiferencaDoServidorMs(conexao, relogio);
    return {diferenca, TextoDoAvisoDoRelogio(diferenca, diferenca ? std::nullopt : SistemaSincronizado())};
}
