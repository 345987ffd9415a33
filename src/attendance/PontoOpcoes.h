#pragma once

// The station's options and their storage in the settings file (settings/Configuracoes),
// under the names the registry of earlier releases gave them.

#include <QString>
#include <QStringList>

#include <array>
#include <variant>

class TPontoOpcoes {
public:
    QString BaseDados;
    QString ServidorDB;
    bool Aviso = false;
    QString TempoAviso;
    bool Resumo = false;
    QString IniciaMes;
};

// Default data folder: $XDG_DATA_HOME/Tolvan/VESK/Dados.
QString BaseDadosPadrao();

// One option in the settings file. Its kind is that of its field: a text value, or a flag
// kept as an integer (0 or 1; 1 or more reads as on).
struct OpcaoEstacao {
    const char* nome;
    std::variant<QString TPontoOpcoes::*, bool TPontoOpcoes::*> campo;
    QString (*padrao)();  // in the form TextoDaOpcao gives ("true"/"false" for a flag)
};

// The six options, in the order they are loaded and saved.
extern const std::array<OpcaoEstacao, 6> OpcoesEstacao;

// The option's value as text: a flag as "true" or "false".
QString TextoDaOpcao(const TPontoOpcoes& opcoes, const OpcaoEstacao& opcao);

// The text value beside the options that names the station in the punch journal
// (attendance/DiarioPonto).
inline const QString NomeValorEstacao = QStringLiteral("Estacao");

// The six values, each with its default when absent or unreadable; first the import of
// the registry file of earlier releases (attendance/ImportaRegistro). Answers the
// failures, in order, for the window to show.
QStringList CarregaOpcoes(TPontoOpcoes& opcoes);
// The six values, each write on its own; answers the failures, in order.
QStringList SalvaOpcoesRegistro(const TPontoOpcoes& opcoes);
