#include "LayoutVesk.h"

#include "EscritaSQL.h"
#include "data/TabelasVesk.h"
#include "settings/Erro.h"
#include "store/Banco.h"
#include "store/uAtualizaSQL.h"

QStringList TabelasExistentes() {
    QStringList existentes;
    for (const QString& tabela : TabelasVesk())
        if (Sonda(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela))) existentes << tabela;
    return existentes;
}

LayoutVesk DetectaLayout() {
    // The start-up upgrade's own probes, on no row.
    const auto tem = [](const QString& sonda) { return Sonda(sonda + QStringLiteral(" WHERE 1 = 0")); };
    LayoutVesk layout;
    layout.pontoconfComDiasUteis = tem(SondaDiasUteis);
    layout.pontoconfComTurno = tem(SondaTurnoPontoConf);
    layout.pontosComTurno = tem(SondaTurnoPontos);
    layout.usuariosComTurno = tem(SondaTurnoUsuarios);
    return layout;
}

void CriaTabelas(const LayoutVesk& layout) {
    DataBaseVESK().TransacaoEsquema([&] {
        const QStringList existentes = TabelasExistentes();
        if (!existentes.isEmpty())
            throw Erro(QStringLiteral("A base de dados já tem a(s) tabela(s) %1.").arg(existentes.join(QStringLiteral(", "))));
        for (const QString& comando : ComandosCriacao(layout)) ExecutaSQL(comando);
    });
}
