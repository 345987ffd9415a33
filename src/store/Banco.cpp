#include "store/Banco.h"

#include "store/Conexao.h"
#include "store/ErroBanco.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

struct Alias {
    QString driver;
    QString pasta;
};

// Alias and database names are matched without regard to case.
QHash<QString, Alias>& TabelaAliases() {
    static QHash<QString, Alias> tabela;
    return tabela;
}

std::recursive_mutex& TravaGlobal() {
    static std::recursive_mutex trava;
    return trava;
}

std::vector<TDatabase*>& BancosDaSessao() {
    static std::vector<TDatabase*> bancos;
    return bancos;
}

}  // namespace

namespace Aliases {

void Define(const QString& nome, const QString& driver, const QString& pasta) {
    std::lock_guard trava(TravaGlobal());
    TabelaAliases().insert(nome.toUpper(), {driver, pasta});
}

bool Existe(const QString& nome) {
    std::lock_guard trava(TravaGlobal());
    return TabelaAliases().contains(nome.toUpper());
}

QString Pasta(const QString& nome) {
    std::lock_guard trava(TravaGlobal());
    return TabelaAliases().value(nome.toUpper()).pasta;
}

QString Driver(const QString& nome) {
    std::lock_guard trava(TravaGlobal());
    return TabelaAliases().value(nome.toUpper()).driver;
}

void Remove(const QString& nome) {
    std::lock_guard trava(TravaGlobal());
    TabelaAliases().remove(nome.toUpper());
}

}  // namespace Aliases

namespace Session {

TDatabase* FindDatabase(const QString& databaseName) {
    std::lock_guard trava(TravaGlobal());
    for (TDatabase* banco : BancosDaSessao())
        if (banco->DatabaseName.compare(databaseName, Qt::CaseInsensitive) == 0) return banco;
    return nullptr;
}

}  // namespace Session

TDatabase::TDatabase(const QString& databaseName, const QString& aliasName)
    : AliasName(aliasName), DatabaseName(databaseName) {
    std::lock_guard trava(TravaGlobal());
    BancosDaSessao().push_back(this);
}

TDatabase::~TDatabase() {
    Close();
    std::lock_guard trava(TravaGlobal());
    auto& bancos = BancosDaSessao();
    bancos.erase(std::remove(bancos.begin(), bancos.end(), this), bancos.end());
}

bool TDatabase::Connected() const { return conexao_ != nullptr; }

void TDatabase::Open() {
    std::lock_guard trava(trava_);
    if (conexao_) return;
    if (!Aliases::Existe(AliasName))
        throw ErroBanco(QStringLiteral("O alias \"%1\" da base de dados não existe.").arg(AliasName));
    conexao_ = AbreConexao(Aliases::Pasta(AliasName));
}

void TDatabase::Close() {
    std::lock_guard trava(trava_);
    conexao_.reset();
}

TipoMotor TDatabase::Motor() const { return const_cast<TDatabase*>(this)->conexao().Motor(); }

QString TDatabase::Pasta() const {
    std::lock_guard trava(trava_);
    return conexao_ ? conexao_->Pasta() : QString();
}

Conexao& TDatabase::conexao() {
    std::lock_guard trava(trava_);
    if (!conexao_) Open();
    return *conexao_;
}

void TDatabase::TransacaoSerializada(qint64 chave, const std::function<void()>& corpo) {
    conexao().Transacao(TipoTransacao::Serializada, chave, corpo);
}

void TDatabase::TransacaoEsquema(const std::function<void()>& corpo) {
    conexao().Transacao(TipoTransacao::Esquema, 0, corpo);
}

TDatabase& DataBaseVESK() {
    static TDatabase banco(QStringLiteral("BASEVESK"), QStringLiteral("VESK"));
    return banco;
}
