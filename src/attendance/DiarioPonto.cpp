#include "attendance/DiarioPonto.h"

#include "attendance/uPontos.h"
#include "data/EsquemaEstacao.h"
#include "settings/Relogio.h"
#include "settings/uUtil.h"
#include "store/Banco.h"
#include "store/Conexao.h"
#include "store/Insercao.h"
#include "store/uPellarDB.h"

#include <QSysInfo>

namespace {

// Serialises the appends of every station on the shared server (the punch's own lock is
// per employee and day; this one is taken last, just before the append, and held until
// the commit). SQLite's write transactions are serialised already.
constexpr qint64 ChaveDoDiario = -1447382859;

// The columns of DIARIO_PONTO in table order: the append writes them, the reads take them
// by position.
constexpr const char* ColunasDoDiario[] = {
    "NSR", "TIPO", "OPERACAO", "COD_USUARIO", "CPF", "NOME", "DIA", "DATA_HORA", "GRAVACAO", "ESTACAO", "COLETOR",
    "OFFLINE", "TIPO_DOCUMENTO", "DOCUMENTO", "CNO_CAEPF", "LOCAL_TRABALHO", "CPF_RESPONSAVEL", "MARCACAO", "HASH_SHA256"};

const QStringList& NomesDoDiario() {
    static const QStringList nomes = [] {
        QStringList lista;
        for (const char* coluna : ColunasDoDiario) lista << QLatin1String(coluna);
        return lista;
    }();
    return nomes;
}

void Executa(const QString& sql, const Parametros& parametros = {}) {
    TXQuery q;
    q.SQL.append(AjustaSQL(sql));
    q.Params = parametros;
    q.ExecSQL();
}

// A query with its values bound to $1, $2 ..., open on its first row.
void Abre(TXQuery& q, const QString& sql, const Parametros& parametros) {
    q.SQL.append(AjustaSQL(sql));
    q.Params = parametros;
    q.Open();
}

QString Dia(const QDateTime& momento) { return momento.date().toString(Qt::ISODate); }

QDateTime MomentoLocal(TDateTime valor) {
    QDateTime momento = ParaQDateTime(valor);
    momento.setTime(QTime(momento.time().hour(), momento.time().minute(), momento.time().second()));
    return momento;
}

Parametro Inteiro(qint64 valor) { return {TipoCampo::Inteiro, valor}; }
Parametro InteiroSe(bool presente, qint64 valor) { return presente ? Inteiro(valor) : Parametro{TipoCampo::Inteiro, {}}; }

// A row of SelecaoDiario, read by position (the columns of ColunasDoDiario, in order): an
// AFD reads a million of them.
RegistroDiario LeRegistro(const TXQuery& q) {
    auto texto = [&q](int coluna) { return q.Fields(coluna).AsString(); };
    auto inteiro = [&q](int coluna) { return q.Fields(coluna).AsInteger(); };
    RegistroDiario r;
    r.nsr = static_cast<qint64>(q.Fields(0).AsFloat());
    r.tipo = inteiro(1);
    r.operacao = texto(2);
    r.codUsuario = inteiro(3);
    r.cpf = texto(4);
    r.nome = texto(5);
    r.dataHora = texto(7);
    r.gravacao = texto(8);
    r.estacao = texto(9);
    r.coletor = texto(10);
    r.offline = inteiro(11) != 0;
    r.tipoDocumento = inteiro(12);
    r.documento = texto(13);
    r.cnoCaepf = texto(14);
    r.local = texto(15);
    r.cpfResponsavel = texto(16);
    r.marcacao = q.Fields(17).IsNull() ? -1 : inteiro(17);
    r.hash = texto(18);
    return r;
}

const QString& SelecaoDiario() {
    static const QString selecao = QStringLiteral("SELECT %1 FROM DIARIO_PONTO ").arg(NomesDoDiario().join(QLatin1Char(',')));
    return selecao;
}

}  // namespace

Parametro TextoDoRegistro(const QString& texto) {
    QString saida = texto;
    for (QChar& c : saida)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    return {TipoCampo::Texto, saida};
}

Parametro TextoOuNuloDoRegistro(const QString& texto) {
    return texto.isEmpty() ? Parametro{TipoCampo::Texto, {}} : TextoDoRegistro(texto);
}

void GaranteDiario() { GaranteEsquemaEstacao(DataBaseVESK().conexao()); }

void TransacaoDoDiario(const std::function<void()>& corpo) {
    GaranteDiario();
    DataBaseVESK().TransacaoSerializada(ChaveDoDiario, corpo);
}

