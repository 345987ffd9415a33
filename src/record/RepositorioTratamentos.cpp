#include "record/RepositorioTratamentos.h"

#include "record/TextoDoRegistro.h"
#include "store/Conexao.h"
#include "store/Insercao.h"
#include "store/Linha.h"

namespace {

const QString FormaDoMinuto = QStringLiteral("yyyy-MM-ddTHH:mm");  // local time, as the journal's DATA_HORA begins

QString Minuto(const QDateTime& momento) { return momento.toString(FormaDoMinuto); }
QString Dia(const QDate& data) { return data.toString(Qt::ISODate); }

Parametro TextoOuNulo(const QString& texto) { return texto.isEmpty() ? ParamNulo(TipoCampo::Texto) : ParamTexto(texto); }
Parametro InteiroOuNulo(bool presente, qint64 valor) { return presente ? ParamInteiro(valor) : ParamNulo(TipoCampo::Inteiro); }

const QStringList& Colunas() {
    static const QStringList colunas{QStringLiteral("ID"),       QStringLiteral("TIPO"),        QStringLiteral("COD_USUARIO"),
                                     QStringLiteral("DIA"),      QStringLiteral("MOMENTO"),     QStringLiteral("FIM"),
                                     QStringLiteral("SENTIDO"),  QStringLiteral("NSR"),         QStringLiteral("AUSENCIA"),
                                     QStringLiteral("MINUTOS"),  QStringLiteral("CANCELADO"),   QStringLiteral("MOTIVO"),
                                     QStringLiteral("RESPONSAVEL"), QStringLiteral("GRAVACAO")};
    return colunas;
}

// A treatment is in force while no cancellation points at it (T is the treatment's row).
const QString NaoCancelado = QStringLiteral("NOT EXISTS (SELECT 1 FROM TRATAMENTOS C WHERE C.CANCELADO = T.ID)");

Tratamento TratamentoDe(const Linha& l) {
    Tratamento t;
    t.id = l.Inteiro(0);
    t.tipo = static_cast<TipoTratamento>(l.Inteiro(1));
    t.codUsuario = static_cast<int>(l.Inteiro(2));
    t.data = QDate::fromString(l.Texto(3), Qt::ISODate);
    t.momento = QDateTime::fromString(l.Texto(4), FormaDoMinuto);
    t.fim = QDateTime::fromString(l.Texto(5), FormaDoMinuto);
    t.sentido = l.Texto(6) == QLatin1String("S") ? TipoMarcacao::Saida : TipoMarcacao::Entrada;
    t.nsr = l.Inteiro(7);
    t.ausencia = AusenciaDoCodigo(static_cast<int>(l.Inteiro(8))).value_or(TipoAusencia::DescansoSemanal);
    t.minutos = static_cast<int>(l.Inteiro(9));
    t.cancelado = l.Inteiro(10);
    t.motivo = l.Texto(11);
    t.responsavel = l.Texto(12);
    t.gravacao = l.Texto(13);
    return t;
}

QList<Tratamento> LeTratamentos(Conexao& conexao, const QString& condicao, const Parametros& parametros) {
    const auto resultado = conexao.Consulta(
        QStringLiteral("SELECT %1 FROM TRATAMENTOS T WHERE %2 ORDER BY ID").arg(Colunas().join(QLatin1Char(',')), condicao),
        parametros);
    QList<Tratamento> tratamentos;
    for (int l = 0; l < resultado->linhas; ++l) tratamentos.append(TratamentoDe(Linha(*resultado, l)));
    return tratamentos;
}

qint64 Numero(Conexao& conexao, const QString& sql, const Parametros& parametros) {
    return Linha(*conexao.Consulta(sql, parametros), 0).Inteiro(0);
}

std::optional<qint64> IdSeHouver(Conexao& conexao, const QString& sql, const Parametros& parametros) {
    const auto resultado = conexao.Consulta(sql, parametros);
    if (resultado->linhas == 0) return std::nullopt;
    return Linha(*resultado, 0).Inteiro(0);
}

}  // namespace

