// vesk-admin listar PASTA: everything the data folder holds.

#include "Cadastros.h"
#include "Comandos.h"
#include "Descricoes.h"
#include "LinhaDeComando.h"
#include "NomesConfundidos.h"
#include "PastaVesk.h"
#include "store/Banco.h"
#include "data/RepositorioFeriados.h"
#include "data/RepositorioPontos.h"
#include "data/RepositorioTurnos.h"
#include "data/RepositorioUsuarios.h"
#include "data/ContagemTabelas.h"
#include "data/EsquemaVesk.h"
#include "data/TabelasVesk.h"

#include <QDir>

namespace {

void ListaPontos(Conexao& conexao, const LayoutVesk& layout) {
    const ExtensaoPontos pontos = RepositorioPontos(conexao, layout).Extensao();
    Saida() << QStringLiteral("\nMarcações: %1 dia(s) de usuário").arg(pontos.dias);
    if (pontos.dias > 0)
        Saida() << QStringLiteral(", de %1 a %2").arg(DataCurta(pontos.primeiro), DataCurta(pontos.ultimo));
    Saida() << '\n';
}

class Listar : public Comando {
public:
    Listar()
        : Comando(QStringLiteral("listar"),
                  QStringLiteral("Mostra o que a pasta guarda: tabelas, usuários, turnos, feriados e marcações,\n"
                                 "e os empregados sem CPF."),
                  {ArgumentoPasta()}, {}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override;
};

void Listar::Executa(const LinhaDeComando& parametros) const {
    const QString pasta = parametros.Posicional(0);
    TDatabase banco;
    AbrePasta(banco, pasta);
    Conexao& conexao = banco.conexao();
    Saida() << QStringLiteral("Pasta de dados: %1\nBase: %2\n\nTabelas:\n").arg(QDir(pasta).absolutePath(), DescricaoBase(pasta));
    const QStringList existentes = TabelasExistentes(conexao);
    for (const QString& tabela : TabelasVesk())
        Saida() << QStringLiteral("  %1 %2\n").arg(tabela.leftJustified(10),
                                                   existentes.contains(tabela) ? QStringLiteral("%1 linha(s)").arg(ContaLinhas(conexao, tabela))
                                                                               : QStringLiteral("não existe"));
    if (existentes.size() < TabelasVesk().size()) return;

    const LayoutVesk layout = DetectaLayout(conexao);
    Saida() << QStringLiteral("Layout: %1\n").arg(DescreveLayout(layout));
    const std::vector<TUsuario> usuarios = RepositorioUsuarios(conexao, layout).LeTodos();
    Saida() << QStringLiteral("\nUsuários (%1):\n").arg(usuarios.size());
    if (!usuarios.empty())
        for (const QString& linha : LinhasUsuarios(usuarios)) Saida() << "  " << linha << '\n';
    MostraAvisos(AvisosDosUsuarios(usuarios));
    const std::vector<TPontoConf> turnos = RepositorioTurnos(conexao, layout).LeTodos();
    Saida() << QStringLiteral("\nTurnos (%1):\n").arg(turnos.size());
    for (const TPontoConf& turno : turnos) Saida() << "  " << DescreveTurno(turno) << '\n';
    const std::vector<Feriado> feriados = RepositorioFeriados(conexao).LeTodos();
    Saida() << QStringLiteral("\nFeriados (%1):\n").arg(feriados.size());
    for (const QString& linha : LinhasFeriados(feriados)) Saida() << "  " << linha << '\n';
    ListaPontos(conexao, layout);
    ListaEmpregadosSemCpf(conexao);
}

}  // namespace

const Comando& ComandoListar() {
    static const Listar comando;
    return comando;
}
