#pragma once

// The commands of vesk-admin, in the order the help lists them, and the dispatch of a
// command line to one of them.

#include "Comando.h"

class Conexao;

// The whole command line, less the program. Without arguments prints the help and
// answers 1; otherwise runs the command named by its first word (or, for a group such as
// "usuario", its first two words) and answers 0. Raises Erro for an unknown command and
// whatever the command raises.
int ExecutaComando(const QStringList& argumentos);

struct SecaoDeComandos {
    QString titulo;
    QList<const Comando*> comandos;
};
const QList<SecaoDeComandos>& SecoesDeComandos();

// The command of that name ("criar", "usuario adicionar") or, for a group's name, the
// group's commands. Raises Erro for any other name.
QList<const Comando*> ComandosChamados(const QString& nome);

// Each file's commands.
const Comando& ComandoAjuda();
const Comando& ComandoCriar();
QList<const Comando*> ComandosUsuario();
QList<const Comando*> ComandosTurno();
QList<const Comando*> ComandosFeriado();
const Comando& ComandoImportarUsuarios();
const Comando& ComandoDemo();
const Comando& ComandoListar();
const Comando& ComandoRelatorio();
QList<const Comando*> ComandosEmpregador();
QList<const Comando*> ComandosEmpregado();
const Comando& ComandoImportarEmpregados();
const Comando& ComandoAfd();
const Comando& ComandoAej();
const Comando& ComandoEspelho();
const Comando& ComandoVerificar();
const Comando& ComandoDiarioNovo();
const Comando& ComandoProprietario();
const Comando& ComandoComprovantes();
const Comando& ComandoFila();
const Comando& ComandoSenha();
QList<const Comando*> ComandosTratamento();

void ListaEmpregadosSemCpf(Conexao& conexao);  // shown by listar and empregado listar
