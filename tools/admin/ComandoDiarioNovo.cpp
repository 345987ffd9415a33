// vesk-admin diario-novo: a new, empty journal where the old one was lost, with the reason.

#include "Comandos.h"
#include "LinhaDeComando.h"
#include "PastaVesk.h"
#include "data/EsquemaEstacao.h"
#include "record/Estacao.h"
#include "settings/Erro.h"
#include "settings/Relogio.h"
#include "store/Banco.h"

namespace {

// Returns the trimmed reason or throws. Trimming comes first, so a text of spaces counts as empty
// and outer blanks do not use up the limit. The size is in UTF-16 units, so a character outside
// the basic plane counts as two.
QString MotivoConferido(const QString& texto) {
    const QString motivo = texto.trimmed();
    if (motivo.isEmpty() || motivo.size() > 150) throw Erro(QStringLiteral("O motivo tem de 1 a 150 caracteres."));
    // Trimming removes line breaks at the ends only; one in the middle, or a tab, is caught here.
    // The Unicode line and paragraph separators are not control characters and need their own
    // categories.
    for (const QChar c : motivo)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            throw Erro(QStringLiteral("O motivo é uma linha só, sem caracteres de controle."));
    return motivo;
}

// Qt writes no offset for a plain local time in ISO format. Converting to a fixed offset first
// makes it explicit, as in "08:00:00-03:00", so the stored moment stays unambiguous if the
// machine's time zone changes.
QString MomentoComDeslocamento() {
    const QDateTime agora = Now();
    return agora.toOffsetFromUtc(agora.offsetFromUtc()).toString(Qt::ISODate);
}

// Validates the reason before opening the folder, then passes moment, reason, person and station
// name to RecriaDiario as one entry.
class DiarioNovo : public Comando {
public:
    DiarioNovo()
        : Comando(QStringLiteral("diario-novo"),
                  QStringLiteral("Inicia um registro de ponto novo, vazio, numa base cujo registro foi apagado, e\n"
                                 "guarda quando, por quê e por quem. O registro antigo continua perdido: o\n"
                                 "comando \"verificar\" mostra cada novo início."),
                  {ArgumentoPasta()},
                  {{.nome = QStringLiteral("motivo"), .valor = QStringLiteral("\"TEXTO\""),
                    .descricao = QStringLiteral("por que o registro é iniciado de novo (até 150 caracteres)"), .exigida = true},
                   {.nome = QStringLiteral("responsavel"), .valor = QStringLiteral("NOME"),
                    .descricao = QStringLiteral("quem o inicia (o usuário do sistema, se omitido)")}}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        const QString motivo = MotivoConferido(parametros.Valor(QStringLiteral("motivo")));
        // Either source is cut to 64 UTF-16 units. The USER variable is read only when the option
        // is absent, and gives empty text when it is not set.
        const QString responsavel = parametros.Tem(QStringLiteral("responsavel"))
                                        ? parametros.Valor(QStringLiteral("responsavel")).trimmed().left(64)
                                        : qEnvironmentVariable("USER").left(64);
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        RecriaDiario(banco.conexao(), {MomentoComDeslocamento(), motivo, responsavel, NomeDaEstacao()});
        Saida() << QStringLiteral("Registro de ponto iniciado de novo em %1; o motivo ficou gravado.\n")
                       .arg(banco.PastaDados());
    }
};

}  // namespace

const Comando& ComandoDiarioNovo() {
    static const DiarioNovo comando;
    return comando;
}
