#include "PontoOpcoes.h"

#include "settings/uUtil.h"

#include <QStandardPaths>
#include <atomic>

TPontoOpcoes PontoOpcoes;

QString BaseDadosPadrao() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tolvan/VESK/Dados");
}

namespace {

std::atomic<bool> carregadas{false};

QString TextoOuPadrao(const QString& nome, const QString& padrao) {
    QString valor;
    return LeParametroTexto(nome, valor) ? valor : padrao;
}

bool LogicoOuPadrao(const QString& nome, bool padrao) {
    bool valor = false;
    return LeParametroLogico(nome, valor) ? valor : padrao;
}

}  // namespace

void CarregaOpcoes() {
    PontoOpcoes.BaseDados = TextoOuPadrao(QStringLiteral("BaseDados"), BaseDadosPadrao());
    PontoOpcoes.ServidorDB = TextoOuPadrao(QStringLiteral("ServidorDB"), QStringLiteral("127.0.0.1"));
    PontoOpcoes.Aviso = LogicoOuPadrao(QStringLiteral("Aviso"), true);
    PontoOpcoes.Resumo = LogicoOuPadrao(QStringLiteral("Resumo"), true);
    PontoOpcoes.IniciaMes = TextoOuPadrao(QStringLiteral("IniciaMes"), QStringLiteral("1"));
    PontoOpcoes.TempoAviso = TextoOuPadrao(QStringLiteral("TempoAviso"), QStringLiteral("2"));
    carregadas = true;
}

bool OpcoesCarregadas() { return carregadas; }

void SalvaOpcoesRegistro() {
    SalvaParametroTexto(QStringLiteral("BaseDados"), PontoOpcoes.BaseDados);
    SalvaParametroTexto(QStringLiteral("ServidorDB"), PontoOpcoes.ServidorDB);
    SalvaParametroInteiro(QStringLiteral("Aviso"), LogicoParaInteiro(PontoOpcoes.Aviso));
    SalvaParametroInteiro(QStringLiteral("Resumo"), LogicoParaInteiro(PontoOpcoes.Resumo));
    SalvaParametroTexto(QStringLiteral("IniciaMes"), PontoOpcoes.IniciaMes);
    SalvaParametroTexto(QStringLiteral("TempoAviso"), PontoOpcoes.TempoAviso);
}
