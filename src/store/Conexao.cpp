#include "store/Conexao.h"

#include "store/ErroBanco.h"
#include "store/MotorPostgres.h"
#include "store/MotorSqlite.h"

#include <QFileInfo>
#include <atomic>

namespace {

quint64 ProximaGeracao() {
    static std::atomic<quint64> ultima{0};
    return ++ultima;
}

}  // namespace

Conexao::Conexao(const QString& pasta) : pasta_(pasta), geracao_(ProximaGeracao()) {}

void Conexao::NovaGeracao() { geracao_ = ProximaGeracao(); }

int ResultadoConsulta::IndiceDe(const QString& nome) const {
    for (size_t i = 0; i < colunas.size(); ++i)  // the program names columns as declared
        if (colunas[i].nome == nome) return static_cast<int>(i);
    for (size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const ResultadoConsulta> Conexao::Consulta(const QString& sql, const Parametros& parametros) {
    if (DentroDeTransacao()) return ConsultaMotor(sql, parametros);
    try {
        return ConsultaMotor(sql, parametros);
    } catch (const ErroConexaoPerdida&) {
        Reconecta();
        return ConsultaMotor(sql, parametros);
    }
}

void Conexao::Percorre(const QString& sql, const Parametros& parametros, const TrataLinha& trata) {
    if (DentroDeTransacao()) return PercorreMotor(sql, parametros, trata);
    bool entregue = false;
    try {
        PercorreMotor(sql, parametros, [&](const LinhaCorrente& linha) {
            entregue = true;
            return trata(linha);
        });
    } catch (const ErroConexaoPerdida&) {
        if (entregue) throw;
        Reconecta();
        PercorreMotor(sql, parametros, trata);
    }
}

int Conexao::Executa(const QString& sql, const Parametros& parametros) {
    return ExecutaMotor(sql, parametros);
}

void Conexao::Transacao(TipoTransacao tipo, qint64 chave, const std::function<void()>& corpo) {
    if (profundidade_ > 0) {
        TransacaoAninhada(tipo, chave, corpo);
        return;
    }
    try {
        TransacaoUmaVez(tipo, chave, corpo);
    } catch (const ErroConexaoPerdida&) {
        Reconecta();
        TransacaoUmaVez(tipo, chave, corpo);
    }
}

void Conexao::TransacaoUmaVez(TipoTransacao tipo, qint64 chave, const std::function<void()>& corpo) {
    ComecaTransacao(tipo, chave);
    profundidade_ = 1;
    emEsquema_ = tipo == TipoTransacao::Esquema;
    const auto encerra = [this] {
        profundidade_ = 0;
        emEsquema_ = false;
    };
    try {
        corpo();
    } catch (...) {
        encerra();
        DescartaAdiados();
        DesfazTransacao();
        throw;
    }
    encerra();
    try {
        ComandoInterno("COMMIT");
    } catch (...) {
        DescartaAdiados();
        DesfazTransacao();
        throw;
    }
    ConfirmaGravacao();
}

void Conexao::TransacaoAninhada(TipoTransacao tipo, qint64 chave, const std::function<void()>& corpo) {
    const QByteArray ponto = "vesk_transacao_" + QByteArray::number(profundidade_);
    Adia("SAVEPOINT " + ponto);
    if (const QByteArray bloqueio = BloqueioDentroDaTransacao(tipo, chave); !bloqueio.isEmpty()) Adia(bloqueio);
    const bool esquemaAntes = emEsquema_;
    ++profundidade_;
    if (tipo == TipoTransacao::Esquema) emEsquema_ = true;
    const auto encerra = [&] {
        --profundidade_;
        emEsquema_ = esquemaAntes;
    };
    try {
        corpo();
    } catch (...) {
        encerra();
        try {
            ComandoInterno("ROLLBACK TO SAVEPOINT " + ponto);
            ComandoInterno("RELEASE SAVEPOINT " + ponto);
        } catch (...) {
            // the outer transaction is already lost; its own rollback reports it
        }
        throw;
    }
    encerra();
    Adia("RELEASE SAVEPOINT " + ponto);
}

std::unique_ptr<Conexao> AbreConexao(const QString& pasta) {
    if (QFileInfo::exists(pasta + QStringLiteral("/servidor.conf"))) return AbreMotorPostgres(pasta);
    if (QFileInfo::exists(pasta + QStringLiteral("/vesk.sqlite"))) return AbreMotorSqlite(pasta);
    if (!QFileInfo(pasta).isDir())
        throw ErroBancoInacessivel(QStringLiteral("A pasta \"%1\" da base de dados não existe.").arg(pasta));
    // an empty folder is also what a network share leaves where it was mounted
    throw ErroBancoInacessivel(QStringLiteral("A pasta \"%1\" não contém uma base de dados do VESK "
                                              "(vesk.sqlite ou servidor.conf).").arg(pasta));
}
