#include "store/Banco.h"

#include "store/Conexao.h"
#include "store/ErroBanco.h"

// Alias names are matched without regard to case.
namespace Aliases {

void Define(const QString& nome, const QString& pasta) { RegistroDoMotor().aliases.insert(nome.toUpper(), pasta); }

bool Existe(const QString& nome) { return RegistroDoMotor().aliases.contains(nome.toUpper()); }

QString Pasta(const QString& nome) { return RegistroDoMotor().aliases.value(nome.toUpper()); }

void Remove(const QString& nome) { RegistroDoMotor().aliases.remove(nome.toUpper()); }

}  // namespace Aliases

TDatabase::TDatabase(const QString& aliasName) : AliasName(aliasName) {}

TDatabase::~TDatabase() { Close(); }

bool TDatabase::Connected() const { return conexao_ != nullptr; }

void TDatabase::Open() {
    if (conexao_) return;
    if (!Aliases::Existe(AliasName))
        throw ErroBanco(QStringLiteral("O alias \"%1\" da base de dados não existe.").arg(AliasName));
    conexao_ = AbreConexao(Aliases::Pasta(AliasName));
}

void TDatabase::Close() { conexao_.reset(); }

TipoMotor TDatabase::Motor() const { return const_cast<TDatabase*>(this)->conexao().Motor(); }

QString TDatabase::Pasta() const { return conexao_ ? conexao_->Pasta() : QString(); }

Conexao& TDatabase::conexao() {
    if (!conexao_) Open();
    return *conexao_;
}

void TDatabase::TransacaoSerializada(qint64 chave, const std::function<void()>& corpo) {
    conexao().Transacao(TipoTransacao::Serializada, chave, corpo);
}

void TDatabase::TransacaoEsquema(const std::function<void()>& corpo) {
    conexao().Transacao(TipoTransacao::Esquema, 0, corpo);
}
