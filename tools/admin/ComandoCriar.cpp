// vesk-admin criar: a data folder with the tables, in the current layout or an older one.

#include "Comandos.h"
#include "Descricoes.h"
#include "DonoDaBase.h"
#include "LinhaDeComando.h"
#include "PastaVesk.h"
#include "data/EsquemaVesk.h"
#include "store/Banco.h"
#include "data/EsquemaEstacao.h"
#include "settings/Erro.h"
#include "store/Banco.h"

#include <QDir>
#include <QFile>

namespace {

// Starts from the current layout and applies each name in turn, so giving no option means the
// current layout. An unknown name throws, and nothing has been created by then.
LayoutVesk LayoutDasOpcoes(const QStringList& opcoes) {
    QStringList nomes;
    // Repeated options and comma lists end up in one list: "sem-dias,sem-turno-pontos" and then
    // "sem-turno-usuarios" give three names. Empty pieces, as after a trailing comma, are dropped.
    for (const QString& opcao : opcoes) nomes << opcao.split(QLatin1Char(','), Qt::SkipEmptyParts);
    LayoutVesk layout = LayoutVesk::Atual();
    for (const QString& nome : nomes) {
        const QString n = nome.trimmed();
        // "atual" is accepted only as the sole name; beside another one it falls through to the
        // error further down.
        if (n == QStringLiteral("atual") && nomes.size() == 1) continue;
        // This name replaces the whole layout, whereas each of the "sem-" names clears a single
        // flag and so can be combined with the others.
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
    // Whether the folder is new is decided here, once, so the object must exist before
    // PreparaPasta puts files there. The path is made absolute so that the destructor does not
    // depend on the working directory.
    explicit BaseNova(const QString& pasta) : pasta_(QDir(pasta).absolutePath()), nova_(!PastaTemBase(pasta_)) {}
    void Confirma() { nova_ = false; }
    // Runs on an exception too. It does nothing for a folder that already had a database or after
    // Confirma. Otherwise it deletes these four files, ignoring those that do not exist; the
    // folder itself stays, and nothing on a server is touched.
    ~BaseNova() {
        if (!nova_) return;
        for (const char* arquivo : {"servidor.conf", "vesk.sqlite", "vesk.sqlite-wal", "vesk.sqlite-shm"})
            QFile::remove(pasta_ + QLatin1Char('/') + QLatin1String(arquivo));
    }

private:
    QString pasta_;
    bool nova_;
};

// Checks every option first, then prepares the folder, creates the tables, adds the station's
// schema and hands over ownership if asked, with BaseNova watching over the steps that can fail
// halfway.
class Criar : public Comando {
public:
    Criar()
        : Comando(QStringLiteral("criar"),
                  QStringLiteral("Cria a pasta (se faltar) e as tabelas PONTOS, PONTOCONF, USUARIOS e FERIADOS.\n"
                                 "LAYOUT: atual (padrão), antigo, ou uma ou mais das formas antigas que a\n"
                                 "estação atualiza ao iniciar: sem-dias, sem-turno-pontoconf, sem-turno-pontos,\n"
                                 "sem-turno-usuarios (repita a opção ou separe por vírgulas).\n"
                                 "Com --servidor grava servidor.conf e cria as tabelas nessa base PostgreSQL;\n"
                                 "com --papel-estacao entrega-as a um papel sem login, e com --papel-gestao dá ao\n"
                                 "escritório um papel separado do das estações (veja \"proprietario\")."),
                  {ArgumentoPasta()},
                  QList<Opcao>{{.nome = QStringLiteral("layout"), .valor = QStringLiteral("LAYOUT"),
                               .descricao = QStringLiteral("o layout das tabelas"), .repetivel = true},
                              {.nome = QStringLiteral("servidor"), .valor = QStringLiteral("\"CONEXÃO\""),
                               .descricao = QStringLiteral("a conexão do libpq com a base PostgreSQL, sem senha")}} +
                     OpcoesDoDono(false)) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        const QString pasta = parametros.Posicional(0);
        const LayoutVesk layout = LayoutDasOpcoes(parametros.Valores(QStringLiteral("layout")));
        const QString servidor = parametros.Valor(QStringLiteral("servidor"));
        // An option given blank and one not given both read as empty text, so Tem tells them
        // apart. Without this check a blank --servidor would pass for a request without a server.
        if (parametros.Tem(QStringLiteral("servidor")) && servidor.trimmed().isEmpty())
            throw Erro(QStringLiteral("A opção --servidor precisa da conexão do PostgreSQL."));
        ConfereOpcoesDoDono(parametros);

        BaseNova base(pasta);
        TDatabase banco;  // closed before a new folder's files go
        PreparaPasta(banco, pasta, servidor);
        CriaTabelasVesk(banco.conexao(), layout);
        GaranteEsquemaEstacao(banco.conexao());
        EntregaSePedido(banco.conexao(), parametros);
        // Must follow the last step that can fail: an exception in any step above leaves the guard
        // armed, and the new files are removed.
        base.Confirma();
        Saida() << QStringLiteral("Tabelas criadas em %1\nBase: %2\nLayout: %3\n")
                       .arg(QDir(pasta).absolutePath(), DescricaoBase(pasta), DescreveLayout(layout));
    }
};

}  // namespace

const Comando& ComandoCriar() {
    static const Criar comando;
    return comando;
}