QString NomeDaEstacao() {
    static const QString nome = [] {
        QString valor;
        if (LeParametroTexto(QStringLiteral("Estacao"), valor) && !valor.trimmed().isEmpty()) return valor.trimmed().left(64);
        return QSysInfo::machineHostName().left(64);
    }();
    return nome;
}

void AcrescentaAoDiario(RegistroDiario& r) {
    // On the server the lock and the read go in one message: the read, a statement of its
    // own, still sees every append committed before the lock was granted.
    const QString bloqueio = DataBaseVESK().Motor() == TipoMotor::PostgreSQL
                                 ? QStringLiteral("SELECT pg_advisory_xact_lock(%1);").arg(ChaveDoDiario)
                                 : QString();
    const bool buscaCpf = r.tipo == 7 && r.cpf.isEmpty();
    const QString cpfAtual = QStringLiteral("(SELECT CPF FROM EMPREGADOS WHERE COD_USUARIO = %1)").arg(buscaCpf ? r.codUsuario : 0);
    // The last row alone: one step back along the key. Its hash is the previous one,
    // unless an employer or employee row came last (rare: then one more read).
    TXQuery ultimo;
    ultimo.SQL.append(AjustaSQL(bloqueio + QStringLiteral("SELECT NSR, TIPO, HASH_SHA256, %1 AS CPF FROM DIARIO_PONTO "
                                                          "ORDER BY NSR DESC LIMIT 1").arg(cpfAtual)));
    ultimo.Open();
    QString anterior, cpf;
    if (ultimo.IsEmpty()) {
        r.nsr = 1;
        TXQuery primeiro;
        primeiro.SQL.append(AjustaSQL(QStringLiteral("SELECT %1 AS CPF").arg(cpfAtual)));
        primeiro.Open();
        cpf = primeiro.FieldByName(QStringLiteral("CPF")).AsString();
    } else {
        r.nsr = static_cast<qint64>(ultimo.FieldByName(QStringLiteral("NSR")).AsFloat()) + 1;
        cpf = ultimo.FieldByName(QStringLiteral("CPF")).AsString();
        anterior = ultimo.FieldByName(QStringLiteral("TIPO")).AsInteger() == 7
                       ? ultimo.FieldByName(QStringLiteral("HASH_SHA256")).AsString()
                       : (r.tipo == 7 ? HashAnterior(r.nsr) : QString());
    }
    if (buscaCpf) r.cpf = cpf;
    ultimo.Close();

    const QDateTime agora = MomentoLocal(Now());
    r.gravacao = Afd::DataHora(agora);
    r.estacao = NomeDaEstacao();
    if (r.tipo == 7) r.hash = Afd::HashMarcacao(r, anterior);
    const QString dia = r.tipo == 7 ? r.dataHora.left(10) : Dia(agora);

    const Parametros valores{Inteiro(r.nsr), Inteiro(r.tipo), TextoOuNuloDoRegistro(r.operacao),
                             InteiroSe(r.codUsuario != 0, r.codUsuario), TextoOuNuloDoRegistro(r.cpf),
                             TextoOuNuloDoRegistro(r.nome), TextoDoRegistro(dia), TextoOuNuloDoRegistro(r.dataHora),
                             TextoDoRegistro(r.gravacao), TextoOuNuloDoRegistro(r.estacao),
                             TextoOuNuloDoRegistro(r.coletor), Inteiro(r.offline ? 1 : 0),
                             InteiroSe(r.tipo == 2, r.tipoDocumento), TextoOuNuloDoRegistro(r.documento),
                             TextoOuNuloDoRegistro(r.cnoCaepf), TextoOuNuloDoRegistro(r.local),
                             TextoOuNuloDoRegistro(r.cpfResponsavel), InteiroSe(r.marcacao >= 0, r.marcacao),
                             TextoOuNuloDoRegistro(r.hash)};
    static const QString insercao = ComandoInsert(QStringLiteral("DIARIO_PONTO"), NomesDoDiario());
    Executa(insercao, valores);
}

namespace {

bool MarcacaoJaNoDiario(const RegistroDiario& r) {
    TXQuery q;
    Abre(q, QStringLiteral("SELECT NSR FROM DIARIO_PONTO WHERE TIPO = 7 AND COD_USUARIO = $1 AND DATA_HORA = $2 "
                           "AND MARCACAO = $3 AND ESTACAO = $4 LIMIT 1"),
         {Inteiro(r.codUsuario), TextoDoRegistro(r.dataHora), Inteiro(r.marcacao), TextoDoRegistro(NomeDaEstacao())});
    return !q.IsEmpty();
}

}  // namespace

