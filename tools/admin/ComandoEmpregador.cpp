// vesk-admin empregador definir|mostrar: the employer of the legal punch record.

#include "AncorasDoAdmin.h"
#include "Comandos.h"
#include "Conversoes.h"
#include "LinhaDeComando.h"
#include "OpcoesRegistro.h"
#include "store/Banco.h"
#include "record/CadastroDoRegistro.h"
#include "record/Documentos.h"
#include "record/RepositorioEmpregados.h"
#include "settings/Erro.h"

namespace {

// The document of a pair of options (--cnpj / --cpf and alike): type 1 CNPJ, 2 CPF.
bool LeDocumento(const LinhaDeComando& parametros, const QString& cnpj, const QString& cpf, int& tipo, QString& numero,
                 const QString& deQuem) {
    if (parametros.Tem(cnpj) && parametros.Tem(cpf)) throw Erro(QStringLiteral("Use --%1 ou --%2, não os dois.").arg(cnpj, cpf));
    if (parametros.Tem(cnpj)) {
        tipo = 1;
        numero = CnpjConferido(parametros.Valor(cnpj), deQuem);
    } else if (parametros.Tem(cpf)) {
        tipo = 2;
        numero = CpfConferido(parametros.Valor(cpf), deQuem);
    } else {
        return false;
    }
    return true;
}

QString DocumentoFormatado(int tipo, const QString& numero) { return tipo == 1 ? CnpjFormatado(numero) : CpfFormatado(numero); }

Opcao Documento(const QString& nome, const QString& descricao, bool alternativa = false) {
    return {.nome = nome, .valor = QStringLiteral("N"), .descricao = descricao, .alternativa = alternativa};
}

Opcao Texto(const QString& nome, const QString& valor, const QString& descricao) {
    return {.nome = nome, .valor = valor, .descricao = descricao};
}

class Definir : public Comando {
public:
    Definir()
        : Comando(QStringLiteral("empregador definir"),
                  QStringLiteral("Inclui o empregador (com --cnpj ou --cpf) ou altera o que as opções dizem.\n"
                                 "--registro: número de registro do programa (até 17 dígitos); --responsavel:\n"
                                 "CPF de quem faz as alterações do cadastro."),
                  {ArgumentoPasta()},
                  {Documento(QStringLiteral("cnpj"), QStringLiteral("o CNPJ do empregador")),
                   Documento(QStringLiteral("cpf"), QStringLiteral("o CPF do empregador"), true),
                   Texto(QStringLiteral("nome"), QStringLiteral("\"RAZÃO SOCIAL\""), QStringLiteral("a razão social")),
                   Texto(QStringLiteral("local"), QStringLiteral("\"LOCAL\""), QStringLiteral("o local da prestação do serviço")),
                   Documento(QStringLiteral("cno"), QStringLiteral("o CNO (até 14 dígitos)")),
                   Documento(QStringLiteral("caepf"), QStringLiteral("o CAEPF (até 14 dígitos)"), true),
                   Texto(QStringLiteral("registro"), QStringLiteral("N"), QStringLiteral("o número de registro do programa")),
                   Texto(QStringLiteral("responsavel"), QStringLiteral("CPF"),
                         QStringLiteral("o CPF de quem faz as alterações do cadastro")),
                   Documento(QStringLiteral("desenvolvedor-cnpj"), QStringLiteral("o CNPJ do desenvolvedor do programa")),
                   Documento(QStringLiteral("desenvolvedor-cpf"), QStringLiteral("o CPF do desenvolvedor do programa"), true)}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbreRegistro(banco, parametros);
        Empregador e = RepositorioEmpregados(banco.conexao()).LeEmpregador().value_or(Empregador{});
        const bool novo = e.documento.isEmpty();
        if (!LeDocumento(parametros, QStringLiteral("cnpj"), QStringLiteral("cpf"), e.tipoDocumento, e.documento,
                         QStringLiteral("do empregador")) &&
            novo)
            throw Erro(QStringLiteral("Falta --cnpj N ou --cpf N do empregador."));
        if (parametros.Tem(QStringLiteral("cno")) || parametros.Tem(QStringLiteral("caepf"))) {
            e.cnoCaepf = SoDigitos(
                parametros.Valor(parametros.Tem(QStringLiteral("cno")) ? QStringLiteral("cno") : QStringLiteral("caepf")));
            if (e.cnoCaepf.isEmpty() || e.cnoCaepf.size() > 14) throw Erro(QStringLiteral("O CNO ou CAEPF tem até 14 dígitos."));
        }
        if (parametros.Tem(QStringLiteral("nome")))
            e.nome = TextoDigitado(parametros.Valor(QStringLiteral("nome")).trimmed(), QStringLiteral("a razão social"));
        if (parametros.Tem(QStringLiteral("local")))
            e.local = TextoDigitado(parametros.Valor(QStringLiteral("local")).trimmed(), QStringLiteral("o local"));
        if (parametros.Tem(QStringLiteral("registro"))) e.registroPrograma = parametros.Valor(QStringLiteral("registro")).trimmed();
        LeDocumento(parametros, QStringLiteral("desenvolvedor-cnpj"), QStringLiteral("desenvolvedor-cpf"),
                    e.tipoDocumentoDesenvolvedor, e.documentoDesenvolvedor, QStringLiteral("do desenvolvedor"));
        if (parametros.Tem(QStringLiteral("responsavel")))
            e.cpfResponsavel = CpfConferido(parametros.Valor(QStringLiteral("responsavel")), QStringLiteral("do responsável"));
        AncoraLinhas(banco, DefineEmpregador(banco.conexao(), e));
        Saida() << QStringLiteral("Empregador %1: %2 (%3).\n")
                       .arg(novo ? QStringLiteral("incluído") : QStringLiteral("alterado"), e.nome,
                            DocumentoFormatado(e.tipoDocumento, e.documento));
    }
};

class Mostrar : public Comando {
public:
    Mostrar() : Comando(QStringLiteral("empregador mostrar"), QStringLiteral("Mostra o empregador cadastrado."), {ArgumentoPasta()}, {}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbreRegistro(banco, parametros);
        const auto e = RepositorioEmpregados(banco.conexao()).LeEmpregador();
        if (!e) {
            Saida() << QStringLiteral("Empregador não cadastrado.\n");
            return;
        }
        Saida() << QStringLiteral("Empregador: %1\n%2: %3\nCNO/CAEPF: %4\nLocal: %5\nRegistro do programa: %6\n"
                                  "Desenvolvedor: %7\nCPF do responsável: %8\n")
                       .arg(e->nome, e->tipoDocumento == 1 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"),
                            DocumentoFormatado(e->tipoDocumento, e->documento), e->cnoCaepf, e->local, e->registroPrograma,
                            e->documentoDesenvolvedor, CpfFormatado(e->cpfResponsavel));
    }
};

}  // namespace

QList<const Comando*> ComandosEmpregador() {
    static const Definir definir;
    static const Mostrar mostrar;
    return {&definir, &mostrar};
}
