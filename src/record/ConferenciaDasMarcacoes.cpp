#include "record/ConferenciaDasMarcacoes.h"

#include "data/ConsultaPontos.h"
#include "data/DiaPonto.h"
#include "data/RepositorioPontos.h"
#include "record/RegistrosAfd.h"
#include "record/RepositorioDiario.h"

#include <QHash>
#include <QSet>
#include <QTime>

namespace {

QString Data(const QDate& dia) { return dia.toString(QStringLiteral("dd/MM/yyyy")); }

// An employee's slot of a day, as PONTOS and the journal both name it.
QString Chave(int codUsuario, const QString& dia, int marcacao) {
    return QStringLiteral("%1|%2|%3").arg(codUsuario).arg(dia).arg(marcacao);
}

// The last recording time seen of a station, and its row.
struct Gravacao {
    QDateTime momento;
    qint64 nsr = 0;
    QString texto;
};

class Conferencia {
public:
    void Linha(const RegistroDiario& r) {
        ConfereGravacao(r);
        if (r.tipo != 7) return;
        if (r.dia != r.dataHora.left(10))
            falhas_ << QStringLiteral("NSR %1: o dia gravado (%2) não é o da data e hora da marcação (%3).")
                           .arg(r.nsr).arg(r.dia, r.dataHora);
        const QDate dia = QDate::fromString(r.dataHora.left(10), Qt::ISODate);
        if (dia.isValid() && (!primeiroDia_.isValid() || dia < primeiroDia_)) primeiroDia_ = dia;
        marcadas_.insert(Chave(r.codUsuario, r.dia, r.marcacao));
    }

    // The punches of PONTOS from the day of the journal's first punch on: before it, an
    // earlier release recorded them without a journal.
    void PontosSemRegistro(Conexao& conexao) {
        if (!primeiroDia_.isValid()) return;
        ConsultaPontos consulta;
        consulta.de = primeiroDia_;
        RepositorioPontos(conexao).Percorre(consulta, [&](const DiaPonto& dia) {
            for (int m = 0; m < QuantidadeMarcacoes; ++m) {
                const auto& hora = dia.Marcacoes[static_cast<size_t>(m)];
                if (hora && !marcadas_.contains(Chave(dia.CodUsuario, dia.Data.toString(Qt::ISODate), m)))
                    falhas_ << QStringLiteral("Empregado %1, dia %2: a marcação %3 (%4) de PONTOS não tem linha no registro "
                                              "de ponto.")
                                   .arg(dia.CodUsuario)
                                   .arg(Data(dia.Data), ColunaDaMarcacao(static_cast<MarcacaoDoDia>(m)),
                                        QTime::fromMSecsSinceStartOfDay(static_cast<int>(*hora)).toString(QStringLiteral("HH:mm:ss")));
            }
        });
    }

    const QStringList& Falhas() const { return falhas_; }

private:
    void ConfereGravacao(const RegistroDiario& r) {
        const QDateTime momento = Afd::Momento(r.gravacao);
        if (!momento.isValid()) return;
        Gravacao& ultima = ultimas_[r.estacao];
        if (ultima.momento.isValid() && momento < ultima.momento) {
            falhas_ << QStringLiteral("NSR %1: gravado em %2, antes do NSR %3 (%4) da mesma estação \"%5\".")
                           .arg(r.nsr).arg(r.gravacao).arg(ultima.nsr).arg(ultima.texto, r.estacao);
            return;
        }
        ultima = {momento, r.nsr, r.gravacao};
    }

    QStringList falhas_;
    QHash<QString, Gravacao> ultimas_;
    QSet<QString> marcadas_;
    QDate primeiroDia_;
};

}  // namespace

QStringList ConfereMarcacoes(Conexao& conexao) {
    Conferencia conferencia;
    RepositorioDiario(conexao).Percorre(1, std::nullopt, std::nullopt, [&](const RegistroDiario& r) {
        conferencia.Linha(r);
        return true;
    });
    conferencia.PontosSemRegistro(conexao);
    return conferencia.Falhas();
}
