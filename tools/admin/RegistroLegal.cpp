/*
 * Keeps the employer and the employees of the legal record, exports the journal as an AFD file and
 * checks its numbering and hash chain. Each change to EMPREGADOR or EMPREGADOS runs inside
 * TransacaoDoDiario together with the journal row that tells of it, so that table and journal
 * change together. Checks that need no database come before the transaction, while GravaEmpregado
 * and JournalEmpregado count on their caller having opened one. EscreveAfd and VerificaDiario both
 * walk the journal from NSR 1 through PercorreDiario, handling one row at a time in a callback.
 */
#include "RegistroLegal.h"

#include "Csv.h"
#include "EscritaSQL.h"
#include "attendance/Documentos.h"
#include "settings/Erro.h"
#include "settings/Relogio.h"
#include "store/uPellarDB.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSaveFile>

namespace {


// A CPF given by the caller is checked and wins; otherwise the employer's is used, which is empty
// when no employer is registered. Callers run this inside their transaction, so the employer is
// read in the same one as the write.
QString ResponsavelOuPadrao(const QString& responsavel) {
    if (!responsavel.isEmpty()) return CpfConferido(responsavel, QStringLiteral("do responsável"));
    const auto empregador = LeEmpregador();
    return empregador ? empregador->cpfResponsavel : QString();
}

// The first broken rule ends the check with an exception, before DefineEmpregador opens its
// transaction. The program's registration number and the responsible person's CPF may be empty.
void ConfereEmpregador(const Empregador& e) {
    if (e.tipoDocumento == 1) CnpjConferido(e.documento, QStringLiteral("do empregador"));
    else CpfConferido(e.documento, QStringLiteral("do empregador"));
    if (e.nome.trimmed().isEmpty()) throw Erro(QStringLiteral("Falta a razão social ou o nome do empregador."));
    // Text that SoDigitos would alter is refused, and so is anything longer than 17 characters;
    // exactly 17 digits pass.
    if (!e.registroPrograma.isEmpty() && (SoDigitos(e.registroPrograma) != e.registroPrograma || e.registroPrograma.size() > 17))
        throw Erro(QStringLiteral("O número de registro do programa tem até 17 dígitos."));
    if (!e.cpfResponsavel.isEmpty()) CpfConferido(e.cpfResponsavel, QStringLiteral("do responsável"));
}

void JournalEmpregado(const QString& operacao, int codUsuario, const QString& cpf, const QString& responsavel) {
    RegistroDiario r;
    r.tipo = 5;
    r.operacao = operacao;
    r.codUsuario = codUsuario;
    r.cpf = cpf;
    r.nome = NomeDoUsuario(codUsuario);
    r.cpfResponsavel = responsavel;
    AcrescentaAoDiario(r);
}

// Inside the journal's transaction.
void GravaEmpregado(const Empregado& e, const QString& responsavel) {
    // NomeDoUsuario answers empty both for a missing user and for one with an empty name, so both
    // are refused.
    if (NomeDoUsuario(e.codUsuario).isEmpty())
        throw Erro(QStringLiteral("Não existe usuário de código %1 em USUARIOS.").arg(e.codUsuario));
    const bool existia = LeEmpregado(e.codUsuario).has_value();
    // An invalid date means that none was given, and goes in as a date parameter without a value.
    const Parametro admissao = e.admissao.isValid() ? ParamData(DeQDate(e.admissao)) : Parametro{TipoCampo::Data, {}};
    // One order serves both statements: $4 is the code in the UPDATE's WHERE and in the INSERT's
    // last column.
    const Parametros valores{TextoOuNuloDoRegistro(e.cpf), admissao, TextoOuNuloDoRegistro(e.cargo), ParamInteiro(e.codUsuario)};
    if (existia)
        ExecutaSQL(QStringLiteral("UPDATE EMPREGADOS SET CPF = $1, ADMISSAO = $2, CARGO = $3 WHERE COD_USUARIO = $4"), valores);
    else
        ExecutaSQL(QStringLiteral("INSERT INTO EMPREGADOS (CPF,ADMISSAO,CARGO,COD_USUARIO) VALUES ($1,$2,$3,$4)"), valores);
    JournalEmpregado(existia ? QStringLiteral("A") : QStringLiteral("I"), e.codUsuario, e.cpf, responsavel);
}

// Finds fields by their header name, so the columns may come in any order. Its errors carry no
// line number; ImportaEmpregados adds it.
Empregado EmpregadoDaLinha(const QStringList& campos, const QMap<QString, int>& colunas) {
    // A column absent from the header gives index -1 and a short line an index past its end.
    // QStringList::value answers an empty string for both, so cpf, admissao and cargo may be left
    // out, while a missing code fails the check below.
    auto campo = [&](const char* nome) { return campos.value(colunas.value(QLatin1String(nome), -1)).trimmed(); };
    Empregado e;
    bool ok = false;
    e.codUsuario = campo("codigo").toInt(&ok);
    if (!ok || e.codUsuario <= 0) throw Erro(QStringLiteral("código \"%1\" inválido").arg(campo("codigo")));
    if (!campo("cpf").isEmpty()) e.cpf = CpfConferido(campo("cpf"), QString());
    if (!campo("admissao").isEmpty()) {
        e.admissao = QDate::fromString(campo("admissao"), QStringLiteral("dd/MM/yyyy"));
        if (!e.admissao.isValid()) throw Erro(QStringLiteral("data de admissão \"%1\" inválida").arg(campo("admissao")));
    }
    e.cargo = campo("cargo");
    return e;
}

}  // namespace

