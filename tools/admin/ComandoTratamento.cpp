// vesk-admin tratamento incluir|desconsiderar|pre-assinalar|ausencia|cancelar|listar: the
// treatments of the punches, which add to the marks as made and never change them.

#include "Comandos.h"
#include "Conversoes.h"
#include "LinhaDeComando.h"
#include "OpcoesRegistro.h"
#include "record/RegistroDeTratamento.h"
#include "record/RepositorioTratamentos.h"
#include "settings/Erro.h"
#include "store/Banco.h"

#include <QHash>
#include <climits>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString FormaDoMomento = QStringLiteral("\"AAAA-MM-DD hh:mm\"");

Opcao OpcaoMomento(const QString& nome, const QString& descricao) {
    return {.nome = nome, .valor = FormaDoMomento, .descricao = descricao + QStringLiteral(" (ou DD/MM/AAAA hh:mm)"),
            .exigida = true};
}

QDateTime MomentoDaOpcao(const LinhaDeComando& parametros, const QString& opcao) {
    const QString texto = parametros.Valor(opcao).trimmed();
    for (const QString& forma : {QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("dd/MM/yyyy HH:mm")})
        if (const QDateTime momento = QDateTime::fromString(texto, forma); momento.isValid()) return momento;
    throw Erro(QStringLiteral("'%1' não é uma data e hora válida (AAAA-MM-DD hh:mm).").arg(texto));
}

qint64 NumeroDaOpcao(const LinhaDeComando& parametros, const QString& opcao, const QString& oque) {
    return InteiroDe(parametros.Valor(opcao), oque, 1, INT_MAX);
}

// Written with or without its accents: "saída", "saida".
QString SemAcentos(const QString& texto) {
    QString sem;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) sem += c;
    return sem;
}

// The word of an option among its choices.
template <class T>
T Escolha(const LinhaDeComando& parametros, const QString& opcao, const QList<QPair<QString, T>>& escolhas) {
    const QString texto = SemAcentos(parametros.Valor(opcao).trimmed().toLower());
    QStringList nomes;
    for (const auto& [nome, valor] : escolhas) {
        if (texto == nome) return valor;
        nomes << nome;
    }
    throw Erro(QStringLiteral("--%1 deve ser %2, não \"%3\".").arg(opcao, nomes.join(QLatin1Char('|')), parametros.Valor(opcao)));
}

// Who runs vesk-admin: the login's name, or the account's where the environment has none
// (a service, a container).
QString UsuarioDoSistema() {
    if (const QString usuario = qEnvironmentVariable("USER"); !usuario.isEmpty()) return usuario;
    const passwd* conta = getpwuid(geteuid());
    return conta ? QString::fromLocal8Bit(conta->pw_name) : QString();
}

QString Data(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }

// A command that records one treatment: its own options, then the reason and who.
class Registra : public Comando {
public:
    Registra(const QString& acao, const QString& descricao, QList<Opcao> opcoes)
        : Comando(QStringLiteral("tratamento ") + acao, descricao, {ArgumentoPasta()},
                  opcoes + QList<Opcao>{{.nome = QStringLiteral("motivo"), .valor = QStringLiteral("\"TEXTO\""),
                                         .descricao = QStringLiteral("por quê (uma linha, até 150 caracteres, sem \"|\")"),
                                         .exigida = true},
                                        {.nome = QStringLiteral("responsavel"), .valor = QStringLiteral("NOME"),
                                         .descricao = QStringLiteral("quem faz o tratamento (o usuário do sistema, se omitido)")}}) {}

protected:
    virtual Tratamento Monta(const LinhaDeComando& parametros) const = 0;

    void Executa(const LinhaDeComando& parametros) const override {
        Tratamento t = Monta(parametros);
        t.motivo = parametros.Valor(QStringLiteral("motivo"));
        t.responsavel = parametros.Tem(QStringLiteral("responsavel")) ? parametros.Valor(QStringLiteral("responsavel"))
                                                                        : UsuarioDoSistema();
        TDatabase banco;
        AbreRegistro(banco, parametros);
        RegistraTratamento(banco.conexao(), t);
        Saida() << QStringLiteral("Tratamento %1 gravado: %2 do empregado %3 em %4.\n")
                       .arg(t.id)
                       .arg(DescricaoDoTratamento(t))
                       .arg(t.codUsuario)
                       .arg(Data(t.data));
    }
};

