#pragma once

// The arguments of one command of vesk-admin: positional ones, and options written
// "--nome valor" (or "--nome=valor") or, for the flags, "--nome".

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Argumentos {
public:
    // comValor and flags name the options allowed, without "--". Raises Erro for an
    // unknown option or an option without its value.
    Argumentos(const QStringList& argumentos, const QStringList& comValor, const QStringList& flags = {});

    // Raises Erro "Falta <nome>." when there is no such argument.
    QString Posicional(int indice, const QString& nome) const;
    bool TemPosicional(int indice) const { return indice < posicionais_.size(); }
    // Raises Erro when more than maximo positional arguments were given.
    void LimitaPosicionais(int maximo) const;

    bool Tem(const QString& opcao) const { return !Valores(opcao).isEmpty(); }
    QString Valor(const QString& opcao) const;        // the last one given; empty when absent
    QStringList Valores(const QString& opcao) const;  // in the order given

private:
    QStringList posicionais_;
    QList<QPair<QString, QString>> opcoes_;  // name, value; in the order given
};