void RegistraMarcacaoNoDiario(const TPonto& ponto, bool repetida) {
    RegistroDiario r;
    r.tipo = 7;
    r.codUsuario = ponto.CodUsuario;
    r.dataHora = Afd::DataHora(MomentoLocal(DateOf(ponto.Data) + TimeOf(ponto.Hora)));
    r.coletor = QStringLiteral("03");
    r.marcacao = ponto.Marcacao;
    if (repetida && MarcacaoJaNoDiario(r)) return;
    AcrescentaAoDiario(r);
}

void PercorreDiario(qint64 nsrInicial, const std::optional<QDate>& inicio, const std::optional<QDate>& fim,
                    const std::function<bool(const RegistroDiario&)>& trata) {
    constexpr int Bloco = 50000;
    qint64 depoisDe = nsrInicial - 1;
    Parametros parametros{Inteiro(depoisDe)};  // $1, the NSR to start after; then the days
    QString filtro;
    const auto filtraDia = [&](const QString& condicao, const QDate& dia) {
        parametros.push_back(TextoDoRegistro(dia.toString(Qt::ISODate)));
        filtro += QStringLiteral(" AND DIA %1 $%2").arg(condicao).arg(parametros.size());
    };
    if (inicio) filtraDia(QStringLiteral(">="), *inicio);
    if (fim) filtraDia(QStringLiteral("<="), *fim);
    for (;;) {
        parametros[0] = Inteiro(depoisDe);
        TXQuery q;
        Abre(q, SelecaoDiario() + QStringLiteral("WHERE NSR > $1%1 ORDER BY NSR LIMIT %2").arg(filtro).arg(Bloco), parametros);
        int lidas = 0;
        for (; !q.Eof(); q.Next(), ++lidas) {
            const RegistroDiario r = LeRegistro(q);
            depoisDe = r.nsr;
            if (!trata(r)) return;
        }
        if (lidas < Bloco) return;
    }
}

QString HashAnterior(qint64 nsr) {
    TXQuery q;
    Abre(q, QStringLiteral("SELECT HASH_SHA256 FROM DIARIO_PONTO WHERE TIPO = 7 AND NSR < $1 ORDER BY NSR DESC LIMIT 1"),
         {Inteiro(nsr)});
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("HASH_SHA256")).AsString();
}

QList<RegistroDiario> MarcacoesDesde(int codUsuario, const QDateTime& desde) {
    TXQuery q;
    Abre(q, SelecaoDiario() + QStringLiteral("WHERE COD_USUARIO = $1 AND TIPO = 7 AND DIA >= $2 ORDER BY NSR"),
         {Inteiro(codUsuario), TextoDoRegistro(Dia(desde.addDays(-1)))});
    QList<RegistroDiario> marcacoes;
    for (; !q.Eof(); q.Next()) {
        RegistroDiario r = LeRegistro(q);
        if (Afd::Momento(r.dataHora) >= desde) marcacoes << r;
    }
    return marcacoes;
}

std::optional<Empregador> LeEmpregador() {
    TXQuery q;
    q.SQL.append(AjustaSQL(QStringLiteral("SELECT * FROM EMPREGADOR")));
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    auto texto = [&q](const char* coluna) { return q.FieldByName(QLatin1String(coluna)).AsString(); };
    Empregador e;
    e.tipoDocumento = q.FieldByName(QStringLiteral("TIPO_DOCUMENTO")).AsInteger();
    e.documento = texto("DOCUMENTO");
    e.cnoCaepf = texto("CNO_CAEPF");
    e.nome = texto("NOME");
    e.local = texto("LOCAL_TRABALHO");
    e.registroPrograma = texto("REGISTRO_PROGRAMA");
    e.tipoDocumentoDesenvolvedor = q.FieldByName(QStringLiteral("TIPO_DOCUMENTO_DESENVOLVEDOR")).AsInteger();
    e.documentoDesenvolvedor = texto("DOCUMENTO_DESENVOLVEDOR");
    e.cpfResponsavel = texto("CPF_RESPONSAVEL");
    return e;
}

std::optional<Empregado> LeEmpregado(int codUsuario) {
    TXQuery q;
    Abre(q, QStringLiteral("SELECT * FROM EMPREGADOS WHERE COD_USUARIO = $1"), {Inteiro(codUsuario)});
    if (q.IsEmpty()) return std::nullopt;
    Empregado e;
    e.codUsuario = codUsuario;
    e.cpf = q.FieldByName(QStringLiteral("CPF")).AsString();
    if (!q.FieldByName(QStringLiteral("ADMISSAO")).IsNull())
        e.admissao = ParaQDate(q.FieldByName(QStringLiteral("ADMISSAO")).AsDateTime());
    e.cargo = q.FieldByName(QStringLiteral("CARGO")).AsString();
    return e;
}
