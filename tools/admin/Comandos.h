#pragma once

// The commands of vesk-admin. Each takes the arguments after its own name, prints in
// Portuguese to standard output and raises Erro on failure.

#include <QString>
#include <QStringList>
#include <QTextStream>

int ExecutaComando(const QStringList& argumentos);  // the whole command line, less the program

void ComandoCriar(const QStringList& argumentos);
void ComandoUsuario(const QStringList& argumentos);
void ComandoTurno(const QStringList& argumentos);
void ComandoFeriado(const QStringList& argumentos);
void ComandoImportarUsuarios(const QStringList& argumentos);
void ComandoDemo(const QStringList& argumentos);
void ComandoListar(const QStringList& argumentos);
void ComandoRelatorio(const QStringList& argumentos);
void ComandoEmpregador(const QStringList& argumentos);
void ComandoEmpregado(const QStringList& argumentos);
void ComandoImportarEmpregados(const QStringList& argumentos);
void ComandoAfd(const QStringList& argumentos);
void ComandoVerificar(const QStringList& argumentos);
void ComandoComprovantes(const QStringList& argumentos);
void ListaEmpregadosSemCpf();  // part of listar

QTextStream& Saida();  // standard output, UTF-8
void MostraAvisos(const QStringList& avisos);  // "Aviso: ..." a line, on standard output

// The action word of a command group ("adicionar", "listar", "remover"); raises Erro
// naming the group for any other.
QString AcaoDe(const QStringList& argumentos, const QString& grupo);
