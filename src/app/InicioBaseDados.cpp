#include "app/InicioBaseDados.h"

#include "attendance/PontoOpcoes.h"
#include "data/EsquemaVesk.h"
#include "settings/Falhas.h"
#include "store/AmbienteMotor.h"
#include "store/ArquivoPrivado.h"
#include "store/Banco.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString TextoSemImpressora = QStringLiteral(
    "O VESK não detectou nenhuma impressora instalada!\r\n\r\n"
    "Para o correto funcionamento do VESK é necessário a instalação de uma impressora.\r\n");
const QString TextoSemMotor = QStringLiteral(
    "O VESK não detectou a BDE Instalada.\r\n\r\n"
    "Para o correto funcionamento do VESK é necessário a instalação da BDE.\r\n"
    "Verifique os arquivos de instalação!.");

QString TextoPastaAusente(const QString& pasta) {
    return QStringLiteral("A pasta \"%1\" da Base da Dados do VESK não foi encontrada.\r\n\r\n"
                          "Deseja informar uma nova localização para a Base de Dados.")
        .arg(pasta);
}

void VerificaInstalacao(const QString& pasta, const ListaImpressoras& impressoras) {
    if (!ExisteImpressora(impressoras)) Msg().Informacao(TextoSemImpressora);
    bool motorUtilizavel = false;
    MostraErroDe([&] { motorUtilizavel = VerificaBDE(pasta); });
    if (!motorUtilizavel) Msg().Informacao(TextoSemMotor);
}

enum class EscolhaPasta { Configurada, Designada, Cancelada };

// While the data folder is missing, the user may pick another one (Yes), go on with it as
// it is (No) or end the program (Cancel, or the box closed).
EscolhaPasta LocalizaPastaDados(QString& baseDados, const SeletorPasta& seletor) {
    EscolhaPasta escolha = EscolhaPasta::Configurada;
    while (!QFileInfo(baseDados).isDir()) {
        switch (Msg().Pergunta(TextoPastaAusente(baseDados), Botoes::SimNaoCancelar, Icone::Informacao)) {
        case Resposta::Sim: {
            QString pasta = baseDados;
            if (seletor && seletor(pasta)) baseDados = pasta;
            escolha = EscolhaPasta::Designada;
            break;
        }
        case Resposta::Nao: return EscolhaPasta::Designada;
        default: return EscolhaPasta::Cancelada;
        }
    }
    return escolha;
}

bool TemBaseDeDados(const QString& pasta) {
    return QFileInfo::exists(pasta + QStringLiteral("/vesk.sqlite")) ||
           QFileInfo::exists(pasta + QStringLiteral("/servidor.conf"));
}

// The root of the file system, however written ("/", "//", "/tmp/..", a link to it).
bool RaizDoSistema(const QString& pasta) {
    const QString canonica = QFileInfo(pasta).canonicalFilePath();
    return QDir::cleanPath(QDir(pasta).absolutePath()) == QLatin1String("/") || canonica == QLatin1String("/");
}

// A folder that cannot be created is not reported here: the steps after it fail on it.
// An empty data folder names no folder, and the root of the file system is nobody's data
// folder: nothing is made in either.
// A folder the user has just named as the new place of the data is a database of its
// own from then on, with the empty tables until the server system (or vesk-admin) fills
// them; a configured folder that holds no database (a share not mounted, say) is left
// alone.
void CriaPastasDaBase(const QString& pasta, EscolhaPasta escolha) {
    if (pasta.isEmpty() || RaizDoSistema(pasta)) return;
    CriaPastaPrivada(pasta + QStringLiteral("/NETDIR"));
    CriaPastaPrivada(pasta + QStringLiteral("/VOZ"));
    if (escolha == EscolhaPasta::Designada && QFileInfo(pasta).isDir() && !TemBaseDeDados(pasta)) CriaBaseNova(pasta);
}

// A folder that is not there could never open: the database is left without one.
void DefinePastaDoBanco(TDatabase& banco, const QString& pasta) {
    RelancaColada(QStringLiteral("Erro ao criar Alias \"VESK\" na pasta \"%1\".\r\nErro:").arg(pasta), [&] {
        if (!QFileInfo(pasta).isDir()) throw Erro(QStringLiteral("A pasta não existe."));
        banco.DefinePasta(pasta);
    });
}

void ConfiguraMotor(TDatabase& banco, const QString& pasta) {
    AlteraPrivDir(PastaTemporaria());
    DefinePastaDoBanco(banco, pasta);
}

bool AbreBanco(TDatabase& banco) {
    if (banco.Connected()) {
        Msg().Erro(QStringLiteral("Banco de dados está conetado. Desconectar!"));
        return false;
    }
    return MostraFalhaColada(QStringLiteral("Erro ao abrir o Banco de Dados."), [&] { banco.Open(); });
}

}  // namespace

// An error while the environment is prepared skips the rest, the open included, but the
// start-up goes on: the first query then opens the database if its folder was named.
bool IniciaBaseDados(TPontoOpcoes& opcoes, TDatabase& banco, const AmbienteInicio& ambiente) {
    bool cancelada = false;
    const bool preparada = MostraFalhaColada(QStringLiteral("Erro ao iniciar o Banco de Dados."), [&] {
        VerificaInstalacao(opcoes.BaseDados, ambiente.impressoras);
        const EscolhaPasta escolha = LocalizaPastaDados(opcoes.BaseDados, ambiente.seletorPasta);
        cancelada = escolha == EscolhaPasta::Cancelada;
        if (cancelada) return;
        CriaPastasDaBase(opcoes.BaseDados, escolha);
        ConfiguraMotor(banco, opcoes.BaseDados);
    });
    if (!preparada) return true;
    return !cancelada && AbreBanco(banco);
}
