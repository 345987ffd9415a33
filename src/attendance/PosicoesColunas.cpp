#include "attendance/PosicoesColunas.h"

#include "settings/Erro.h"

#include <QHash>

std::vector<int> PosicoesColunas(const TDataSet& q, const QStringList& nomes) {
    QHash<QString, int> porNome;
    for (int i = q.FieldCount() - 1; i >= 0; --i) porNome.insert(q.Fields(i).FieldName().toUpper(), i);
    std::vector<int> posicoes;
    posicoes.reserve(static_cast<size_t>(nomes.size()));
    for (const QString& nome : nomes) {
        const auto achada = porNome.constFind(nome.toUpper());
        if (achada == porNome.constEnd()) {
            q.FieldByName(nome);  // the store raises its own field-not-found error
            throw Erro(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
        }
        posicoes.push_back(*achada);
    }
    return posicoes;
}
