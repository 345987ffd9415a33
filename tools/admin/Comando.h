#pragma once

// One command of vesk-admin: its name ("criar", or "usuario adicionar" for an action of a
// group), what it does, its positional arguments and its options, declared once. The
// parser, the usage line, the help text and the errors about the command line come from
// these declarations.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

class LinhaDeComando;

// Every member has its default, so that a declaration names only what it sets.
struct Argumento {
    QString nome{};       // "PASTA", as the usage line shows it
    QString descricao{};  // "a pasta de dados": the help's text, and "Falta a pasta de dados." when missing
    bool opcional = false;
};

struct Opcao {
    QString nome{};       // without "--"
    QString valor{};      // what the value is called ("N", "DD/MM/AAAA"); empty for an option without value
    QString descricao{};  // one line of the command's help
    bool exigida = false;      // missing, or given empty: "Falta a opção --nome VALOR."
    bool repetivel = false;    // given more than once, every value counts
    bool alternativa = false;  // the usage line joins it to the option before: "--cnpj N|--cpf N"
    QString padrao{};          // the value when the option is not given
};

class Comando {
public:
    // descricao: what the command does, as the help shows it, lines already broken.
    Comando(QString nome, QString descricao, QList<Argumento> argumentos, QList<Opcao> opcoes);
    virtual ~Comando() = default;
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;

    const QString& Nome() const { return nome_; }
    const QString& Descricao() const { return descricao_; }
    const QList<Argumento>& Argumentos() const { return argumentos_; }
    const QList<Opcao>& Opcoes() const { return opcoes_; }

    // Reads the arguments that follow the command's name and runs it; with --help (-h,
    // --ajuda) prints the command's help instead. Raises Erro for a bad command line and
    // for whatever the command could not do.
    void Roda(const QStringList& argumentos) const;

protected:
    virtual void Executa(const LinhaDeComando& parametros) const = 0;

private:
    QString nome_;
    QString descricao_;
    QList<Argumento> argumentos_;
    QList<Opcao> opcoes_;
};

// The data folder, first argument of nearly every command.
inline Argumento ArgumentoPasta() { return {QStringLiteral("PASTA"), QStringLiteral("a pasta de dados")}; }

// The names of the help option every command takes: -h, --help, --ajuda.
const QStringList& NomesDaAjuda();
bool PedidoDeAjuda(const QString& argumento);  // "-h", "--help", "--ajuda"...

QTextStream& Saida();                           // standard output, UTF-8
void MostraAvisos(const QStringList& avisos);  // "Aviso: ..." a line, on standard output
