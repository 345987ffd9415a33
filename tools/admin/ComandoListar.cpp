// vesk-admin listar PASTA: everything the data folder holds.

#include "Cadastros.h"
#include "Comandos.h"
#include "Descricoes.h"
#include "EscritaSQL.h"
#include "LinhaDeComando.h"
#include "NomesConfundidos.h"
#include "PastaVesk.h"
#include "data/TabelasVesk.h"

#include <QDir>

namespace {

void ListaPontos() {
    TXQuery consulta;
    consulta.SQL.append(QStringLiteral("SELECT MIN(DATA) AS PRIMEIRO, MAX(DATA) AS ULTIMO, COUNT(*) AS DIAS FROM PONTOS"));
    consulta.Open();
    const int dias = consulta.FieldByName(QStringLiteral("DIAS")).AsInteger();
    Saida() << QStringLiteral("\nMarcações: %1 dia(s) de usuário").arg(dias);
    if (dias > 0)
        Saida() << QStringLiteral(", de %1 a %2").arg(DateToStr(consulta.FieldByName(QStringLiteral("PRIMEIRO")).AsDateTime()),
                                                      DateToStr(consulta.FieldByName(QStringLiteral("ULTIMO")).AsDateTime()));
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
    AbrePasta(pasta);
    Saida() << QStringLiteral("Pasta de dados: %1\nBase: %2\n\nTabelas:\n").arg(QDir(pasta).absolutePath(), DescricaoBase(pasta));
    const QStringList existentes = TabelasExistentes();
    for (const QString& tabela : TabelasVesk())
        Saida() << QStringLiteral("  %1 %2\n").arg(tabela.leftJustified(10),
                                                   existentes.contains(tabela) ? QStringLiteral("%1 linha(s)").arg(ContaLinhas(tabela))
                                                                               : QStringLiteral("não existe"));
    if (existentes.size() < TabelasVesk().size()) return;

    const LayoutVesk layout = DetectaLayout();
    Saida() << QStringLiteral("Layout: %1\n").arg(DescreveLayout(layout));
    const QList<UsuarioNovo> usuarios = LeUsuarios(layout);
    Saida() << QStringLiteral("\nUsuários (%1):\n").arg(usuarios.size());
    if (!usuarios.isEmpty())
        for (const QString& linha : LinhasUsuarios(usuarios)) Saida() << "  " << linha << '\n';
    MostraAvisos(AvisosDosUsuarios(usuarios));
    const QList<TurnoCadastrado> turnos = LeTurnos(layout);
    Saida() << QStringLiteral("\nTurnos (%1):\n").arg(turnos.size());
    for (const TurnoCadastrado& turno : turnos) Saida() << "  " << DescreveTurno(turno) << '\n';
    const QList<Feriado> feriados = LeFeriados();
    Saida() << QStringLiteral("\nFeriados (%1):\n").arg(feriados.size());
    for (const QString& linha : LinhasFeriados(feriados)) Saida() << "  " << linha << '\n';
    ListaPontos();
    ListaEmpregadosSemCpf();
}

}  // namespace

const Comando& ComandoListar() {
    static const Listar comando;
    return comando;
}