QString NomeDoUsuario(int codigo) {
    TXQuery q;
    q.SQL.append(QStringLiteral("SELECT NOME FROM USUARIOS WHERE CODIGO = $1"));
    q.Params = {ParamInteiro(codigo)};
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME")).AsString();
}

void DefineEmpregador(const Empregador& e) {
    ConfereEmpregador(e);
    TransacaoDoDiario([&] {
        const bool existia = LeEmpregador().has_value();
        if (existia) ExecutaSQL(QStringLiteral("DELETE FROM EMPREGADOR"));
        ExecutaInsert(QStringLiteral("EMPREGADOR"),
                      {{QStringLiteral("TIPO_DOCUMENTO"), ParamInteiro(e.tipoDocumento)},
                       {QStringLiteral("DOCUMENTO"), TextoDoRegistro(e.documento)},
                       {QStringLiteral("CNO_CAEPF"), TextoOuNuloDoRegistro(e.cnoCaepf)},
                       {QStringLiteral("NOME"), TextoDoRegistro(e.nome)},
                       {QStringLiteral("LOCAL_TRABALHO"), TextoOuNuloDoRegistro(e.local)},
                       {QStringLiteral("REGISTRO_PROGRAMA"), TextoOuNuloDoRegistro(e.registroPrograma)},
                       {QStringLiteral("TIPO_DOCUMENTO_DESENVOLVEDOR"), ParamInteiro(e.tipoDocumentoDesenvolvedor)},
                       {QStringLiteral("DOCUMENTO_DESENVOLVEDOR"), TextoOuNuloDoRegistro(e.documentoDesenvolvedor)},
                       {QStringLiteral("CPF_RESPONSAVEL"), TextoOuNuloDoRegistro(e.cpfResponsavel)}});
        // The program's registration number and the developer's document are not copied to the
        // journal row; they are kept in EMPREGADOR.
        RegistroDiario r;
        r.tipo = 2;
        r.operacao = existia ? QStringLiteral("A") : QStringLiteral("I");
        r.tipoDocumento = e.tipoDocumento;
        r.documento = e.documento;
        r.cnoCaepf = e.cnoCaepf;
        r.nome = e.nome;
        r.local = e.local;
        r.cpfResponsavel = e.cpfResponsavel;
        AcrescentaAoDiario(r);
    });
}

void DefineEmpregado(const Empregado& e, const QString& responsavel) {
    // An empty CPF is accepted, and the user then shows up in EmpregadosSemCpf. CpfConferido is
    // called here for the error it raises, and its answer is not used.
    if (!e.cpf.isEmpty() && !CpfValido(e.cpf)) CpfConferido(e.cpf, QStringLiteral("do empregado"));
    TransacaoDoDiario([&] { GravaEmpregado(e, ResponsavelOuPadrao(responsavel)); });
}

void RemoveEmpregado(int codUsuario, const QString& responsavel) {
    TransacaoDoDiario([&] {
        // Read before the DELETE, because the journal row needs the CPF that goes away with it.
        const auto existente = LeEmpregado(codUsuario);
        if (!existente) throw Erro(QStringLiteral("O empregado de código %1 não está cadastrado.").arg(codUsuario));
        ExecutaSQL(QStringLiteral("DELETE FROM EMPREGADOS WHERE COD_USUARIO = $1"), {ParamInteiro(codUsuario)});
        JournalEmpregado(QStringLiteral("E"), codUsuario, existente->cpf, ResponsavelOuPadrao(responsavel));
    });
}

