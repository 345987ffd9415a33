#include "NomesConfundidos.h"

#include "users/uUsuario.h"

namespace {

constexpr int MaiorCodigoDigitado = 99;  // the station's code field takes two digits

}  // namespace

const NomesNaEstacao::Dono* NomesNaEstacao::Confundido(const UsuarioNovo& u) const {
    const auto achados = porNome_.constFind(NomeComparado(u.nome));
    if (achados == porNome_.cend()) return nullptr;
    for (const Dono& dono : *achados)
        if (OferecidoNaListaDeNomes(u.tipo) || OferecidoNaListaDeNomes(dono.usuario.tipo)) return &dono;
    return nullptr;
}

void NomesNaEstacao::Adiciona(const UsuarioNovo& u, int linha) { porNome_[NomeComparado(u.nome)].append({u, linha}); }

QString AvisoDeCodigo(const UsuarioNovo& u) {
    if (u.codigo <= MaiorCodigoDigitado) return {};
    if (OferecidoNaListaDeNomes(u.tipo))
        return QStringLiteral("o código %1 tem mais de dois dígitos: na estação, \"%2\" só pode ser escolhido pelo nome")
            .arg(QString::number(u.codigo), u.nome);
    return QStringLiteral("o código %1 tem mais de dois dígitos e o tipo %2 não põe \"%3\" na lista de nomes: "
                          "ele não poderá ser escolhido na estação")
        .arg(QString::number(u.codigo), QString::number(u.tipo), u.nome);
}

QStringList AvisosDosUsuarios(const QList<UsuarioNovo>& usuarios) {
    QStringList avisos;
    NomesNaEstacao nomes;
    for (const UsuarioNovo& u : usuarios) {
        if (const NomesNaEstacao::Dono* outro = nomes.Confundido(u))
            avisos << QStringLiteral("a estação não distingue %1 \"%2\" de %3 \"%4\": quem escolher o nome leva o "
                                     "primeiro que a tabela der")
                          .arg(QString::number(u.codigo), u.nome, QString::number(outro->usuario.codigo), outro->usuario.nome);
        nomes.Adiciona(u);
    }
    for (const UsuarioNovo& u : usuarios)
        if (const QString aviso = AvisoDeCodigo(u); !aviso.isEmpty()) avisos << aviso;
    return avisos;
}
