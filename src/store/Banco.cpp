#include "store/Banco.h"

#include "store/Conexao.h"
#include "store/ErroBanco.h"

TDatabase::TDatabase(const QString& pasta) : pasta_(pasta) {}

TDatabase::~TDatabase() { Close(); }

void TDatabase::DefinePasta(const QString& pasta) {
    if (pasta == pasta_) return;
    Close();
    pasta_ = pasta;
}

bool TDatabase::Connected() const { return conexao_ != nullptr; }

void TDatabase::Open() {
    if (conexao_) return;
    // The station's start-up names the folder only when it exists.
    if (pasta_.isEmpty()) throw ErroBanco(QStringLiteral("O alias \"VESK\" da base de dados não existe."));
    conexao_ = AbreConexao(pasta_);
    if (aviso_ && !conexao_->Aviso().isEmpty()) aviso_(conexao_->Aviso());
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
