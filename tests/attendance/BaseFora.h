#pragma once

// The station's database out of reach while the station lives, back at the end of the
// scope: SQLite's data folder moved away, as a share that went; PostgreSQL's servidor.conf
// naming a socket where no server listens, or a port that takes the connection and never
// answers (a network that swallows the packets), the station's connection closed so that
// it connects again and finds none.

#include "BaseTeste.h"
#include "OuvinteMudo.h"
#include "store/Banco.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

class BaseFora {
public:
    enum class Servidor { Ausente, Mudo };

    BaseFora(MotorTeste motor, const QString& pasta, TDatabase& banco, Servidor servidor = Servidor::Ausente)
        : motor_(motor), pasta_(pasta), banco_(banco) {
        if (motor == MotorTeste::SQLite) {
            fora_ = QDir().rename(pasta_, pasta_ + QStringLiteral(".fora"));
            return;
        }
        QFile conf(pasta_ + QStringLiteral("/servidor.conf"));
        fora_ = conf.open(QIODevice::ReadOnly);
        servidor_ = conf.readAll();
        conf.close();
        if (servidor == Servidor::Mudo) {
            mudo_.emplace();
            DefineServidor(pasta_, QStringLiteral("host=127.0.0.1 port=%1 sslmode=disable connect_timeout=2 user=postgres "
                                                  "dbname=postgres")
                                       .arg(mudo_->Porta()));
        } else {
            DefineServidor(pasta_, QStringLiteral("host=%1 port=5999 user=postgres dbname=postgres").arg(semServidor_.path()));
        }
        banco_.Close();
    }
    ~BaseFora() { Volta(); }
    BaseFora(const BaseFora&) = delete;
    BaseFora& operator=(const BaseFora&) = delete;

    bool Fora() const { return fora_; }
    void Volta() {
        if (!fora_) return;
        fora_ = false;
        if (motor_ == MotorTeste::SQLite) {
            QDir().rename(pasta_ + QStringLiteral(".fora"), pasta_);
            return;
        }
        QFile conf(pasta_ + QStringLiteral("/servidor.conf"));
        if (conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) conf.write(servidor_);
        banco_.Close();
    }

private:
    MotorTeste motor_;
    QString pasta_;
    TDatabase& banco_;
    QTemporaryDir semServidor_;
    std::optional<OuvinteMudo> mudo_;
    QByteArray servidor_;
    bool fora_ = false;
};

Q_DECLARE_METATYPE(BaseFora::Servidor)
