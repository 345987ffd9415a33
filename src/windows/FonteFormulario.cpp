#include "FonteFormulario.h"

#include <QFontDatabase>
#include <QFontMetrics>

QFont FonteFormulario() {
    // "Marcação:" sits in the 54 pixels between the left margin and the slot field.
    constexpr int LarguraReferencia = 52;
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    for (double pontos = 8.0; pontos >= 6.0; pontos -= 0.5) {
        fonte.setPointSizeF(pontos);
        if (QFontMetrics(fonte).horizontalAdvance(QStringLiteral("Marcação:")) <= LarguraReferencia) break;
    }
    return fonte;
}
