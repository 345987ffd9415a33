// vesk-admin criar PASTA [--layout ...] [--servidor "conexão"]

#include "Argumentos.h"
#include "Comandos.h"
#include "Descricoes.h"
#include "LayoutVesk.h"
#include "PastaVesk.h"
#include "data/EsquemaEstacao.h"
#include "settings/Erro.h"
#include "store/Banco.h"

#include <QDir>
#include <QFile>

namespace {

LayoutVesk LayoutDasOpcoes(const QStringList& opcoes) {
    QStringList nomes;
    for (const QString& opcao : opcoes) nomes << opcao.split(QLatin1Char(','), Qt::SkipEmptyParts);
    LayoutVesk layout = LayoutVesk::Atual();
    for (const QString& nome : nomes) {
        const QString n = nome.trimmed();
        if (n == QStringLiteral("atual") && nomes.size() == 1) continue;
        if (n == QStringLiteral("antigo")) layout = LayoutVesk::MaisAntigo();
        else if (n == QStringLiteral("sem-dias")) layout.pontoconfComDiasUteis = false;
        else if (n == QStringLiteral("sem-turno-pontoconf")) layout.pontoconfComTurno = false;
        else if (n == QStringLiteral("sem-turno-pontos")) layout.pontosComTurno = false;
        else if (n == QStringLiteral("sem-turno-usuarios")) layout.usuariosComTurno = false;
        else if (n == QStringLiteral("atual")) throw Erro(QStringLiteral("O layout atual não se combina com os antigos."));
        else
            throw Erro(QStringLiteral("Layout desconhecido: \"%1\". Use atual, antigo, sem-dias, sem-turno-pontoconf, "
                                      "sem-turno-pontos ou sem-turno-usuarios.").arg(n));
    }
    return layout;
}

// The files that make the folder a data folder, when this command made them: removed
// again when the tables could not be created, so that nothing half made is left.
class BaseNova {
public:
    explicit BaseNova(const QString& pasta) : pasta_(QDir(pasta).absolutePath()), nova_(!PastaTemBase(pasta_)) {}
    void Confirma() { nova_ = false; }
    ~BaseNova() {
        if (!nova_) return;
        DataBaseVESK().Close();
        for (const char* arquivo : {"servidor.conf", "vesk.sqlite", "vesk.sqlite-wal", "vesk.sqlite-shm"})
            QFile::remove(pasta_ + QLatin1Char('/') + QLatin1String(arquivo));
    }

private:
    QString pasta_;
    bool nova_;
};

}  // namespace

void ComandoCriar(const QStringList& argumentos) {
    const Argumentos args(argumentos, {QStringLiteral("layout"), QStringLiteral("servidor")});
    const QString pasta = args.Posicional(0, QStringLiteral("a pasta de dados"));
    args.LimitaPosicionais(1);
    const LayoutVesk layout = LayoutDasOpcoes(args.Valores(QStringLiteral("layout")));
    if (args.Tem(QStringLiteral("servidor")) && args.Valor(QStringLiteral("servidor")).trimmed().isEmpty())
        throw Erro(QStringLiteral("A opção --servidor precisa da conexão do PostgreSQL."));

    BaseNova base(pasta);
    PreparaPasta(pasta, args.Valor(QStringLiteral("servidor")));
    CriaTabelas(layout);
    GaranteEsquemaEstacao(DataBaseVESK().conexao());
    base.Confirma();
    Saida() << QStringLiteral("Tabelas criadas em %1\nBase: %2\nLayout: %3\n")
                   .arg(QDir(pasta).absolutePath(), DescricaoBase(pasta), DescreveLayout(layout));
}
