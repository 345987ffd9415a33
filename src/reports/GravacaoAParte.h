#pragma once

// The files of one export written aside, in a hidden folder inside the folder they go to,
// and moved in together at the end: an export stopped, or failed before the end, leaves
// the folder as it was (the files of an earlier export there untouched) and nothing
// half-written in it.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// Called before each employee's file with how many are done and the employee's name, and
// once more at the end with an empty name; answers false to stop.
using AvancoPorEmpregado = std::function<bool(int feitos, const QString& nome)>;

class GravacaoAParte {
public:
    // Creates pasta (0700) when missing. Raises Erro when it cannot be made or written.
    explicit GravacaoAParte(const QString& pasta);

    // Where to write the file nome, aside.
    QString Caminho(const QString& nome);
    // Moves every file named by Caminho into the folder, over those of the same name;
    // answers their paths there. Raises Erro when one cannot be moved.
    QStringList Conclui();

private:
    QString pasta_;
    QTemporaryDir aparte_;
    QStringList nomes_;
};
