#include "record/ConferenciaAncoras.h"

#include "record/AncorasDiario.h"
#include "record/RepositorioDiario.h"
#include "settings/Erro.h"

#include <QFile>
#include <algorithm>
#include <vector>

namespace {

struct Ancorada {
    AncoraDiario ancora;
    int arquivo = 0;  // index in the files given
};

// Every anchor of the files, in NSR order; a line that does not read as one is a
// disagreement of its own.
std::vector<Ancorada> LeAncoras(const QStringList& arquivos, QStringList& divergencias) {
    std::vector<Ancorada> ancoras;
    for (int i = 0; i < arquivos.size(); ++i) {
        QFile arquivo(arquivos[i]);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("Não foi possível ler a âncora \"%1\": %2").arg(arquivos[i], arquivo.errorString()));
        const QByteArray conteudo = arquivo.readAll();
        qsizetype inicio = 0;
        for (int numero = 1; inicio < conteudo.size(); ++numero) {
            qsizetype fim = conteudo.indexOf('\n', inicio);
            if (fim < 0) fim = conteudo.size();
            if (const auto ancora = AncoraDaLinha(QByteArrayView(conteudo).sliced(inicio, fim - inicio)))
                ancoras.push_back({*ancora, i});
            else
                divergencias << QStringLiteral("Âncora %1, linha %2: não se lê como NSR, gravação e códigos hash.")
                                    .arg(arquivos[i]).arg(numero);
            inicio = fim + 1;
        }
    }
    std::stable_sort(ancoras.begin(), ancoras.end(), [](const Ancorada& a, const Ancorada& b) { return a.ancora.nsr < b.ancora.nsr; });
    return ancoras;
}

// What of the stored row differs from its anchor; empty when nothing does.
QStringList Diferencas(const AncoraDiario& gravada, const AncoraDiario& ancora) {
    QStringList diferencas;
    if (gravada.hash != ancora.hash) diferencas << QStringLiteral("o código hash é outro");
    if (gravada.gravacao != ancora.gravacao)
        diferencas << QStringLiteral("a gravação está em %1 e não em %2").arg(gravada.gravacao, ancora.gravacao);
    if (gravada.colunas != ancora.colunas) diferencas << QStringLiteral("outras colunas da linha mudaram");
    if (!ancora.hashDiario.isEmpty() && gravada.hashDiario != ancora.hashDiario)
        diferencas << QStringLiteral("o código hash próprio do registro é outro");
    return diferencas;
}

QString Falta(const Ancorada& a, const QStringList& arquivos) {
    return QStringLiteral("NSR %1: está na âncora %2, mas não no registro.").arg(a.ancora.nsr).arg(arquivos[a.arquivo]);
}

}  // namespace

ConferenciaAncoras AncorasSemRegistro(const QStringList& arquivos) {
    ConferenciaAncoras resultado;
    resultado.conferidos.fill(0, arquivos.size());
    for (const Ancorada& a : LeAncoras(arquivos, resultado.divergencias)) resultado.divergencias << Falta(a, arquivos);
    return resultado;
}

ConferenciaAncoras ConfereAncoras(Conexao& conexao, const QStringList& arquivos) {
    ConferenciaAncoras resultado;
    resultado.conferidos.fill(0, arquivos.size());
    const std::vector<Ancorada> ancoras = LeAncoras(arquivos, resultado.divergencias);
    if (ancoras.empty()) return resultado;
    size_t proxima = 0;
    qint64 ultimo = 0;
    const auto falta = [&](const Ancorada& a) { resultado.divergencias << Falta(a, arquivos); };
    RepositorioDiario(conexao).Percorre(ancoras.front().ancora.nsr, std::nullopt, std::nullopt, [&](const RegistroDiario& r) {
        ultimo = r.nsr;
        for (; proxima < ancoras.size() && ancoras[proxima].ancora.nsr < r.nsr; ++proxima) falta(ancoras[proxima]);
        const AncoraDiario gravada = AncoraDe(r);
        for (; proxima < ancoras.size() && ancoras[proxima].ancora.nsr == r.nsr; ++proxima) {
            const Ancorada& a = ancoras[proxima];
            const QStringList diferencas = Diferencas(gravada, a.ancora);
            if (diferencas.isEmpty())
                ++resultado.conferidos[a.arquivo];
            else
                resultado.divergencias << QStringLiteral("NSR %1 não confere com a âncora %2: %3.")
                                              .arg(r.nsr).arg(arquivos[a.arquivo], diferencas.join(QStringLiteral("; ")));
        }
        return proxima < ancoras.size();
    });
    if (proxima == ancoras.size()) return resultado;
    QList<qint64> ultimoDoArquivo(arquivos.size(), 0);
    for (; proxima < ancoras.size(); ++proxima) {
        falta(ancoras[proxima]);
        ultimoDoArquivo[ancoras[proxima].arquivo] = ancoras[proxima].ancora.nsr;
    }
    for (int i = 0; i < arquivos.size(); ++i)
        if (ultimoDoArquivo[i] > 0)
            resultado.divergencias << QStringLiteral("O registro termina no NSR %1, antes do NSR %2 da âncora %3.")
                                          .arg(ultimo).arg(ultimoDoArquivo[i]).arg(arquivos[i]);
    return resultado;
}