QList<Empregado> LeEmpregados() {
    GaranteDiario();
    TXQuery q;
    q.SQL.append(QStringLiteral("SELECT COD_USUARIO FROM EMPREGADOS ORDER BY COD_USUARIO"));
    q.Open();
    // The codes are gathered first, so that LeEmpregado runs its own queries only after this walk
    // has ended.
    QList<int> codigos;
    for (; !q.Eof(); q.Next()) codigos << q.FieldByName(QStringLiteral("COD_USUARIO")).AsInteger();
    QList<Empregado> empregados;
    for (int codigo : codigos) empregados << *LeEmpregado(codigo);
    return empregados;
}

// Reads and checks the whole file before writing, gathers the errors of all bad lines into one
// message, and writes only when there are none, in a single transaction.
int ImportaEmpregados(const QString& caminho, const QString& responsavel) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(caminho, arquivo.errorString()));
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    // An empty file still splits into one empty line, so it is the second test that catches it.
    if (linhas.isEmpty() || linhas.front().trimmed().isEmpty()) throw Erro(QStringLiteral("O arquivo \"%1\" está vazio.").arg(caminho));
    QString cabecalho = linhas.front().trimmed();
    // A byte order mark left here would become part of the first column's name, and "codigo" would
    // not be found.
    if (cabecalho.startsWith(QChar(0xFEFF))) cabecalho.remove(0, 1);
    const QChar separador = SeparadorCsv(cabecalho);
    QMap<QString, int> colunas;
    const QStringList nomes = DivideLinhaCsv(cabecalho, separador);
    // Lower case lets the header say Codigo or CODIGO. When a name is repeated, the last column
    // with it wins.
    for (int i = 0; i < nomes.size(); ++i) colunas.insert(nomes[i].toLower(), i);
    if (!colunas.contains(QStringLiteral("codigo")))
        throw Erro(QStringLiteral("O cabeçalho do arquivo precisa da coluna \"codigo\" (e cpf, admissao, cargo)."));

    QList<Empregado> empregados;
    QStringList erros;
    for (int i = 1; i < linhas.size(); ++i) {
        if (linhas[i].trimmed().isEmpty()) continue;
        try {
            empregados << EmpregadoDaLinha(DivideLinhaCsv(linhas[i].trimmed(), separador), colunas);
        } catch (const std::exception& e) {
            erros << QStringLiteral("linha %1: %2").arg(i + 1).arg(MensagemDe(e));
        }
    }
    if (!erros.isEmpty()) throw Erro(QStringLiteral("Nenhum empregado importado:\n") + erros.join(QLatin1Char('\n')));
    TransacaoDoDiario([&] {
        const QString quem = ResponsavelOuPadrao(responsavel);
        for (const Empregado& e : empregados) GravaEmpregado(e, quem);
    });
    return static_cast<int>(empregados.size());
}

QList<QPair<int, QString>> EmpregadosSemCpf() {
    GaranteDiario();
    TXQuery q;
    // The LEFT JOIN keeps users without a row in EMPREGADOS, whose CPF then comes out as NULL; the
    // empty string covers rows saved with no text.
    q.SQL.append(QStringLiteral("SELECT U.CODIGO, U.NOME FROM USUARIOS U LEFT JOIN EMPREGADOS E ON E.COD_USUARIO = U.CODIGO "
                                "WHERE U.TIPO IN (1,2,4) AND (E.CPF IS NULL OR E.CPF = '') ORDER BY U.CODIGO"));
    q.Open();
    QList<QPair<int, QString>> semCpf;
    for (; !q.Eof(); q.Next())
        semCpf.append({q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), q.FieldByName(QStringLiteral("NOME")).AsString()});
    return semCpf;
}

