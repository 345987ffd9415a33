#include "data/RepositorioPontos.h"

#include "store/Conexao.h"
#include "store/Insercao.h"
#include "store/Linha.h"

namespace {

// The columns every read takes, in this order.
enum Coluna { CodUsuario, Data, DiaSemana, Turno, PrimeiraMarcacao, TotalDia = PrimeiraMarcacao + QuantidadeMarcacoes,
              Credito, Debito, Atrasado, Adiantado };

// Without TURNO in the table, its place holds the constant 0.
QString SelecaoDoLayout(bool comTurno) {
    return QStringLiteral("SELECT COD_USUARIO, DATA, DIA_SEMANA, %1, ENTRADA1, SAIDA1, ENTRADA2, SAIDA2, EXTRA1, EXTRA2, "
                          "TOTAL_DIA, CREDITO, DEBITO, ATRASADO, ADIANTADO FROM PONTOS")
        .arg(comTurno ? QLatin1String("TURNO") : QLatin1String("0"));
}

const QString& Selecao(const LayoutVesk& layout) {
    static const QString comTurno = SelecaoDoLayout(true);
    static const QString semTurno = SelecaoDoLayout(false);
    return layout.pontosComTurno ? comTurno : semTurno;
}

// The period's totals read five columns of the fifteen: the others would only be converted
// and dropped.
enum ColunaSaldo { SaldoTurno, SaldoData, SaldoTotal, SaldoCredito, SaldoDebito };
const QString& SelecaoDosSaldos(const LayoutVesk& layout) {
    static const auto monta = [](bool comTurno) {
        return QStringLiteral("SELECT %1, DATA, TOTAL_DIA, CREDITO, DEBITO FROM PONTOS")
            .arg(comTurno ? QLatin1String("TURNO") : QLatin1String("0"));
    };
    static const QString comTurno = monta(true);
    static const QString semTurno = monta(false);
    return layout.pontosComTurno ? comTurno : semTurno;
}

// One employee's row of one day: built once, as it runs at every punch.
const QString& SelecaoDoDia(const LayoutVesk& layout) {
    static const auto doDia = [](bool comTurno) {
        return SelecaoDoLayout(comTurno) + QStringLiteral(" WHERE DATA = $1 AND COD_USUARIO = $2");
    };
    static const QString comTurno = doDia(true);
    static const QString semTurno = doDia(false);
    return layout.pontosComTurno ? comTurno : semTurno;
}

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
    const auto resultado = conexao_.Consulta(SelecaoDoDia(layout_), {ParamData(data), ParamInteiro(codUsuario)});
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

std::shared_ptr<const ResultadoConsulta> RepositorioPontos::Seleciona(const QString& selecao,
                                                                      const ConsultaPontos& consulta) const {
    Parametros valores;
    const QString condicao = Condicao(consulta, valores);
    return conexao_.Consulta(selecao + condicao + QStringLiteral(" ORDER BY DATA"), valores);
}

void RepositorioPontos::Percorre(const ConsultaPontos& consulta, const std::function<void(const DiaPonto&)>& trata) const {
    const auto resultado = Seleciona(Selecao(layout_), consulta);
    for (int l = 0; l < resultado->linhas; ++l) trata(LeLinha(Linha(*resultado, l)));
}

void RepositorioPontos::PercorreSaldos(const ConsultaPontos& consulta,
                                       const std::function<void(const SaldoDoDia&)>& trata) const {
    const auto resultado = Seleciona(SelecaoDosSaldos(layout_), consulta);
    for (int l = 0; l < resultado->linhas; ++l) {
        const Linha linha(*resultado, l);
        trata({InteiroOuNulo(linha, SaldoTurno), linha.Data(SaldoData), linha.Hora(SaldoTotal), linha.Hora(SaldoCredito),
               linha.Hora(SaldoDebito)});
    }
}

std::vector<DiaPonto> RepositorioPontos::Le(const ConsultaPontos& consulta) const {
    std::vector<DiaPonto> dias;
    Percorre(consulta, [&dias](const DiaPonto& dia) { dias.push_back(dia); });
    return dias;
}

void RepositorioPontos::Insere(const DiaPonto& dia) const {
    QStringList colunas{QStringLiteral("COD_USUARIO")};
    Parametros valores{ParamInteiro(dia.CodUsuario)};
    if (layout_.pontosComTurno) {
        colunas << QStringLiteral("TURNO");
        valores.push_back(Inteiro(dia.Turno));
    }
    colunas << QStringLiteral("DATA") << QStringLiteral("DIA_SEMANA");
    valores.push_back(ParamData(dia.Data));
    valores.push_back(Inteiro(dia.DiaSemana));
    for (int m = 0; m < QuantidadeMarcacoes; ++m) {
        const auto marcacao = static_cast<MarcacaoDoDia>(m);
        colunas << ColunaDaMarcacao(marcacao);
        valores.push_back(Hora(dia.Marcacao(marcacao)));
    }
    colunas << QStringLiteral("TOTAL_DIA") << QStringLiteral("CREDITO") << QStringLiteral("DEBITO")
            << QStringLiteral("ATRASADO") << QStringLiteral("ADIANTADO");
    valores.push_back(Hora(dia.TotalDia));
    valores.push_back(Hora(dia.Credito));
    valores.push_back(Hora(dia.Debito));
    valores.push_back(Logico(dia.Atrasado));
    valores.push_back(Logico(dia.Adiantado));
    conexao_.Executa(ComandoInsert(QStringLiteral("PONTOS"), colunas), valores);
}

int RepositorioPontos::ContaDoUsuario(int codUsuario) const {
    const auto resultado = conexao_.Consulta(QStringLiteral("SELECT COUNT(*) FROM PONTOS WHERE COD_USUARIO = $1"),
                                             {ParamInteiro(codUsuario)});
    return static_cast<int>(Linha(*resultado, 0).Inteiro(0));
}

void RepositorioPontos::RemoveDoUsuario(int codUsuario) const {
    conexao_.Executa(QStringLiteral("DELETE FROM PONTOS WHERE COD_USUARIO = $1"), {ParamInteiro(codUsuario)});
}

ExtensaoPontos RepositorioPontos::Extensao() const {
    ExtensaoPontos extensao;
    extensao.dias = static_cast<int>(Linha(*conexao_.Consulta(QStringLiteral("SELECT COUNT(*) FROM PONTOS")), 0).Inteiro(0));
    if (extensao.dias == 0) return extensao;
    // By the column itself, not MIN/MAX, so that the value comes with the column's kind.
    const auto data = [this](const QString& comando) { return Linha(*conexao_.Consulta(comando), 0).Data(0); };
    extensao.primeiro = data(QStringLiteral("SELECT DATA FROM PONTOS ORDER BY DATA LIMIT 1"));
    extensao.ultimo = data(QStringLiteral("SELECT DATA FROM PONTOS ORDER BY DATA DESC LIMIT 1"));
    return extensao;
}
