#include "attendance/DiarioPonto.h"

#include "attendance/uPontos.h"
#include "settings/Relogio.h"
#include "settings/uUtil.h"
#include "store/Banco.h"
#include "store/Conexao.h"
#include "store/uPellarDB.h"

#include <QMutex>
#include <QSysInfo>

namespace {

// Serialises the appends of every station on the shared server (the punch's own lock is
// per employee and day; this one is taken last, just before the append, and held until
// the commit). SQLite's write transactions are serialised already.
constexpr qint64 ChaveDoDiario = -1447382859;

const char* const ColunasDiario =
    "NSR,TIPO,OPERACAO,COD_USUARIO,CPF,NOME,DIA,DATA_HORA,GRAVACAO,ESTACAO,COLETOR,OFFLINE,TIPO_DOCUMENTO,"
    "DOCUMENTO,CNO_CAEPF,LOCAL_TRABALHO,CPF_RESPONSAVEL,MARCACAO,HASH_SHA256";

const char* const CriaDiario =
    "CREATE TABLE DIARIO_PONTO (NSR INTEGER NOT NULL PRIMARY KEY, TIPO SMALLINT NOT NULL, OPERACAO VARCHAR(1), "
    "COD_USUARIO INTEGER, CPF VARCHAR(11), NOME VARCHAR(150), DIA VARCHAR(10) NOT NULL, DATA_HORA VARCHAR(24), "
    "GRAVACAO VARCHAR(24) NOT NULL, ESTACAO VARCHAR(64), COLETOR VARCHAR(2), OFFLINE SMALLINT, "
    "TIPO_DOCUMENTO SMALLINT, DOCUMENTO VARCHAR(14), CNO_CAEPF VARCHAR(14), LOCAL_TRABALHO VARCHAR(100), "
    "CPF_RESPONSAVEL VARCHAR(11), MARCACAO SMALLINT, HASH_SHA256 VARCHAR(64))";
const char* const IndiceDiario = "CREATE INDEX DIARIO_PONTO_USUARIO ON DIARIO_PONTO (COD_USUARIO, NSR)";
const char* const CriaEmpregador =
    "CREATE TABLE EMPREGADOR (TIPO_DOCUMENTO SMALLINT NOT NULL, DOCUMENTO VARCHAR(14) NOT NULL, "
    "CNO_CAEPF VARCHAR(14), NOME VARCHAR(150) NOT NULL, LOCAL_TRABALHO VARCHAR(100), REGISTRO_PROGRAMA VARCHAR(17), "
    "TIPO_DOCUMENTO_DESENVOLVEDOR SMALLINT, DOCUMENTO_DESENVOLVEDOR VARCHAR(14), CPF_RESPONSAVEL VARCHAR(11))";
const char* const CriaEmpregados =
    "CREATE TABLE EMPREGADOS (COD_USUARIO INTEGER NOT NULL PRIMARY KEY, CPF VARCHAR(11), ADMISSAO DATE, "
    "CARGO VARCHAR(60))";

const char* const MensagemImutavel = "'O registro de ponto não pode ser alterado nem apagado.'";

QStringList GuardasSqlite() {
    const QString recusa = QStringLiteral(" ON DIARIO_PONTO BEGIN SELECT RAISE(ABORT, %1); END").arg(QLatin1String(MensagemImutavel));
    return {QStringLiteral("CREATE TRIGGER DIARIO_PONTO_SEM_ALTERACAO BEFORE UPDATE") + recusa,
            QStringLiteral("CREATE TRIGGER DIARIO_PONTO_SEM_EXCLUSAO BEFORE DELETE") + recusa};
}

// Trigger and privileges: the owner's own right to change or delete rows is taken away too.
QStringList GuardasPostgres() {
    return {QStringLiteral("CREATE OR REPLACE FUNCTION DIARIO_PONTO_IMUTAVEL() RETURNS TRIGGER LANGUAGE plpgsql AS "
                           "$$BEGIN RAISE EXCEPTION %1; END$$").arg(QLatin1String(MensagemImutavel)),
            QStringLiteral("CREATE TRIGGER DIARIO_PONTO_IMUTAVEL BEFORE UPDATE OR DELETE ON DIARIO_PONTO "
                           "FOR EACH ROW EXECUTE FUNCTION DIARIO_PONTO_IMUTAVEL()"),
            QStringLiteral("CREATE TRIGGER DIARIO_PONTO_SEM_TRUNCATE BEFORE TRUNCATE ON DIARIO_PONTO "
                           "FOR EACH STATEMENT EXECUTE FUNCTION DIARIO_PONTO_IMUTAVEL()"),
            QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE ON DIARIO_PONTO FROM PUBLIC"),
            QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE ON DIARIO_PONTO FROM CURRENT_USER")};
}

void Executa(const QString& sql) {
    TXQuery q;
    q.SQL.append(AjustaSQL(sql));
    q.ExecSQL();
}

bool TabelaExiste(const QString& sonda) {
    try {
        TXQuery q;
        q.SQL.append(AjustaSQL(sonda));
        q.Open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The connection on which the tables were last found or made.
quint64& GeracaoGarantida() {
    static quint64 geracao = 0;
    return geracao;
}

bool TabelasDoDiarioExistem() {
    return TabelaExiste(QStringLiteral("SELECT NSR FROM DIARIO_PONTO WHERE NSR = 0")) &&
           TabelaExiste(QStringLiteral("SELECT DOCUMENTO FROM EMPREGADOR WHERE 1 = 0")) &&
           TabelaExiste(QStringLiteral("SELECT CPF FROM EMPREGADOS WHERE COD_USUARIO = 0"));
}

QMutex& TravaGarantia() {
    static QMutex trava;
    return trava;
}

QString Dia(const QDateTime& momento) { return momento.date().toString(Qt::ISODate); }

QDateTime MomentoLocal(TDateTime valor) {
    QDateTime momento = ParaQDateTime(valor);
    momento.setTime(QTime(momento.time().hour(), momento.time().minute(), momento.time().second()));
    return momento;
}

QString Inteiro(int valor) { return QString::number(valor); }

QString TextoOuNulo(const QString& texto) { return texto.isEmpty() ? QStringLiteral("NULL") : TextoSQL(texto); }

// A row of SelecaoDiario, read by position (the columns of ColunasDiario, in order): an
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

QString SelecaoDiario() { return QStringLiteral("SELECT %1 FROM DIARIO_PONTO ").arg(QLatin1String(ColunasDiario)); }

}  // namespace

QString TextoSQL(const QString& texto) {
    QString saida = texto;
    for (QChar& c : saida)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    return QLatin1Char('\'') + saida.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

void GaranteDiario() {
    QMutexLocker trava(&TravaGarantia());
    TDatabase& banco = DataBaseVESK();
    if (!banco.Connected()) banco.Open();
    const quint64 geracao = banco.conexao().Geracao();
    if (GeracaoGarantida() == geracao) return;
    // Plain reads first: an up-to-date database is not locked for writing. Inside a
    // transaction a failed read would spoil it on the server: there the probes run in the
    // schema block, which becomes a savepoint of it.
    if (!banco.conexao().DentroDeTransacao() && TabelasDoDiarioExistem()) {
        GeracaoGarantida() = geracao;
        return;
    }
    banco.TransacaoEsquema([&] {
        const bool postgres = banco.Motor() == TipoMotor::PostgreSQL;
        if (!TabelaExiste(QStringLiteral("SELECT NSR FROM DIARIO_PONTO WHERE NSR = 0"))) {
            Executa(QLatin1String(CriaDiario));
            Executa(QLatin1String(IndiceDiario));
            for (const QString& guarda : postgres ? GuardasPostgres() : GuardasSqlite()) Executa(guarda);
        }
        if (!TabelaExiste(QStringLiteral("SELECT DOCUMENTO FROM EMPREGADOR")))
            Executa(QLatin1String(CriaEmpregador));
        if (!TabelaExiste(QStringLiteral("SELECT CPF FROM EMPREGADOS WHERE COD_USUARIO = 0")))
            Executa(QLatin1String(CriaEmpregados));
    });
    GeracaoGarantida() = banco.conexao().Geracao();
}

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

    const QStringList valores{QString::number(r.nsr), Inteiro(r.tipo), TextoOuNulo(r.operacao),
                              r.codUsuario ? Inteiro(r.codUsuario) : QStringLiteral("NULL"), TextoOuNulo(r.cpf),
                              TextoOuNulo(r.nome), TextoSQL(dia), TextoOuNulo(r.dataHora), TextoSQL(r.gravacao),
                              TextoOuNulo(r.estacao), TextoOuNulo(r.coletor), Inteiro(r.offline ? 1 : 0),
                              r.tipo == 2 ? Inteiro(r.tipoDocumento) : QStringLiteral("NULL"), TextoOuNulo(r.documento),
                              TextoOuNulo(r.cnoCaepf), TextoOuNulo(r.local), TextoOuNulo(r.cpfResponsavel),
                              r.marcacao >= 0 ? Inteiro(r.marcacao) : QStringLiteral("NULL"), TextoOuNulo(r.hash)};
    Executa(QStringLiteral("INSERT INTO DIARIO_PONTO (%1) VALUES (%2)")
                .arg(QLatin1String(ColunasDiario), valores.join(QLatin1Char(','))));
}

namespace {

bool MarcacaoJaNoDiario(const RegistroDiario& r) {
    TXQuery q;
    q.SQL.append(AjustaSQL(QStringLiteral("SELECT NSR FROM DIARIO_PONTO WHERE TIPO = 7 AND COD_USUARIO = %1 "
                                          "AND DATA_HORA = %2 AND MARCACAO = %3 AND ESTACAO = %4 LIMIT 1")
                               .arg(r.codUsuario)
                               .arg(TextoSQL(r.dataHora))
                               .arg(r.marcacao)
                               .arg(TextoSQL(NomeDaEstacao()))));
    q.Open();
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
    QString filtro;
    if (inicio) filtro += QStringLiteral(" AND DIA >= %1").arg(TextoSQL(inicio->toString(Qt::ISODate)));
    if (fim) filtro += QStringLiteral(" AND DIA <= %1").arg(TextoSQL(fim->toString(Qt::ISODate)));
    qint64 depoisDe = nsrInicial - 1;
    for (;;) {
        TXQuery q;
        q.SQL.append(AjustaSQL(SelecaoDiario() + QStringLiteral("WHERE NSR > %1%2 ORDER BY NSR LIMIT %3")
                                                     .arg(depoisDe).arg(filtro).arg(Bloco)));
        q.Open();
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
    q.SQL.append(AjustaSQL(QStringLiteral("SELECT HASH_SHA256 FROM DIARIO_PONTO WHERE TIPO = 7 AND NSR < %1 "
                                          "ORDER BY NSR DESC LIMIT 1").arg(nsr)));
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("HASH_SHA256")).AsString();
}

QList<RegistroDiario> MarcacoesDesde(int codUsuario, const QDateTime& desde) {
    TXQuery q;
    q.SQL.append(AjustaSQL(SelecaoDiario() + QStringLiteral("WHERE COD_USUARIO = %1 AND TIPO = 7 AND DIA >= %2 ORDER BY NSR")
                                                 .arg(codUsuario).arg(TextoSQL(Dia(desde.addDays(-1))))));
    q.Open();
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
    q.SQL.append(AjustaSQL(QStringLiteral("SELECT * FROM EMPREGADOS WHERE COD_USUARIO = %1").arg(codUsuario)));
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    Empregado e;
    e.codUsuario = codUsuario;
    e.cpf = q.FieldByName(QStringLiteral("CPF")).AsString();
    if (!q.FieldByName(QStringLiteral("ADMISSAO")).IsNull())
        e.admissao = ParaQDate(q.FieldByName(QStringLiteral("ADMISSAO")).AsDateTime());
    e.cargo = q.FieldByName(QStringLiteral("CARGO")).AsString();
    return e;
}
