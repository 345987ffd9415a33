/*
 * Turns treatment data into the wording shown in the office's lists and builds the responsible's
 * name from the user's record.
 */
#include "office/TextosDoTratamento.h"

#include "data/RepositorioUsuarios.h"

namespace {

constexpr int TamanhoDoResponsavel = 64;  // TRATAMENTOS.RESPONSAVEL

QString ComMaiuscula(QString texto) {
    if (!texto.isEmpty()) texto[0] = texto[0].toUpper();
    return texto;
}

}  // namespace

QString DescricaoNaGestao(const Tratamento& t) { return ComMaiuscula(DescricaoDoTratamento(t)); }

QString NomeDaAusenciaNaGestao(TipoAusencia tipo) { return ComMaiuscula(NomeDaAusencia(tipo)); }

QString GravacaoDoTratamento(const Tratamento& t) {
    // The wall clock of the station, its UTC offset left out.
    const QDateTime gravacao = QDateTime::fromString(t.gravacao.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // A text that does not parse is shown as it was stored.
    return gravacao.isValid() ? gravacao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : t.gravacao;
}

QString ResponsavelDaGestao(Conexao& conexao, int usuario) {
    const QString codigo = QStringLiteral(" (%1)").arg(usuario);
    // The code is never cut, only the name: " (3)" takes 4 of the 64 characters and leaves 60. An
    // unknown user gives just "(3)".
    for (const TUsuario& u : RepositorioUsuarios(conexao).LeTodos())
        if (u.Codigo == usuario) return u.Nome.trimmed().left(TamanhoDoResponsavel - codigo.size()) + codigo;
    return codigo.trimmed();
}
