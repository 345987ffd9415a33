#include "attendance/PontoComFila.h"

#include "record/AncorasDiario.h"
#include "record/Estacao.h"
#include "record/FilaPontos.h"
#include "settings/Falhas.h"
#include "store/Banco.h"

namespace {

QString Ancora(const TDatabase& banco) { return ArquivoDeAncoras(banco.PastaDados()); }

QDateTime MomentoDe(const TPonto& ponto) {
    return QDateTime(ponto.Data, QTime(0, 0).addMSecs(static_cast<int>(ponto.Hora)));
}

}  // namespace

PontoRegistrado RegistraPontoComFila(TDatabase& banco, const Escala& escala, const TListaUsuarios* usuarios, TPonto& ponto,
                                     const FilaPontos& fila) {
    PontoRegistrado registrado;
    const EnvioDaFila envio = EnviaFila(banco, escala, usuarios, fila);
    registrado.falhas = envio.falhas;
    PontoSalvo salvo;
    if (envio.parada == NaturezaFalha::Inacessivel)
        salvo.natureza = NaturezaFalha::Inacessivel;
    else
        salvo = SalvaPonto(banco, escala, usuarios, ponto, Ancora(banco));
    if (salvo.gravado || salvo.natureza != NaturezaFalha::Inacessivel) {
        registrado.destino = salvo.gravado ? DestinoPonto::Gravado : DestinoPonto::NaoGravado;
        registrado.falhas += salvo.falhas;
        return registrado;
    }
    try {
        fila.Acrescenta(banco.PastaDados(), NomeDaEstacao(), ponto.CodUsuario, ponto.Marcacao, MomentoDe(ponto));
        registrado.destino = DestinoPonto::NaFila;
    } catch (const std::exception& e) {
        registrado.falhas += salvo.falhas;
        registrado.falhas.append(TextoDeFalha(QStringLiteral("A base de dados não pôde ser alcançada e a marcação não pôde "
                                                             "ser guardada nesta estação; o ponto não foi registrado."),
                                              e));
    }
    return registrado;
}

EnvioDaFila EnviaFila(TDatabase& banco, const Escala& escala, const TListaUsuarios* usuarios, const FilaPontos& fila) {
    EnvioDaFila envio;
    GuardaFalhaDe(envio.falhas, [&] {
        const QList<PontoNaFila> pendentes = fila.Pendentes(banco.PastaDados());
        envio.pendentes = static_cast<int>(pendentes.size());
        for (const PontoNaFila& pendente : pendentes) {
            TPonto ponto = PontoEm(pendente.codUsuario, pendente.marcacao, pendente.momento);
            const PontoSalvo salvo = SalvaPontoDaFila(banco, escala, usuarios, ponto, Ancora(banco));
            if (salvo.gravado) {
                envio.falhas += salvo.falhas;
                fila.Remove(pendente.sequencia);
                ++envio.enviados;
            } else if (salvo.natureza == NaturezaFalha::Recusa) {
                fila.Recusa(pendente.sequencia, salvo.falhas.join(QStringLiteral("\r\n")));
                ++envio.recusados;
            } else {
                envio.parada = salvo.natureza;
                break;
            }
            --envio.pendentes;
        }
    });
    return envio;
}
