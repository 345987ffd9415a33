#include "data/TabelasVesk.h"

namespace {

const QString Boolean = QStringLiteral("BOOLEAN");
const QString Time = QStringLiteral("TIME");
const QString Smallint = QStringLiteral("SMALLINT");
const QString Integer = QStringLiteral("INTEGER");

QString Varchar(int tamanho) { return QStringLiteral("VARCHAR(%1)").arg(tamanho); }

}  // namespace

QString DiaColuna(int w) {
    static const QString dias[7] = {QStringLiteral("DOMINGO"), QStringLiteral("SEGUNDA"), QStringLiteral("TERCA"),
                                    QStringLiteral("QUARTA"),  QStringLiteral("QUINTA"),  QStringLiteral("SEXTA"),
                                    QStringLiteral("SABADO")};
    return dias[w];
}

QString ColunaPontoconf::nome() const {
    switch (papel) {
    case Papel::Turno: return QStringLiteral("TURNO");
    case Papel::DiaUtil: return DiaColuna(dia);
    case Papel::Hora: return QStringLiteral("HORA%1_%2").arg(hora + 1).arg(DiaColuna(dia));
    case Papel::Total: return QStringLiteral("TOTAL_") + DiaColuna(dia);
    case Papel::ToleraAcima: return QStringLiteral("TOLERA_ACIMA");
    case Papel::ToleraAbaixo: return QStringLiteral("TOLERA_ABAIXO");
    case Papel::Feriados: return QStringLiteral("FERIADOS");
    }
    return {};
}

QString ColunaPontoconf::tipo() const {
    if (papel == Papel::Turno) return Integer;
    return logica() ? Boolean : Time;
}

QList<ColunaVesk> ColunasPontos(const LayoutVesk& layout) {
    QList<ColunaVesk> colunas{{QStringLiteral("COD_USUARIO"), Integer}};
    if (layout.pontosComTurno) colunas.append({QStringLiteral("TURNO"), Smallint});
    colunas.append({{QStringLiteral("DATA"), QStringLiteral("DATE")}, {QStringLiteral("DIA_SEMANA"), Smallint}});
    for (const char* nome : {"ENTRADA1", "SAIDA1", "ENTRADA2", "SAIDA2", "EXTRA1", "EXTRA2", "TOTAL_DIA", "CREDITO", "DEBITO"})
        colunas.append({QString::fromLatin1(nome), Time});
    colunas.append({{QStringLiteral("ATRASADO"), Boolean}, {QStringLiteral("ADIANTADO"), Boolean}});
    return colunas;
}

QList<ColunaPontoconf> DescricaoPontoconf(const LayoutVesk& layout) {
    using Papel = ColunaPontoconf::Papel;
    QList<ColunaPontoconf> colunas;
    if (layout.pontoconfComTurno) colunas.append({Papel::Turno});
    for (const int w : DiasNaOrdemDasColunas) {
        if (layout.pontoconfComDiasUteis) colunas.append({Papel::DiaUtil, w});
        for (int k = 0; k < 4; ++k) colunas.append({Papel::Hora, w, k});
        colunas.append({Papel::Total, w});
    }
    colunas.append({Papel::ToleraAcima});
    colunas.append({Papel::ToleraAbaixo});
    if (layout.pontoconfComDiasUteis) colunas.append({Papel::Feriados});
    return colunas;
}

QList<ColunaVesk> ColunasPontoconf(const LayoutVesk& layout) {
    QList<ColunaVesk> colunas;
    for (const ColunaPontoconf& coluna : DescricaoPontoconf(layout)) colunas.append({coluna.nome(), coluna.tipo()});
    return colunas;
}

QList<ColunaVesk> ColunasUsuarios(const LayoutVesk& layout) {
    QList<ColunaVesk> colunas{{QStringLiteral("CODIGO"), Integer},
                              {QStringLiteral("LOGIN"), Varchar(TamanhoLogin)},
                              {QStringLiteral("SENHACRY"), Varchar(TamanhoSenhaCry)},
                              {QStringLiteral("NOME"), Varchar(TamanhoNome)},
                              {QStringLiteral("CATEGORIA"), Smallint},
                              {QStringLiteral("TIPO"), Smallint},
                              {QStringLiteral("RAMAL"), Integer},
                              {QStringLiteral("CONTATO"), Boolean},
                              {QStringLiteral("USUARIO"), Integer}};
    if (layout.usuariosComTurno) colunas.append({QStringLiteral("TURNO"), Smallint});
    return colunas;
}

QList<ColunaVesk> ColunasFeriados() {
    return {{QStringLiteral("DATA"), QStringLiteral("DATE")},
            {QStringLiteral("DESCRICAO"), Varchar(TamanhoDescricaoFeriado)}};
}

const QStringList& TabelasVesk() {
    static const QStringList tabelas{QStringLiteral("PONTOS"), QStringLiteral("PONTOCONF"),
                                     QStringLiteral("USUARIOS"), QStringLiteral("FERIADOS")};
    return tabelas;
}
