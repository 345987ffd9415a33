#include "ImportaEmpregados.h"

#include "Csv.h"
#include "record/CadastroDoRegistro.h"
#include "record/Documentos.h"
#include "settings/Erro.h"

#include <QFile>
#include <QMap>

namespace {

Empregado EmpregadoDaLinha(const QStringList& campos, const QMap<QString, int>& colunas) {
    auto campo = [&](const char* nome) { return campos.value(colunas.value(QLatin1String(nome), -1)).trimmed(); };
    Empregado e;
    bool ok = false;
    e.codUsuario = campo("codigo").toInt(&ok);
    if (!ok || e.codUsuario <= 0) throw Erro(QStringLiteral("código \"%1\" inválido").arg(campo("codigo")));
    if (!campo("cpf").isEmpty()) e.cpf = CpfConferido(campo("cpf"), QString());
    if (!campo("admissao").isEmpty()) {
        e.admissao = QDate::fromString(campo("admissao"), QStringLiteral("dd/MM/yyyy"));
        if (!e.admissao.isValid()) throw Erro(QStringLiteral("data de admissão \"%1\" inválida").arg(campo("admissao")));
    }
    e.cargo = campo("cargo");
    return e;
}

}  // namespace

int ImportaEmpregados(Conexao& conexao, const QString& caminho, const QString& responsavel) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(caminho, arquivo.errorString()));
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    if (linhas.isEmpty() || linhas.front().trimmed().isEmpty()) throw Erro(QStringLiteral("O arquivo \"%1\" está vazio.").arg(caminho));
    QString cabecalho = linhas.front().trimmed();
    if (cabecalho.startsWith(QChar(0xFEFF))) cabecalho.remove(0, 1);
    const QChar separador = SeparadorCsv(cabecalho);
    QMap<QString, int> colunas;
    const QStringList nomes = DivideLinhaCsv(cabecalho, separador);
    for (int i = 0; i < nomes.size(); ++i) colunas.insert(nomes[i].toLower(), i);
    if (!colunas.contains(QStringLiteral("codigo")))
        throw Erro(QStringLiteral("O cabeçalho do arquivo precisa da coluna \"codigo\" (e cpf, admissao, cargo)."));

    QList<Empregado> empregados;
    QStringList erros;
    for (int i = 1; i < linhas.size(); ++i) {
        if (linhas[i].trimmed().isEmpty()) continue;
        try {
            empregados << EmpregadoDaLinha(DivideLinhaCsv(linhas[i].trimmed(), separador), colunas);
        } catch (const std::exception& e) {
            erros << QStringLiteral("linha %1: %2").arg(i + 1).arg(MensagemDe(e));
        }
    }
    if (!erros.isEmpty()) throw Erro(QStringLiteral("Nenhum empregado importado:\n") + erros.join(QLatin1Char('\n')));
    DefineEmpregados(conexao, empregados, responsavel);
    return static_cast<int>(empregados.size());
}
