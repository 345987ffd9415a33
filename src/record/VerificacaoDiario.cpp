/*
 * Walks the journal once and puts each row through two checks that keep separate state: the
 * numbering together with the AFD hash chain of the punches, and the journal's own chain. The
 * first stops at its first break, while the second runs on and names the rows it finds wrong. Both
 * write into one ResultadoVerificacao, which also tells whether the walk was stopped early.
 */
#include "record/VerificacaoDiario.h"

#include "record/CadeiaDoDiario.h"
#include "record/RegistrosAfd.h"
#include "record/RepositorioDiario.h"
#include "data/EsquemaEstacao.h"

namespace {

// The journal's own chain, row by row: each row against the hash stored in the row before
// it, so that every row changed is named, not only the first.
class CadeiaPropria {
public:
    explicit CadeiaPropria(ResultadoVerificacao& resultado) : resultado_(resultado) {}

    void Confere(const RegistroDiario& r, const QByteArray& corpo) {
        if (r.hashDiario.isEmpty()) {
            // Rows without a hash are accepted as long as no row has had one; once the chain has
            // started, a missing hash is an error.
            if (resultado_.inicioCadeiaPropria > 0)
                resultado_.cadeiaPropria << QStringLiteral("NSR %1: falta o código hash próprio do registro.").arg(r.nsr);
        } else {
            if (resultado_.inicioCadeiaPropria == 0) resultado_.inicioCadeiaPropria = r.nsr;
            if (HashDoDiario(anterior_, corpo) != r.hashDiario)
                resultado_.cadeiaPropria << QStringLiteral("NSR %1: o código hash próprio do registro não confere; a linha "
                                                           "ou a anterior foi alterada.").arg(r.nsr);
        }
        // Carries on the stored hash, not a computed one: when only the content of row 5 changes,
        // row 5 is named and row 6 still passes.
        anterior_ = r.hashDiario;
    }

private:
    ResultadoVerificacao& resultado_;
    QString anterior_;
};

}  // namespace

ResultadoVerificacao VerificaDiario(Conexao& conexao, const AvancoDoDiario& avanco) {
    GaranteEsquemaEstacao(conexao);
    ResultadoVerificacao resultado;
    resultado.reinicios = ReiniciosDoDiario(conexao);
    CadeiaPropria propria(resultado);
    QString anterior;
    qint64 esperado = 1;
    const auto confereNumeroECadeia = [&](const RegistroDiario& r) {
        // With rows 1, 2, 4, esperado is 3 when 4 arrives: "Falta o NSR 3". Leaving here keeps
        // registros at 2, the rows before the break.
        if (r.nsr != esperado) {
            resultado.quebra = QStringLiteral("Falta o NSR %1: depois do NSR %2 vem o NSR %3.").arg(esperado).arg(esperado - 1).arg(r.nsr);
            return;
        }
        // Only rows of type 7 are links of the AFD chain; the others are numbered and counted, and
        // leave anterior as it was.
        if (r.tipo == 7) {
            const bool aoMinuto = Afd::HashMarcacao(r, anterior) == r.hash;
            if (!aoMinuto && Afd::HashMarcacaoComSegundos(r, anterior) != r.hash) {
                resultado.quebra = QStringLiteral("NSR %1: o código hash da marcação não confere; o registro ou a "
                                                  "cadeia foi alterado a partir daqui.").arg(r.nsr);
                return;
            }
            if (!aoMinuto) ++resultado.hashComSegundos;
            anterior = r.hash;
        }
        ++resultado.registros;
        ++esperado;
    };
    // After the first break of the numbering or of the AFD's chain, the own chain still
    // goes on to the end.
    ContagemDoAvanco contagem(avanco);
    RepositorioDiario(conexao).PercorreComCorpo([&](const RegistroDiario& r, const QByteArray& corpo) {
        if (resultado.quebra.isEmpty()) confereNumeroECadeia(r);
        propria.Confere(r, corpo);
        return contagem.Segue();
    });
    resultado.interrompida = contagem.Parado();
    return resultado;
}
