#include "Conversoes.h"

#include "settings/Erro.h"
#include "settings/uFormatos.h"

#include <QStringList>

int InteiroDe(const QString& texto, const QString& oque, int minimo, int maximo) {
    bool ok = false;
    const qlonglong valor = texto.trimmed().toLongLong(&ok);
    if (!ok || valor < minimo || valor > maximo)
        throw Erro(QStringLiteral("%1 deve ser um número inteiro de %2 a %3, não \"%4\"").arg(oque).arg(minimo).arg(maximo).arg(texto));
    return static_cast<int>(valor);
}

bool LogicoDe(const QString& texto, const QString& oque) {
    static const QStringList falsos{QString(), QStringLiteral("não"), QStringLiteral("nao"), QStringLiteral("n"),
                                    QStringLiteral("0"), QStringLiteral("falso"), QStringLiteral("false")};
    static const QStringList verdadeiros{QStringLiteral("sim"), QStringLiteral("s"), QStringLiteral("1"),
                                         QStringLiteral("verdadeiro"), QStringLiteral("true")};
    const QString t = texto.trimmed().toLower();
    if (falsos.contains(t)) return false;
    if (verdadeiros.contains(t)) return true;
    throw Erro(QStringLiteral("%1 deve ser sim ou não, não \"%2\"").arg(oque, texto));
}

QString TextoDigitado(const QString& texto) {
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control)
            throw Erro(QStringLiteral("O texto \"%1\" contém um caractere de controle.").arg(texto.simplified()));
    return texto;
}

// The station's own readings of dates and times, with their errors.
QDate DataDigitada(const QString& texto) { return ParaQDate(StrToDate(texto)); }
qint64 HoraDigitada(const QString& texto) { return ParaQTime(StrToTime(texto)).msecsSinceStartOfDay(); }