ResultadoAfd EscreveAfd(const QDate& inicio, const QDate& fim, const QString& pastaSaida) {
    GaranteDiario();
    const auto empregador = LeEmpregador();
    // Checked before mkpath, so that an export refused for this reason leaves no new folder
    // behind.
    if (!empregador)
        throw Erro(QStringLiteral("O empregador não está cadastrado: use \"vesk-admin empregador definir\" antes."));
    if (!QDir().mkpath(pastaSaida)) throw Erro(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pastaSaida));
    ResultadoAfd resultado;
    resultado.arquivo = QDir(pastaSaida).filePath(Afd::NomeArquivo(empregador->registroPrograma, empregador->documento));

    CabecalhoAfd cabecalho;
    cabecalho.tipoDocumento = empregador->tipoDocumento;
    cabecalho.documento = empregador->documento;
    cabecalho.cnoCaepf = empregador->cnoCaepf;
    cabecalho.nome = empregador->nome;
    cabecalho.registroPrograma = empregador->registroPrograma;
    cabecalho.inicio = inicio;
    cabecalho.fim = fim;
    cabecalho.geracao = ParaQDateTime(Now());
    cabecalho.tipoDocumentoDesenvolvedor = empregador->tipoDocumentoDesenvolvedor;
    cabecalho.documentoDesenvolvedor = empregador->documentoDesenvolvedor;

    // QSaveFile writes to a temporary file and puts it in place at commit, so an export that fails
    // halfway leaves an earlier file of that name untouched.
    QSaveFile arquivo(resultado.arquivo);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Erro(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(resultado.arquivo, arquivo.errorString()));
    QByteArray bloco = Afd::Cabecalho(cabecalho) + "\r\n";
    QMap<int, QString> semCpf;
    PercorreDiario(1, inicio, fim, [&](const RegistroDiario& r) {
        bloco += Afd::Linha(r);
        bloco += "\r\n";
        // Whatever is neither 2 nor 5 counts as type 7. The trailer is made from these counts, so
        // a new type of row needs its own branch.
        if (r.tipo == 2) ++resultado.contagem.tipo2;
        else if (r.tipo == 5) ++resultado.contagem.tipo5;
        else ++resultado.contagem.tipo7;
        // The map holds one entry for each user however many punches lack a CPF. The names are
        // filled in after the walk, in order of code.
        if (r.tipo == 7 && r.cpf.isEmpty()) semCpf.insert(r.codUsuario, QString());
        // Written out whenever it passes 1 MiB (1048576 bytes), so memory use does not grow with
        // the journal.
        if (bloco.size() > (1 << 20)) {
            arquivo.write(bloco);
            bloco.clear();
        }
        return true;
    });
    // Has to follow the walk, which fills the counts.
    bloco += Afd::Trailer(resultado.contagem) + "\r\n";
    // leftJustified pads with spaces up to 100 bytes and would leave a longer text uncut.
    bloco += QByteArray(Afd::LinhaAssinatura).leftJustified(100, ' ') + "\r\n";
    arquivo.write(bloco);
    // Also covers the writes above, whose results are not looked at: after a failed write, commit
    // answers false.
    if (!arquivo.commit())
        throw Erro(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(resultado.arquivo, arquivo.errorString()));
    for (auto it = semCpf.cbegin(); it != semCpf.cend(); ++it) resultado.semCpf.append({it.key(), NomeDoUsuario(it.key())});
    return resultado;
}

// Stops at the first break, so registros then holds the number of rows that passed before it.
ResultadoVerificacao VerificaDiario() {
    GaranteDiario();
    ResultadoVerificacao resultado;
    QString anterior;
    qint64 esperado = 1;
    PercorreDiario(1, std::nullopt, std::nullopt, [&](const RegistroDiario& r) {
        // Numbers run from 1 without gaps. With 1, 2, 4 the third row finds esperado at 3, and the
        // message says that NSR 3 is missing between 2 and 4.
        if (r.nsr != esperado) {
            resultado.quebra = QStringLiteral("Falta o NSR %1: depois do NSR %2 vem o NSR %3.").arg(esperado).arg(esperado - 1).arg(r.nsr);
            return false;
        }
        if (r.tipo == 7) {
            // Worked out again from the row and the hash of the punch before it, then compared
            // with the stored one.
            if (Afd::HashMarcacao(r, anterior) != r.hash) {
                resultado.quebra = QStringLiteral("NSR %1: o código hash da marcação não confere; o registro ou a "
                                                  "cadeia foi alterado a partir daqui.").arg(r.nsr);
                return false;
            }
            // Only punches move the chain on; rows of other types between them are checked for
            // their number alone.
            anterior = r.hash;
        }
        ++resultado.registros;
        ++esperado;
        return true;
    });
    return resultado;
}
