#include "attendance/PontoOpcoes.h"

#include "attendance/ImportaRegistro.h"
#include "settings/Falhas.h"
#include "settings/uUtil.h"

#include <QStandardPaths>

QString BaseDadosPadrao() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tolvan/VESK/Dados");
}

namespace {

QString TextoLogico(bool valor) { return valor ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

const std::array<OpcaoEstacao, 6> OpcoesEstacao{{
    {"BaseDados", &TPontoOpcoes::BaseDados, BaseDadosPadrao},
    {"ServidorDB", &TPontoOpcoes::ServidorDB, [] { return QStringLiteral("127.0.0.1"); }},
    {"Aviso", &TPontoOpcoes::Aviso, [] { return TextoLogico(true); }},
    {"Resumo", &TPontoOpcoes::Resumo, [] { return TextoLogico(true); }},
    {"IniciaMes", &TPontoOpcoes::IniciaMes, [] { return QStringLiteral("1"); }},
    {"TempoAviso", &TPontoOpcoes::TempoAviso, [] { return QStringLiteral("2"); }},
}};

QString TextoDaOpcao(const TPontoOpcoes& opcoes, const OpcaoEstacao& opcao) {
    if (const auto* texto = std::get_if<QString TPontoOpcoes::*>(&opcao.campo)) return opcoes.**texto;
    return TextoLogico(opcoes.*std::get<bool TPontoOpcoes::*>(opcao.campo));
}

QStringList CarregaOpcoes(TPontoOpcoes& opcoes) {
    QStringList falhas = ImportaRegistroAntigo();
    for (const OpcaoEstacao& opcao : OpcoesEstacao) {
        const QString nome = QString::fromLatin1(opcao.nome);
        if (const auto* campo = std::get_if<QString TPontoOpcoes::*>(&opcao.campo)) {
            QString valor;
            bool lido = false;
            GuardaFalhaDe(falhas, [&] { lido = LeParametroTexto(nome, valor); });
            opcoes.**campo = lido ? valor : opcao.padrao();
        } else {
            bool valor = false;
            bool lido = false;
            GuardaFalhaDe(falhas, [&] { lido = LeParametroLogico(nome, valor); });
            opcoes.*std::get<bool TPontoOpcoes::*>(opcao.campo) = lido ? valor : opcao.padrao() == TextoLogico(true);
        }
    }
    return falhas;
}

QStringList SalvaOpcoesRegistro(const TPontoOpcoes& opcoes) {
    QStringList falhas;
    for (const OpcaoEstacao& opcao : OpcoesEstacao) {
        const QString nome = QString::fromLatin1(opcao.nome);
        GuardaFalhaDe(falhas, [&] {
            if (const auto* campo = std::get_if<QString TPontoOpcoes::*>(&opcao.campo))
                SalvaParametroTexto(nome, opcoes.**campo);
            else
                SalvaParametroInteiro(nome, LogicoParaInteiro(opcoes.*std::get<bool TPontoOpcoes::*>(opcao.campo)));
        });
    }
    return falhas;
}
