/*
 * Sorts users by the key NomeComparado makes of their names and turns clashes and long codes into
 * warning text. NomesNaEstacao starts empty and grows through Adiciona, and Confundido answers
 * only from what was added before. AvisosDosUsuarios therefore looks each user up before adding
 * him, so that a clash is reported on the later of the two and no user clashes with himself.
 */
#include "NomesConfundidos.h"

#include "attendance/uUsuario.h"

namespace {

constexpr int MaiorCodigoDigitado = 99;  // the station's code field takes two digits

}  // namespace

// The answer points into porNome_, so use it before the next Adiciona.
const NomesNaEstacao::Dono* NomesNaEstacao::Confundido(const TUsuario& u) const {
    const auto achados = porNome_.constFind(NomeComparado(u.Nome));
    if (achados == porNome_.cend()) return nullptr;
    // The earliest added match wins. Two users who both fail MarcaPonto may share a name and are
    // passed over.
    for (const Dono& dono : *achados)
        if (u.MarcaPonto() || dono.usuario.MarcaPonto()) return &dono;
    return nullptr;
}

void NomesNaEstacao::Adiciona(const TUsuario& u, int linha) { porNome_[NomeComparado(u.Nome)].append({u, linha}); }

QString AvisoDeCodigo(const TUsuario& u) {
    // Code 99 still fits; 100 is the first to get a warning.
    if (u.Codigo <= MaiorCodigoDigitado) return {};
    if (u.MarcaPonto())
        return QStringLiteral("o código %1 tem mais de dois dígitos: na estação, \"%2\" só pode ser escolhido pelo nome")
            .arg(QString::number(u.Codigo), u.Nome);
    return QStringLiteral("o código %1 tem mais de dois dígitos e o tipo %2 não põe \"%3\" na lista de nomes: "
                          "ele não poderá ser escolhido na estação")
        .arg(QString::number(u.Codigo), QString::number(u.Tipo), u.Nome);
}

QStringList AvisosDosUsuarios(const std::vector<TUsuario>& usuarios) {
    QStringList avisos;
    NomesNaEstacao nomes;
    for (const TUsuario& u : usuarios) {
        if (const NomesNaEstacao::Dono* outro = nomes.Confundido(u))
            avisos << QStringLiteral("a estação não distingue %1 \"%2\" de %3 \"%4\": quem escolher o nome leva o "
                                     "primeiro que a tabela der")
                          .arg(QString::number(u.Codigo), u.Nome, QString::number(outro->usuario.Codigo), outro->usuario.Nome);
        nomes.Adiciona(u);
    }
    for (const TUsuario& u : usuarios)
        if (const QString aviso = AvisoDeCodigo(u); !aviso.isEmpty()) avisos << aviso;
    return avisos;
}
