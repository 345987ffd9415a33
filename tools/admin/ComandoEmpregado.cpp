// vesk-admin empregado definir|remover|listar and importar-empregados: the employees of
// the legal punch record.

#include "AncorasDoAdmin.h"
#include "Comandos.h"
#include "Conversoes.h"
#include "LinhaDeComando.h"
#include "OpcoesRegistro.h"
#include "store/Banco.h"
#include "PastaVesk.h"
#include "ImportaEmpregados.h"
#include "record/CadastroDoRegistro.h"
#include "record/Documentos.h"
#include "record/RepositorioEmpregados.h"
#include "data/EsquemaEstacao.h"

namespace {

// Adds or alters through the same path: reads what is stored, overlays the options given, and
// writes the whole employee back.
class Definir : public Comando {
public:
    Definir()
        : Comando(QStringLiteral("empregado definir"),
                  QStringLiteral("Inclui o usuário no registro de ponto como empregado, ou altera o que as\n"
                                 "opções dizem."),
                  {ArgumentoPasta()},
                  {OpcaoCodigo(QStringLiteral("o código do usuário")),
                   {.nome = QStringLiteral("cpf"), .valor = QStringLiteral("CPF"), .descricao = QStringLiteral("o CPF do empregado")},
                   {.nome = QStringLiteral("admissao"), .valor = QStringLiteral("DD/MM/AAAA"),
                    .descricao = QStringLiteral("a data de admissão")},
                   {.nome = QStringLiteral("cargo"), .valor = QStringLiteral("\"CARGO\""), .descricao = QStringLiteral("o cargo")},
                   OpcaoResponsavel()}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbreRegistro(banco, parametros);
        const int codigo = CodigoDoUsuario(parametros);
        // Starting from the stored employee keeps what the command line does not mention: with
        // --cargo alone, the CPF and admission date stay as they were. A user not yet in the
        // record starts from an empty Empregado, which is why the code is set on the next line.
        Empregado e = RepositorioEmpregados(banco.conexao()).LeEmpregado(codigo).value_or(Empregado{});
        e.codUsuario = codigo;
        // Each field is guarded by Tem, because an absent option would otherwise overwrite the
        // stored value with an empty one.
        if (parametros.Tem(QStringLiteral("cpf")))
            e.cpf = CpfConferido(parametros.Valor(QStringLiteral("cpf")), QStringLiteral("do empregado"));
        if (parametros.Tem(QStringLiteral("admissao"))) e.admissao = DataDaOpcao(parametros, QStringLiteral("admissao"));
        if (parametros.Tem(QStringLiteral("cargo")))
            e.cargo = TextoDigitado(parametros.Valor(QStringLiteral("cargo")).trimmed(), QStringLiteral("o cargo"));
        // The write comes first, and the record rows it returns are then anchored; a value refused
        // above throws before either happens.
        AncoraLinhas(banco, DefineEmpregado(banco.conexao(), e, parametros.Valor(QStringLiteral("responsavel"))));
        // The name is looked up from the user, and the CPF shown is the merged one, so it appears
        // even when this call did not change it.
        Saida() << QStringLiteral("Empregado %1 (%2): CPF %3.\n").arg(codigo).arg(RepositorioEmpregados(banco.conexao()).NomeDoUsuario(codigo), CpfFormatado(e.cpf));
    }
};

// Takes the employee out of the record by user code. The removal itself yields record rows, which
// are anchored like those of a change.
class Remover : public Comando {
public:
    Remover()
        : Comando(QStringLiteral("empregado remover"), QStringLiteral("Exclui o empregado do registro de ponto."),
                  {ArgumentoPasta()}, {OpcaoCodigo(QStringLiteral("o código do usuário")), OpcaoResponsavel()}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbreRegistro(banco, parametros);
        const int codigo = CodigoDoUsuario(parametros);
        AncoraLinhas(banco, RemoveEmpregado(banco.conexao(), codigo, parametros.Valor(QStringLiteral("responsavel"))));
        Saida() << QStringLiteral("Empregado %1 excluído do registro de ponto.\n").arg(codigo);
    }
};

// Prints one line for each employee, then the users who still lack a CPF; it writes no employee
// and anchors nothing.
class Listar : public Comando {
public:
    Listar()
        : Comando(QStringLiteral("empregado listar"),
                  QStringLiteral("Lista os empregados (código, CPF, admissão, cargo e nome) e os usuários que\n"
                                 "marcam ponto sem CPF."),
                  {ArgumentoPasta()}, {}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbreRegistro(banco, parametros);
        const RepositorioEmpregados cadastro(banco.conexao());
        // Padding keeps the columns straight: five places for the code, fourteen for a CPF with
        // its punctuation, and ten blanks standing in for a missing dd/MM/yyyy date. Job title and
        // name come last and are not padded.
        for (const Empregado& e : cadastro.LeEmpregados())
            Saida() << QStringLiteral("  %1  %2  %3  %4  %5\n")
                           .arg(QString::number(e.codUsuario).rightJustified(5), CpfFormatado(e.cpf).leftJustified(14),
                                e.admissao.isValid() ? e.admissao.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("          "),
                                e.cargo, cadastro.NomeDoUsuario(e.codUsuario));
        ListaEmpregadosSemCpf(banco.conexao());
    }
};

// Hands the whole CSV file to ImportaEmpregados and anchors the rows it returns in one go, instead
// of once for each employee.
class Importar : public Comando {
public:
    Importar()
        : Comando(QStringLiteral("importar-empregados"),
                  QStringLiteral("Define os empregados de um arquivo CSV. Colunas: codigo (obrigatória), cpf,\n"
                                 "admissao (DD/MM/AAAA), cargo. Confere o arquivo inteiro antes: com qualquer\n"
                                 "erro nenhum empregado é importado."),
                  {ArgumentoPasta(), {QStringLiteral("ARQUIVO.csv"), QStringLiteral("o arquivo CSV")}}, {OpcaoResponsavel()}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        const QList<RegistroDiario> linhas =
            ImportaEmpregados(banco.conexao(), parametros.Posicional(1), parametros.Valor(QStringLiteral("responsavel")));
        AncoraLinhas(banco, linhas);
        // The number shown is the size of the returned list, not a count of the lines in the file.
        Saida() << QStringLiteral("%1 empregado(s) importado(s).\n").arg(linhas.size());
    }
};

}  // namespace

// The station's schema is ensured first, so callers need not have done so on this connection. When
// nobody lacks a CPF it prints nothing, not even the heading.
void ListaEmpregadosSemCpf(Conexao& conexao) {
    GaranteEsquemaEstacao(conexao);
    const auto semCpf = RepositorioEmpregados(conexao).SemCpf();
    if (semCpf.isEmpty()) return;
    Saida() << QStringLiteral("\nEmpregados sem CPF (%1): suas marcações saem no AFD com o CPF zerado.\n").arg(semCpf.size());
    for (const auto& [codigo, nome] : semCpf) Saida() << QStringLiteral("  %1  %2\n").arg(QString::number(codigo).rightJustified(5), nome);
}

// The commands are static so that the pointers in the list stay valid after the return; each call
// gives the same three objects in the same order.
QList<const Comando*> ComandosEmpregado() {
    static const Definir definir;
    static const Remover remover;
    static const Listar listar;
    return {&definir, &remover, &listar};
}

// Handed out on its own because its name is a single word, not an action of the "empregado" group
// listed above.
const Comando& ComandoImportarEmpregados() {
    static const Importar comando;
    return comando;
}
