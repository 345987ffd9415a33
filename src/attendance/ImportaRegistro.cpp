#include "attendance/ImportaRegistro.h"

#include "attendance/PontoOpcoes.h"
#include "settings/ArquivoRegistro.h"
#include "settings/Configuracoes.h"
#include "settings/Falhas.h"

#include <QFileInfo>

namespace {

const QString ChaveVozer = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer");

struct ValorImportado {
    QString nome;
    bool texto;  // else an integer (a flag's dword)
};

QList<ValorImportado> ValoresDaEstacao() {
    QList<ValorImportado> valores;
    for (const OpcaoEstacao& opcao : OpcoesEstacao)
        valores.append({QString::fromLatin1(opcao.nome), std::holds_alternative<QString TPontoOpcoes::*>(opcao.campo)});
    valores.append({NomeValorEstacao, true});
    return valores;
}

}  // namespace

QStringList ImportaRegistroAntigo() {
    QStringList falhas;
    if (QFileInfo::exists(CaminhoConfiguracoes())) return falhas;
    ArquivoRegistro registro;
    if (!registro.Abre()) return falhas;
    QList<std::pair<QString, QVariant>> lidos;
    for (const ValorImportado& valor : ValoresDaEstacao()) {
        const ValorRegistro* antigo = registro.Valor(ChaveVozer, valor.nome);
        if (!antigo) continue;
        GuardaFalhaComo(falhas, QStringLiteral("Erro ao ler parametro."), [&] {
            lidos.append({valor.nome, valor.texto ? QVariant(antigo->ComoTexto()) : QVariant(antigo->ComoInteiro())});
        });
    }
    if (lidos.isEmpty()) return falhas;
    GuardaFalhaComo(falhas, QStringLiteral("Erro ao salvar parametro."), [&] {
        try {
            GravaConfiguracoes(lidos);
        } catch (const Erro& e) {
            throw Erro(QStringLiteral("Os valores de \"%1\" não foram copiados para \"%2\": %3.")
                           .arg(ArquivoRegistro::CaminhoPadrao(), CaminhoConfiguracoes(), MensagemDe(e)));
        }
    });
    return falhas;
}
