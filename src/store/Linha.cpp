#include "store/Linha.h"

#include "settings/uFormatos.h"
#include "store/Conexao.h"
#include "store/HoraDoDia.h"
#include "store/ValoresLidos.h"

#include <cmath>

const QVariant& Linha::Valor(int coluna) const { return *resultado_.Valor(linha_, coluna); }

void Linha::Recusa(int coluna, const QString& oque) const {
    RecusaValor(Valor(coluna).toString(), resultado_.colunas[static_cast<size_t>(coluna)].nome, oque);
}

bool Linha::Nulo(int coluna) const { return !Valor(coluna).isValid(); }

qint64 Linha::Inteiro(int coluna) const {
    const QVariant& valor = Valor(coluna);
    switch (valor.typeId()) {
    case QMetaType::UnknownType: return 0;
    case QMetaType::LongLong: return valor.toLongLong();
    case QMetaType::Double: return std::llround(valor.toDouble());
    case QMetaType::Bool: return valor.toBool() ? 1 : 0;
    default: break;
    }
    bool ok = false;
    const qint64 inteiro = valor.toString().trimmed().toLongLong(&ok);
    if (!ok) Recusa(coluna, QStringLiteral("um número inteiro"));
    return inteiro;
}

bool Linha::Logico(int coluna) const {
    const QVariant& valor = Valor(coluna);
    switch (valor.typeId()) {
    case QMetaType::UnknownType: return false;
    case QMetaType::Bool: return valor.toBool();
    case QMetaType::LongLong:
    case QMetaType::Double: return valor.toDouble() != 0;
    default: break;
    }
    const auto logico = LogicoDe(valor.toString().toUtf8());
    if (!logico) Recusa(coluna, QStringLiteral("um valor lógico"));
    return *logico;
}

QString Linha::Texto(int coluna) const { return Nulo(coluna) ? QString() : Valor(coluna).toString(); }

// A column declared as text may still hold a date or a time written by another program:
// ISO dates and date-times, times with one-digit hours, Brazilian short dates.
QDate Linha::Data(int coluna) const {
    const QVariant& valor = Valor(coluna);
    switch (valor.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::QDate: return valor.toDate();
    case QMetaType::QDateTime: return valor.toDateTime().date();
    case QMetaType::QString: {
        const QString texto = valor.toString();
        if (const auto data = DataIsoDe(texto.toUtf8())) return *data;
        TDateTime curta = 0;
        if (TryStrToDate(texto, curta)) return ParaQDate(curta);
        break;
    }
    default: break;
    }
    Recusa(coluna, QStringLiteral("uma data"));
}

std::optional<qint64> Linha::Hora(int coluna) const {
    const QVariant& valor = Valor(coluna);
    if (!valor.isValid()) return std::nullopt;
    if (valor.metaType() == QMetaType::fromType<HoraDoDia>()) return valor.value<HoraDoDia>().ms;
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().time().msecsSinceStartOfDay();
    if (valor.typeId() == QMetaType::QString) {
        const QByteArray texto = valor.toString().toUtf8();
        if (const auto hora = HoraDe(texto)) return hora->ms;
        if (const auto momento = DataHoraIsoDe(texto)) return momento->time().msecsSinceStartOfDay();
    }
    Recusa(coluna, QStringLiteral("uma hora"));
}

QDateTime Linha::DataHora(int coluna) const {
    const QVariant& valor = Valor(coluna);
    switch (valor.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::QDateTime: return valor.toDateTime();
    case QMetaType::QDate: return QDateTime(valor.toDate(), QTime(0, 0));
    default: Recusa(coluna, QStringLiteral("uma data e hora"));
    }
}