class Incluir : public Registra {
public:
    Incluir()
        : Registra(QStringLiteral("incluir"),
                   QStringLiteral("Inclui uma marcação que o empregado não fez. Não cabem duas marcações do\n"
                                  "empregado no mesmo minuto."),
                   {OpcaoCodigo(QStringLiteral("o código do empregado")),
                    OpcaoMomento(QStringLiteral("momento"), QStringLiteral("a data e a hora da marcação")),
                    {.nome = QStringLiteral("sentido"), .valor = QStringLiteral("entrada|saida"),
                     .descricao = QStringLiteral("se a marcação é de entrada ou de saída"), .exigida = true}}) {}

protected:
    Tratamento Monta(const LinhaDeComando& parametros) const override {
        return {.tipo = TipoTratamento::Inclusao,
                .codUsuario = CodigoDoUsuario(parametros),
                .momento = MomentoDaOpcao(parametros, QStringLiteral("momento")),
                .sentido = Escolha<TipoMarcacao>(parametros, QStringLiteral("sentido"),
                                                 {{QStringLiteral("entrada"), TipoMarcacao::Entrada},
                                                  {QStringLiteral("saida"), TipoMarcacao::Saida}})};
    }
};

class Desconsiderar : public Registra {
public:
    Desconsiderar()
        : Registra(QStringLiteral("desconsiderar"),
                   QStringLiteral("Marca uma marcação do registro como não considerada; ela continua no registro."),
                   {{.nome = QStringLiteral("nsr"), .valor = QStringLiteral("N"),
                     .descricao = QStringLiteral("o NSR da marcação no registro de ponto"), .exigida = true}}) {}

protected:
    Tratamento Monta(const LinhaDeComando& parametros) const override {
        return {.tipo = TipoTratamento::Desconsideracao, .nsr = NumeroDaOpcao(parametros, QStringLiteral("nsr"), QStringLiteral("O NSR"))};
    }
};

class PreAssinalar : public Registra {
public:
    PreAssinalar()
        : Registra(QStringLiteral("pre-assinalar"),
                   QStringLiteral("Grava o intervalo pré-assinalado do empregado: seu início conta como saída e\n"
                                  "seu fim como entrada."),
                   {OpcaoCodigo(QStringLiteral("o código do empregado")),
                    OpcaoMomento(QStringLiteral("inicio"), QStringLiteral("o início do intervalo")),
                    OpcaoMomento(QStringLiteral("fim"), QStringLiteral("o fim do intervalo"))}) {}

protected:
    Tratamento Monta(const LinhaDeComando& parametros) const override {
        return {.tipo = TipoTratamento::PreAssinalacao,
                .codUsuario = CodigoDoUsuario(parametros),
                .momento = MomentoDaOpcao(parametros, QStringLiteral("inicio")),
                .fim = MomentoDaOpcao(parametros, QStringLiteral("fim"))};
    }
};

class LancaAusencia : public Registra {
public:
    LancaAusencia()
        : Registra(QStringLiteral("ausencia"),
                   QStringLiteral("Lança uma ausência do dia (descanso semanal, falta injustificada, folga\n"
                                  "compensatória de feriado), que não cabe num dia com marcações, ou um movimento\n"
                                  "do banco de horas (crédito, compensação), com seus minutos."),
                   {OpcaoCodigo(QStringLiteral("o código do empregado")),
                    {.nome = QStringLiteral("data"), .valor = QStringLiteral("DD/MM/AAAA"),
                     .descricao = QStringLiteral("o dia da ausência"), .exigida = true},
                    {.nome = QStringLiteral("tipo"), .valor = QStringLiteral("descanso|falta|credito|compensacao|folga-feriado"),
                     .descricao = QStringLiteral("o tipo de ausência ou de movimento do banco de horas"), .exigida = true},
                    {.nome = QStringLiteral("minutos"), .valor = QStringLiteral("N"),
                     .descricao = QStringLiteral("os minutos do crédito ou da compensação")}}) {}

protected:
    Tratamento Monta(const LinhaDeComando& parametros) const override {
        return {.tipo = TipoTratamento::Ausencia,
                .codUsuario = CodigoDoUsuario(parametros),
                .data = DataDaOpcao(parametros, QStringLiteral("data")),
                .ausencia = Escolha<TipoAusencia>(parametros, QStringLiteral("tipo"),
                                                  {{QStringLiteral("descanso"), TipoAusencia::DescansoSemanal},
                                                   {QStringLiteral("falta"), TipoAusencia::FaltaInjustificada},
                                                   {QStringLiteral("credito"), TipoAusencia::CreditoBancoHoras},
                                                   {QStringLiteral("compensacao"), TipoAusencia::CompensacaoBancoHoras},
                                                   {QStringLiteral("folga-feriado"), TipoAusencia::FolgaFeriado}}),
                .minutos = parametros.Tem(QStringLiteral("minutos"))
                               ? InteiroDe(parametros.Valor(QStringLiteral("minutos")), QStringLiteral("Os minutos"), 0, INT_MAX)
                               : 0};
    }
};