void RepositorioTratamentos::Insere(Tratamento& t) const {
    t.id = Numero(conexao_, QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM TRATAMENTOS"), {});
    const bool marca = t.tipo == TipoTratamento::Inclusao || t.tipo == TipoTratamento::PreAssinalacao;
    const bool ausencia = t.tipo == TipoTratamento::Ausencia;
    static const QString insercao = ComandoInsert(QStringLiteral("TRATAMENTOS"), Colunas());
    conexao_.Executa(insercao,
                     {ParamInteiro(t.id), ParamInteiro(static_cast<int>(t.tipo)), ParamInteiro(t.codUsuario),
                      ParamTexto(Dia(t.data)), TextoOuNulo(marca ? Minuto(t.momento) : QString()),
                      TextoOuNulo(t.tipo == TipoTratamento::PreAssinalacao ? Minuto(t.fim) : QString()),
                      TextoOuNulo(t.tipo == TipoTratamento::Inclusao ? QString(QChar::fromLatin1(static_cast<char>(t.sentido)))
                                                                     : QString()),
                      InteiroOuNulo(t.tipo == TipoTratamento::Desconsideracao, t.nsr),
                      InteiroOuNulo(ausencia, CodigoDaAusencia(t.ausencia)), InteiroOuNulo(ausencia, t.minutos),
                      InteiroOuNulo(t.tipo == TipoTratamento::Cancelamento, t.cancelado), TextoDoRegistro(t.motivo),
                      TextoDoRegistro(t.responsavel), ParamTexto(t.gravacao)});
}

std::optional<Tratamento> RepositorioTratamentos::Le(qint64 id) const {
    const QList<Tratamento> lido = LeTratamentos(conexao_, QStringLiteral("ID = $1"), {ParamInteiro(id)});
    if (lido.isEmpty()) return std::nullopt;
    return lido.first();
}

std::optional<qint64> RepositorioTratamentos::CancelamentoDe(qint64 id) const {
    return IdSeHouver(conexao_, QStringLiteral("SELECT ID FROM TRATAMENTOS WHERE CANCELADO = $1"), {ParamInteiro(id)});
}

QList<Tratamento> RepositorioTratamentos::Lista(int codUsuario, const std::optional<QDate>& inicio,
                                                const std::optional<QDate>& fim) const {
    return LeTratamentos(conexao_, QStringLiteral("($1 = 0 OR COD_USUARIO = $1) AND DIA >= $2 AND DIA <= $3"),
                         {ParamInteiro(codUsuario), ParamTexto(inicio ? Dia(*inicio) : QStringLiteral("0000")),
                          ParamTexto(fim ? Dia(*fim) : QStringLiteral("9999"))});
}

QList<Tratamento> RepositorioTratamentos::EmVigor(int codUsuario, const QDate& inicio, const QDate& fim) const {
    return LeTratamentos(conexao_, QStringLiteral("COD_USUARIO = $1 AND DIA >= $2 AND DIA <= $3 AND TIPO <> $4 AND ") + NaoCancelado,
                         {ParamInteiro(codUsuario), ParamTexto(Dia(inicio)), ParamTexto(Dia(fim)),
                          ParamInteiro(static_cast<int>(TipoTratamento::Cancelamento))});
}

std::optional<std::pair<int, QDate>> RepositorioTratamentos::MarcacaoDoDiario(qint64 nsr) const {
    const auto resultado = conexao_.Consulta(
        QStringLiteral("SELECT COD_USUARIO, DIA FROM DIARIO_PONTO WHERE NSR = $1 AND TIPO = 7"), {ParamInteiro(nsr)});
    if (resultado->linhas == 0) return std::nullopt;
    const Linha linha(*resultado, 0);
    return std::pair{static_cast<int>(linha.Inteiro(0)), QDate::fromString(linha.Texto(1), Qt::ISODate)};
}

std::optional<qint64> RepositorioTratamentos::DesconsideracaoDe(qint64 nsr) const {
    return IdSeHouver(conexao_, QStringLiteral("SELECT ID FROM TRATAMENTOS T WHERE TIPO = $1 AND NSR = $2 AND ") + NaoCancelado,
                      {ParamInteiro(static_cast<int>(TipoTratamento::Desconsideracao)), ParamInteiro(nsr)});
}

int RepositorioTratamentos::MarcacoesNoMinuto(int codUsuario, const QDateTime& momento) const {
    return static_cast<int>(Numero(
        conexao_,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM DIARIO_PONTO WHERE TIPO = 7 AND COD_USUARIO = $1 AND DIA = $2 AND "
                       "substr(DATA_HORA, 1, 16) = $3) + (SELECT COUNT(*) FROM TRATAMENTOS T WHERE TIPO = $4 AND "
                       "COD_USUARIO = $1 AND MOMENTO = $3 AND ") + NaoCancelado + QLatin1Char(')'),
        {ParamInteiro(codUsuario), ParamTexto(Dia(momento.date())), ParamTexto(Minuto(momento)),
         ParamInteiro(static_cast<int>(TipoTratamento::Inclusao))}));
}

int RepositorioTratamentos::MarcacoesDoDia(int codUsuario, const QDate& data) const {
    return static_cast<int>(Numero(
        conexao_,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM DIARIO_PONTO D WHERE D.TIPO = 7 AND D.COD_USUARIO = $1 AND D.DIA = $2 AND "
                       "NOT EXISTS (SELECT 1 FROM TRATAMENTOS T WHERE T.TIPO = $3 AND T.NSR = D.NSR AND ") + NaoCancelado +
            QStringLiteral(")) + (SELECT COUNT(*) FROM TRATAMENTOS T WHERE TIPO = $4 AND COD_USUARIO = $1 AND DIA = $2 AND ") +
            NaoCancelado + QLatin1Char(')'),
        {ParamInteiro(codUsuario), ParamTexto(Dia(data)), ParamInteiro(static_cast<int>(TipoTratamento::Desconsideracao)),
         ParamInteiro(static_cast<int>(TipoTratamento::Inclusao))}));
}
