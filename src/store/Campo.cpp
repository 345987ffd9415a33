#include "store/Consulta.h"

#include "store/ErroBanco.h"
#include "store/HoraDoDia.h"
#include "store/ValoresLidos.h"

#include <cmath>

// Readings of one value by the accessor of each kind. A value is held as the back end
// gave it (see ResultadoConsulta); a NULL reads as 0, false, 0 or the empty text.

namespace {

bool Numerico(const QVariant& valor) {
    const int tipo = valor.typeId();
    return tipo == QMetaType::LongLong || tipo == QMetaType::Double || tipo == QMetaType::Bool;
}

}  // namespace

bool TField::IsNull() const { return !valor_ || !valor_->isValid(); }

TDateTime TField::AsDateTime() const {
    if (IsNull()) return 0;
    if (Numerico(*valor_)) return valor_->toDouble();
    switch (valor_->typeId()) {
    case QMetaType::QDate: return DeQDate(valor_->toDate());
    case QMetaType::QDateTime: return DeQDateTime(valor_->toDateTime());
    default:
        if (valor_->metaType() == QMetaType::fromType<HoraDoDia>()) return valor_->value<HoraDoDia>().ms / MSegPorDia;
    }
    const QString texto = valor_->toString();
    const QByteArray bytes = texto.toUtf8();
    TDateTime data = 0;
    if (const auto iso = DataHoraIsoDe(bytes)) return DeQDateTime(*iso);
    if (const auto hora = HoraDe(bytes)) return hora->ms / MSegPorDia;
    if (TryStrToDate(texto, data)) return data;
    throw ErroBanco(QStringLiteral("O valor \"%1\" do campo %2 não é uma data ou hora.").arg(texto, nome_));
}

bool TField::AsBoolean() const {
    if (IsNull()) return false;
    if (Numerico(*valor_)) return valor_->toDouble() != 0;
    const QString texto = valor_->toString();
    if (const auto logico = LogicoDe(texto.toUtf8())) return *logico;
    throw ErroBanco(QStringLiteral("O valor \"%1\" do campo %2 não é um valor lógico.").arg(texto, nome_));
}

int TField::AsInteger() const {
    if (IsNull()) return 0;
    if (valor_->typeId() == QMetaType::Double) return static_cast<int>(std::llround(valor_->toDouble()));
    if (Numerico(*valor_)) return valor_->toInt();
    bool ok = false;
    const int inteiro = valor_->toString().trimmed().toInt(&ok);
    if (!ok)
        throw ErroBanco(QStringLiteral("O valor \"%1\" do campo %2 não é um número inteiro.")
                            .arg(valor_->toString(), nome_));
    return inteiro;
}

double TField::AsFloat() const {
    if (IsNull()) return 0;
    if (Numerico(*valor_)) return valor_->toDouble();
    QString texto = valor_->toString().trimmed();
    bool ok = false;
    const double numero = texto.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        throw ErroBanco(QStringLiteral("O valor \"%1\" do campo %2 não é um número.").arg(valor_->toString(), nome_));
    return numero;
}

QString TField::AsString() const {
    if (IsNull()) return QString();
    switch (tipo_) {
    case TipoCampo::Hora: return TimeToStr(AsDateTime());
    case TipoCampo::Data: return DateToStr(AsDateTime());
    case TipoCampo::DataHora: return DateTimeToStr(AsDateTime());
    case TipoCampo::Logico: return AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case TipoCampo::Real:
        return QString::number(AsFloat(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    default: return valor_->toString();
    }
}
