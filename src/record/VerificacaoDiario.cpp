#include "record/VerificacaoDiario.h"

#include "record/RegistrosAfd.h"
#include "record/RepositorioDiario.h"
#include "data/EsquemaEstacao.h"

ResultadoVerificacao VerificaDiario(Conexao& conexao) {
    GaranteEsquemaEstacao(conexao);
    ResultadoVerificacao resultado;
    resultado.reinicios = ReiniciosDoDiario(conexao);
    QString anterior;
    qint64 esperado = 1;
    RepositorioDiario(conexao).Percorre(1, std::nullopt, std::nullopt, [&](const RegistroDiario& r) {
        if (r.nsr != esperado) {
            resultado.quebra = QStringLiteral("Falta o NSR %1: depois do NSR %2 vem o NSR %3.").arg(esperado).arg(esperado - 1).arg(r.nsr);
            return false;
        }
        if (r.tipo == 7) {
            const bool aoMinuto = Afd::HashMarcacao(r, anterior) == r.hash;
            if (!aoMinuto && Afd::HashMarcacaoComSegundos(r, anterior) != r.hash) {
                resultado.quebra = QStringLiteral("NSR %1: o código hash da marcação não confere; o registro ou a "
                                                  "cadeia foi alterado a partir daqui.").arg(r.nsr);
                return false;
            }
            if (!aoMinuto) ++resultado.hashComSegundos;
            anterior = r.hash;
        }
        ++resultado.registros;
        ++esperado;
        return true;
    });
    return resultado;
}
