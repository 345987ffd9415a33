// vesk-admin fila: the punches this user's station keeps off-line, waiting to be sent or
// set aside because the database refused them.

#include "Comandos.h"
#include "LinhaDeComando.h"
#include "data/DiaPonto.h"
#include "record/FilaPontos.h"

namespace {

QString Situacao(const PontoNaFila& ponto) {
    if (ponto.recusa.isEmpty()) return QStringLiteral("aguardando envio");
    return QStringLiteral("recusada: ") + QString(ponto.recusa).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

class Fila : public Comando {
public:
    Fila()
        : Comando(QStringLiteral("fila"),
                  QStringLiteral("Lista as marcações que a estação deste usuário guardou sem conexão com a base de\n"
                                 "dados: as que aguardam envio e as que a base recusou, com o motivo. O arquivo\n"
                                 "da fila só é lido."),
                  {}, {}) {}

protected:
    void Executa(const LinhaDeComando&) const override {
        const FilaPontos fila;
        const QList<PontoNaFila> pontos = fila.Todos();
        if (pontos.isEmpty()) {
            Saida() << QStringLiteral("Nenhuma marcação na fila (%1).\n").arg(fila.Arquivo());
            return;
        }
        for (const PontoNaFila& ponto : pontos)
            Saida() << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                           .arg(ponto.sequencia)
                           .arg(ponto.momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
                           .arg(ponto.codUsuario)
                           .arg(ColunaDaMarcacao(static_cast<MarcacaoDoDia>(ponto.marcacao)))
                           .arg(ponto.estacao, ponto.pasta, Situacao(ponto));
    }
};

}  // namespace

const Comando& ComandoFila() {
    static const Fila comando;
    return comando;
}
