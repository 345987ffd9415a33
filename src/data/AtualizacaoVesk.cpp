#include "data/AtualizacaoVesk.h"

#include "data/EsquemaVesk.h"
#include "store/Conexao.h"
#include "store/Insercao.h"
#include "store/Linha.h"

#include <array>
#include <optional>

namespace {

const QString Pontos = QStringLiteral("PONTOS");
const QString Pontoconf = QStringLiteral("PONTOCONF");
const QString Usuarios = QStringLiteral("USUARIOS");

// The statements of the upgrade, each seen by the observer after it ran or failed.
class Comandos {
    Conexao& conexao_;
    const ObservadorComandos& observador_;

    template <typename Corpo>
    auto Observado(const QString& sql, Corpo corpo) {
        try {
            auto resultado = corpo();
            Observa(sql);
            return resultado;
        } catch (...) {
            Observa(sql);
            throw;
        }
    }
    void Observa(const QString& sql) const {
        if (observador_) observador_(sql);
    }

public:
    Comandos(Conexao& conexao, const ObservadorComandos& observador) : conexao_(conexao), observador_(observador) {}

    Conexao& conexao() { return conexao_; }
    int Executa(const QString& sql, const Parametros& parametros = {}) {
        return Observado(sql, [&] { return conexao_.Executa(sql, parametros); });
    }
    std::shared_ptr<const ResultadoConsulta> Consulta(const QString& sql) {
        return Observado(sql, [&] { return conexao_.Consulta(sql); });
    }
    bool Sonda(const QString& tabela, const QString& coluna) {
        return Observado(QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(coluna, tabela),
                         [&] { return TemColuna(conexao_, tabela, coluna); });
    }
};

// Runs the change when the probe fails: the probe runs first as a plain read, so that an
// up-to-date table costs no write lock (another program may be writing); the write
// transaction is taken only for a change, and the probe runs again inside it, where a
// station that waited for another finds it done. Answers whether the change ran.
bool ExecutaPasso(Comandos& comandos, const QString& tabela, const QString& coluna, const std::function<void()>& mudanca) {
    if (comandos.Sonda(tabela, coluna)) return false;
    bool mudou = false;
    comandos.conexao().Transacao(TipoTransacao::Esquema, 0, [&] {
        mudou = false;
        if (comandos.Sonda(tabela, coluna)) return;
        mudanca();
        mudou = true;
    });
    return mudou;
}

void ExecutaComAvisoDeConclusao(const AvisoDeConclusao& aoConcluir, const std::function<void(bool& concluida)>& rotina) {
    bool concluida = false;
    try {
        rotina(concluida);
    } catch (...) {
        if (concluida && aoConcluir) aoConcluir();
        throw;
    }
    if (concluida && aoConcluir) aoConcluir();
}

// The scheduled totals of an old shift (ms), index 0 = Sunday .. 6 = Saturday; empty for NULL.
using TotaisDoTurno = std::array<std::optional<qint64>, 7>;

std::array<bool, 7> DiasUteisDosTotais(const TotaisDoTurno& totais) {
    std::array<bool, 7> dias{};
    for (int dia = 0; dia < 7; ++dia) dias[dia] = DiaUtilPeloTotal(totais[dia]);
    return dias;
}

QString NomeTotal(int dia) { return ColunaPontoconf{ColunaPontoconf::Papel::Total, dia}.nome(); }

// Every old shift's totals, in the table's order.
QList<TotaisDoTurno> TotaisDosTurnos(Comandos& comandos) {
    QStringList colunas;
    for (int dia = 0; dia < 7; ++dia) colunas << NomeTotal(dia);
    const auto resultado = comandos.Consulta(QStringLiteral("SELECT %1 FROM PONTOCONF").arg(colunas.join(QStringLiteral(", "))));
    QList<TotaisDoTurno> turnos;
    for (int linha = 0; linha < resultado->linhas; ++linha) {
        TotaisDoTurno totais;
        for (int dia = 0; dia < 7; ++dia) totais[dia] = Linha(*resultado, linha).Hora(dia);
        turnos << totais;
    }
    return turnos;
}

// "UPDATE PONTOCONF SET DOMINGO = $1, ..., SABADO = $7", Sunday first.
QString AtribuiDiasUteis(const std::array<bool, 7>& dias, Parametros& parametros) {
    QStringList atribuicoes;
    for (int dia = 0; dia < 7; ++dia) {
        parametros.push_back(ParamLogico(dias[dia]));
        atribuicoes << QStringLiteral("%1 = $%2").arg(DiaColuna(dia)).arg(parametros.size());
    }
    return QStringLiteral("UPDATE PONTOCONF SET ") + atribuicoes.join(QStringLiteral(", "));
}

// The flags for the rows whose totals are `totais` (found by them: the old table has no key).
void MarcaDiasUteisDosTotais(Comandos& comandos, const TotaisDoTurno& totais) {
    Parametros parametros;
    const QString atribuicao = AtribuiDiasUteis(DiasUteisDosTotais(totais), parametros);
    QStringList condicoes;
    for (int dia = 0; dia < 7; ++dia) {
        if (!totais[dia]) {
            condicoes << NomeTotal(dia) + QStringLiteral(" IS NULL");
            continue;
        }
        parametros.push_back(ParamHora(*totais[dia]));
        condicoes << QStringLiteral("%1 = $%2").arg(NomeTotal(dia)).arg(parametros.size());
    }
    comandos.Executa(atribuicao + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")), parametros);
}

// Every row gets the first shift's flags (none for an empty table) and FERIADOS; then each
// shift that works on other weekdays gets its own flags, from its own totals.
void AdicionaDiasUteis(Comandos& comandos) {
    for (const ColunaPontoconf& coluna : DescricaoPontoconf(LayoutVesk::Atual()))
        if (coluna.logica()) comandos.Executa(QStringLiteral("ALTER TABLE PONTOCONF ADD %1 BOOLEAN").arg(coluna.nome()));
    const QList<TotaisDoTurno> turnos = TotaisDosTurnos(comandos);
    const std::array<bool, 7> primeiro = turnos.isEmpty() ? std::array<bool, 7>{} : DiasUteisDosTotais(turnos.first());
    Parametros parametros;
    const QString atribuicao = AtribuiDiasUteis(primeiro, parametros);
    parametros.push_back(ParamLogico(true));
    comandos.Executa(atribuicao + QStringLiteral(", FERIADOS = $%1").arg(parametros.size()), parametros);
    QList<TotaisDoTurno> marcados;
    for (const TotaisDoTurno& totais : turnos) {
        if (DiasUteisDosTotais(totais) == primeiro || marcados.contains(totais)) continue;
        marcados << totais;  // shifts of equal totals: one statement
        MarcaDiasUteisDosTotais(comandos, totais);
    }
}

void AdicionaTurnoPontos(Comandos& comandos) {
    comandos.Executa(QStringLiteral("ALTER TABLE PONTOS ADD TURNO SMALLINT"));
    comandos.Executa(QStringLiteral("UPDATE PONTOS SET TURNO = $1"), {ParamInteiro(1)});
}

// The value of an old row's column, bound as its kind.
Parametro ValorCopiado(const Linha& linha, int indice, const ColunaPontoconf& coluna) {
    if (coluna.logica()) return linha.Nulo(indice) ? ParamNulo(TipoCampo::Logico) : ParamLogico(linha.Logico(indice));
    return ParamOuNulo(linha.Hora(indice), ParamHora, TipoCampo::Hora);
}

// The old rows are read whole before the drop, and inserted again in the old order (the
// first becomes shift 1, the next ones 2, 3 ...); drop, create and inserts are one
// transaction, so no schedule can be lost between them.
void RecriaPontoConf(Comandos& comandos) {
    const QList<ColunaPontoconf> colunas = DescricaoPontoconf(LayoutVesk::Atual()).mid(1);  // all after TURNO
    const auto antigos = comandos.Consulta(QStringLiteral("SELECT * FROM PONTOCONF"));
    QStringList nomes;
    std::vector<int> indices;
    for (const ColunaPontoconf& coluna : colunas) {
        nomes << coluna.nome();
        indices.push_back(antigos->IndiceDe(coluna.nome()));
    }
    std::vector<Parametros> linhas;
    for (int l = 0; l < antigos->linhas; ++l) {
        const Linha linha(*antigos, l);
        Parametros valores;
        for (qsizetype c = 0; c < colunas.size(); ++c) valores.push_back(ValorCopiado(linha, indices[c], colunas[c]));
        linhas.push_back(std::move(valores));
    }
    comandos.Executa(QStringLiteral("DROP TABLE PONTOCONF"));
    comandos.Executa(CriacaoPontoconf(comandos.conexao().Motor(), LayoutVesk::Atual()));
    const QString insercao = ComandoInsert(Pontoconf, nomes);
    for (const Parametros& valores : linhas) comandos.Executa(insercao, valores);
}

void AdicionaTurnoUsuarios(Comandos& comandos) {
    comandos.Executa(QStringLiteral("ALTER TABLE USUARIOS ADD TURNO SMALLINT"));
    comandos.Executa(QStringLiteral("UPDATE USUARIOS SET TURNO = $1 WHERE TIPO IN ($2, $3, $4)"),
                     {ParamInteiro(1), ParamInteiro(1), ParamInteiro(2), ParamInteiro(4)});
}

}  // namespace

// The new punch column alone does not call for the completion box.
void AtualizaBaseDados(Conexao& conexao, const AvisoDeConclusao& aoConcluir, const ObservadorComandos& observador) {
    Comandos comandos(conexao, observador);
    ExecutaComAvisoDeConclusao(aoConcluir, [&](bool& concluida) {
        if (ExecutaPasso(comandos, Pontoconf, QStringLiteral("SEGUNDA"), [&] { AdicionaDiasUteis(comandos); })) concluida = true;
        ExecutaPasso(comandos, Pontos, QStringLiteral("TURNO"), [&] { AdicionaTurnoPontos(comandos); });
        if (ExecutaPasso(comandos, Pontoconf, QStringLiteral("TURNO"), [&] { RecriaPontoConf(comandos); })) concluida = true;
    });
}

void AtualizaUsuarios(Conexao& conexao, const AvisoDeConclusao& aoConcluir, const ObservadorComandos& observador) {
    Comandos comandos(conexao, observador);
    ExecutaComAvisoDeConclusao(aoConcluir, [&](bool& concluida) {
        concluida = ExecutaPasso(comandos, Usuarios, QStringLiteral("TURNO"), [&] { AdicionaTurnoUsuarios(comandos); });
    });
}