class Cancelar : public Registra {
public:
    Cancelar()
        : Registra(QStringLiteral("cancelar"),
                   QStringLiteral("Desfaz um tratamento anterior com outro, o cancelamento, que fica gravado com\n"
                                  "seu motivo. Um tratamento é cancelado uma vez só."),
                   {{.nome = QStringLiteral("id"), .valor = QStringLiteral("N"),
                     .descricao = QStringLiteral("o número do tratamento a cancelar"), .exigida = true}}) {}

protected:
    Tratamento Monta(const LinhaDeComando& parametros) const override {
        return {.tipo = TipoTratamento::Cancelamento,
                .cancelado = NumeroDaOpcao(parametros, QStringLiteral("id"), QStringLiteral("O número do tratamento"))};
    }
};

class Listar : public Comando {
public:
    Listar()
        : Comando(QStringLiteral("tratamento listar"),
                  QStringLiteral("Lista os tratamentos, cancelamentos incluídos, do empregado ou de todos, do\n"
                                 "período ou de sempre: número, dia, empregado, o que fazem, motivo, responsável\n"
                                 "e gravação."),
                  {ArgumentoPasta()},
                  {{.nome = QStringLiteral("codigo"), .valor = QStringLiteral("N"),
                    .descricao = QStringLiteral("só os tratamentos deste empregado")},
                   {.nome = QStringLiteral("de"), .valor = QStringLiteral("DD/MM/AAAA"),
                    .descricao = QStringLiteral("o primeiro dia do período")},
                   {.nome = QStringLiteral("ate"), .valor = QStringLiteral("DD/MM/AAAA"),
                    .descricao = QStringLiteral("o último dia do período")}}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        const auto data = [&](const QString& opcao) -> std::optional<QDate> {
            if (!parametros.Tem(opcao)) return std::nullopt;
            return DataDaOpcao(parametros, opcao);
        };
        const int codigo = parametros.Tem(QStringLiteral("codigo")) ? CodigoDoUsuario(parametros) : 0;
        TDatabase banco;
        AbreRegistro(banco, parametros);
        const QList<Tratamento> lista =
            RepositorioTratamentos(banco.conexao()).Lista(codigo, data(QStringLiteral("de")), data(QStringLiteral("ate")));
        if (lista.isEmpty()) {
            Saida() << QStringLiteral("Nenhum tratamento.\n");
            return;
        }
        QHash<qint64, qint64> canceladoPor;
        for (const Tratamento& t : lista)
            if (t.tipo == TipoTratamento::Cancelamento) canceladoPor.insert(t.cancelado, t.id);
        Saida() << QStringLiteral("   Nº  Dia         Empregado  Tratamento                                      Motivo\n");
        for (const Tratamento& t : lista) {
            QString descricao = DescricaoDoTratamento(t);
            if (canceladoPor.contains(t.id)) descricao += QStringLiteral(" (cancelado: %1)").arg(canceladoPor.value(t.id));
            Saida() << QStringLiteral("%1  %2  %3  %4  %5 [%6, %7]\n")
                           .arg(QString::number(t.id).rightJustified(5), Data(t.data),
                                QString::number(t.codUsuario).rightJustified(9), descricao.leftJustified(46), t.motivo,
                                t.responsavel, t.gravacao);
        }
    }
};

}  // namespace

QList<const Comando*> ComandosTratamento() {
    static const Incluir incluir;
    static const Desconsiderar desconsiderar;
    static const PreAssinalar preAssinalar;
    static const LancaAusencia ausencia;
    static const Cancelar cancelar;
    static const Listar listar;
    return {&incluir, &desconsiderar, &preAssinalar, &ausencia, &cancelar, &listar};
}
