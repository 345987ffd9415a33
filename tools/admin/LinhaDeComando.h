#pragma once

// The command line of one command, read by QCommandLineParser against the command's
// declarations: options written "--nome valor" or "--nome=valor", "--" before positional
// arguments that start with a dash.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class Comando;

class LinhaDeComando {
public:
    // Raises Erro, in Portuguese, for an unknown option, an option without its value or
    // with a value it does not take, a missing required option or positional argument,
    // and a positional argument too many. Not when help was asked for.
    LinhaDeComando(const Comando& comando, const QStringList& argumentos);

    bool PediuAjuda() const;

    QString Posicional(int indice) const { return posicionais_.value(indice); }  // empty when absent
    bool TemPosicional(int indice) const { return indice < posicionais_.size(); }
    // For what the declarations cannot say, such as an argument required unless an
    // option is given: raise Erro "Falta <descricao>." and "Argumento a mais: ...".
    QString PosicionalExigido(int indice, const QString& descricao) const;
    void LimitaPosicionais(int maximo) const;

    bool Tem(const QString& opcao) const { return leitor_.isSet(opcao); }
    QString Valor(const QString& opcao) const { return leitor_.value(opcao); }          // the last one given, or the default
    QStringList Valores(const QString& opcao) const { return leitor_.values(opcao); }  // in the order given

private:
    void Confere(const Comando& comando, const QStringList& argumentos) const;

    QCommandLineParser leitor_;
    QStringList posicionais_;
    bool leu_ = false;
};

// The program's arguments, less the program, from the bytes the system gave. Raises Erro
// naming an argument that is not UTF-8: as a QString it would hold U+FFFD in the place of
// its bytes, and a name would be stored so.
QStringList ArgumentosDoPrograma(int argc, const char* const* argv);
