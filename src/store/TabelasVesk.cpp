#include "store/TabelasVesk.h"

namespace {

const QString Boolean = QStringLiteral("BOOLEAN");
const QString Time = QStringLiteral("TIME");
const QString Smallint = QStringLiteral("SMALLINT");
const QString Integer = QStringLiteral("INTEGER");

QString Varchar(int tamanho) { return QStringLiteral("VARCHAR(%1)").arg(tamanho); }

// "CREATE TABLE NOME(A T,B T[,PRIMARY KEY(K)])", commas without spaces.
QString CreateTable(const QString& tabela, const QList<ColunaVesk>& colunas, const QString& chave = {}) {
    QStringList definicoes;
    for (const auto& coluna : colunas) definicoes << coluna.nome + QLatin1Char(' ') + coluna.tipo;
    if (!chave.isEmpty()) definicoes << QStringLiteral("PRIMARY KEY(%1)").arg(chave);
    return QStringLiteral("CREATE TABLE %1(%2)").arg(tabela, definicoes.join(QLatin1Char(',')));
}

}  // namespace

QString DiaColuna(int w) {
    static const QString dias[7] = {QStringLiteral("DOMINGO"), QStringLiteral("SEGUNDA"), QStringLiteral("TERCA"),
                                    QStringLiteral("QUARTA"),  QStringLiteral("QUINTA"),  QStringLiteral("SEXTA"),
                                    QStringLiteral("SABADO")};
    return dias[w];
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

QList<ColunaVesk> ColunasPontoconf(const LayoutVesk& layout) {
    QList<ColunaVesk> colunas;
    if (layout.pontoconfComTurno) colunas.append({QStringLiteral("TURNO"), QStringLiteral("AUTOINC")});
    for (const int w : DiasNaOrdemDasColunas) {
        const QString dia = DiaColuna(w);
        if (layout.pontoconfComDiasUteis) colunas.append({dia, Boolean});
        for (int k = 1; k <= 4; ++k) colunas.append({QStringLiteral("HORA%1_%2").arg(k).arg(dia), Time});
        colunas.append({QStringLiteral("TOTAL_") + dia, Time});
    }
    colunas.append({{QStringLiteral("TOLERA_ACIMA"), Time}, {QStringLiteral("TOLERA_ABAIXO"), Time}});
    if (layout.pontoconfComDiasUteis) colunas.append({QStringLiteral("FERIADOS"), Boolean});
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

QStringList ComandosCriacao(const LayoutVesk& layout) {
    return {CreateTable(QStringLiteral("PONTOS"), ColunasPontos(layout)),
            CreateTable(QStringLiteral("PONTOCONF"), ColunasPontoconf(layout),
                        layout.pontoconfComTurno ? QStringLiteral("TURNO") : QString()),
            CreateTable(QStringLiteral("USUARIOS"), ColunasUsuarios(layout)),
            CreateTable(QStringLiteral("FERIADOS"), ColunasFeriados()),
            QStringLiteral("CREATE INDEX PONTOS_USUARIO_DATA ON PONTOS (COD_USUARIO, DATA)"),
            QStringLiteral("CREATE INDEX PONTOS_DATA_USUARIO ON PONTOS (DATA, COD_USUARIO)")};
}

const QStringList& TabelasVesk() {
    static const QStringList tabelas{QStringLiteral("PONTOS"), QStringLiteral("PONTOCONF"),
                                     QStringLiteral("USUARIOS"), QStringLiteral("FERIADOS")};
    return tabelas;
}
