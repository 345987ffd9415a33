#include "data/RepositorioPontos.h"

#include "store/Conexao.h"
#include "store/Linha.h"

namespace {

// The columns every read takes, in this order.
enum Coluna { CodUsuario, Data, DiaSemana, Turno, PrimeiraMarcacao, TotalDia = PrimeiraMarcacao + QuantidadeMarcacoes,
              Credito, Debito, Atrasado, Adiantado };
const QString Selecao = QStringLiteral(
    "SELECT COD_USUARIO, DATA, DIA_SEMANA, TURNO, ENTRADA1, SAIDA1, ENTRADA2, SAIDA2, EXTRA1, EXTRA2, TOTAL_DIA, "
    "CREDITO, DEBITO, ATRASADO, ADIANTADO FROM PONTOS");

std::optional<int> InteiroOuNulo(const Linha& linha, int coluna) {
    return linha.Nulo(coluna) ? std::nullopt : std::optional<int>(static_cast<int>(linha.Inteiro(coluna)));
}

std::optional<bool> LogicoOuNulo(const Linha& linha, int coluna) {
    return linha.Nulo(coluna) ? std::nullopt : std::optional<bool>(linha.Logico(coluna));
}

DiaPonto LeLinha(const Linha& linha) {
    DiaPonto dia;
    dia.CodUsuario = static_cast<int>(linha.Inteiro(CodUsuario));
    dia.Data = linha.Data(Data);
    dia.DiaSemana = InteiroOuNulo(linha, DiaSemana);
    dia.Turno = InteiroOuNulo(linha, Turno);
    for (int m = 0; m < QuantidadeMarcacoes; ++m) dia.Marcacoes[static_cast<size_t>(m)] = linha.Hora(PrimeiraMarcacao + m);
    dia.TotalDia = linha.Hora(TotalDia);
    dia.Credito = linha.Hora(Credito);
    dia.Debito = linha.Hora(Debito);
    dia.Atrasado = LogicoOuNulo(linha, Atrasado);
    dia.Adiantado = LogicoOuNulo(linha, Adiantado);
    return dia;
}

Parametro Hora(const std::optional<qint64>& valor) { return ParamOuNulo(valor, ParamHora, TipoCampo::Hora); }
Parametro Inteiro(const std::optional<int>& valor) {
    return valor ? ParamInteiro(*valor) : ParamNulo(TipoCampo::Inteiro);
}
Parametro Logico(const std::optional<bool>& valor) { return ParamOuNulo(valor, ParamLogico, TipoCampo::Logico); }

// One statement per slot: the slot's column is part of the text, never a value.
template <typename Monta>
const QString& ComandoDaMarcacao(MarcacaoDoDia marcacao, Monta monta) {
    static const auto comandos = [&] {
        std::array<QString, QuantidadeMarcacoes> textos;
        for (int m = 0; m < QuantidadeMarcacoes; ++m) textos[m] = monta(ColunaDaMarcacao(static_cast<MarcacaoDoDia>(m)));
        return textos;
    }();
    return comandos[static_cast<int>(marcacao)];
}

// The condition of a query and its values, in the order of the placeholders.
QString Condicao(const ConsultaPontos& consulta, Parametros& valores) {
    QStringList partes;
    auto acrescenta = [&](const QString& condicao, Parametro valor) {
        valores.push_back(std::move(valor));
        partes << condicao.arg(valores.size());
    };
    if (consulta.codUsuario) acrescenta(QStringLiteral("COD_USUARIO = $%1"), ParamInteiro(*consulta.codUsuario));
    if (consulta.soAtrasados) partes << QStringLiteral("ATRASADO = TRUE");
    if (consulta.soAdiantados) partes << QStringLiteral("ADIANTADO = TRUE");
    if (consulta.de) acrescenta(QStringLiteral("DATA >= $%1"), ParamData(*consulta.de));
    if (consulta.ate) acrescenta(QStringLiteral("DATA <= $%1"), ParamData(*consulta.ate));
    return partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
}

}  // namespace

std::optional<DiaPonto> RepositorioPontos::LeDia(int codUsuario, const QDate& data) const {
    static const QString comando = Selecao + QStringLiteral(" WHERE DATA = $1 AND COD_USUARIO = $2");
    const auto resultado = conexao_.Consulta(comando, {ParamData(data), ParamInteiro(codUsuario)});
    if (resultado->linhas == 0) return std::nullopt;
    return LeLinha(Linha(*resultado, 0));
}

void RepositorioPontos::InsereDia(const DiaPonto& dia, MarcacaoDoDia marcacao) const {
    const QString& comando = ComandoDaMarcacao(marcacao, [](const QString& coluna) {
        return QStringLiteral("INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,DIA_SEMANA,%1,TOTAL_DIA,CREDITO,DEBITO,ATRASADO,"
                              "ADIANTADO) VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10)")
            .arg(coluna);
    });
    conexao_.Executa(comando, {ParamInteiro(dia.CodUsuario), Inteiro(dia.Turno), ParamData(dia.Data),
                               Inteiro(dia.DiaSemana), Hora(dia.Marcacao(marcacao)), Hora(dia.TotalDia),
                               Hora(dia.Credito), Hora(dia.Debito), Logico(dia.Atrasado), Logico(dia.Adiantado)});
}

void RepositorioPontos::AtualizaMarcacao(const DiaPonto& dia, MarcacaoDoDia marcacao) const {
    const QString& comando = ComandoDaMarcacao(marcacao, [](const QString& coluna) {
        return QStringLiteral("UPDATE PONTOS SET %1 = $1,TOTAL_DIA = $2,CREDITO = $3,DEBITO = $4,ATRASADO = $5,"
                              "ADIANTADO = $6 WHERE DATA = $7 AND COD_USUARIO = $8")
            .arg(coluna);
    });
    conexao_.Executa(comando, {Hora(dia.Marcacao(marcacao)), Hora(dia.TotalDia), Hora(dia.Credito), Hora(dia.Debito),
                               Logico(dia.Atrasado), Logico(dia.Adiantado), ParamData(dia.Data),
                               ParamInteiro(dia.CodUsuario)});
}

void RepositorioPontos::Percorre(const ConsultaPontos& consulta, const std::function<void(const DiaPonto&)>& trata) const {
    Parametros valores;
    const QString condicao = Condicao(consulta, valores);
    const auto resultado = conexao_.Consulta(Selecao + condicao + QStringLiteral(" ORDER BY DATA"), valores);
    for (int l = 0; l < resultado->linhas; ++l) trata(LeLinha(Linha(*resultado, l)));
}

std::vector<DiaPonto> RepositorioPontos::Le(const ConsultaPontos& consulta) const {
    std::vector<DiaPonto> dias;
    Percorre(consulta, [&dias](const DiaPonto& dia) { dias.push_back(dia); });
    return dias;
}
