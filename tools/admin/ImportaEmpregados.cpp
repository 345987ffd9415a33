#include "ImportaEmpregados.h"

#include "Conversoes.h"
#include "Csv.h"
#include "record/CadastroDoRegistro.h"
#include "record/Documentos.h"
#include "settings/Erro.h"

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
    e.cargo = TextoDigitado(campo("cargo"), QStringLiteral("o cargo"));
    return e;
}

}  // namespace

QList<RegistroDiario> ImportaEmpregados(Conexao& conexao, const QString& caminho, const QString& responsavel) {
    const QList<LinhaCsv> linhas = LinhasCsv(caminho);
    if (linhas.isEmpty() || linhas.front().lido.texto.trimmed().isEmpty())
        throw Erro(QStringLiteral("O arquivo \"%1\" está vazio.").arg(caminho));
    const QString cabecalho = linhas.front().lido.texto.trimmed();
    const QChar separador = SeparadorCsv(cabecalho);
    if (!linhas.front().lido.utf8Valido)
        throw Erro(QStringLiteral("O cabeçalho do arquivo \"%1\" não é texto UTF-8 válido: salve-o como \"CSV UTF-8\".").arg(caminho));
    const QStringList nomes = DivideLinhaCsv(cabecalho, separador);
    QMap<QString, int> colunas;
    for (int i = 0; i < nomes.size(); ++i) colunas.insert(nomes[i].toLower(), i);
    if (!colunas.contains(QStringLiteral("codigo")))
        throw Erro(QStringLiteral("O cabeçalho do arquivo precisa da coluna \"codigo\" (e cpf, admissao, cargo)."));

    QList<Empregado> empregados;
    QStringList erros;
    for (const LinhaCsv& linha : linhas.mid(1)) {
        if (linha.lido.texto.trimmed().isEmpty()) continue;
        try {
            empregados << EmpregadoDaLinha(CamposCsv(linha, separador, nomes), colunas);
        } catch (const std::exception& e) {
            erros << QStringLiteral("linha %1: %2").arg(linha.numero).arg(MensagemDe(e));
        }
    }
    if (!erros.isEmpty()) throw Erro(QStringLiteral("Nenhum empregado importado:\n") + erros.join(QLatin1Char('\n')));
    return DefineEmpregados(conexao, empregados, responsavel);
}
