#include "record/AncorasDiario.h"

#include "record/TextoDoRegistro.h"
#include "settings/Erro.h"
#include "store/ArquivoPrivado.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString Sha256(const QByteArray& dados) {
    return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex());
}

// The columns in table order, as the table gives them back (control characters as blanks,
// NULL as the empty text or 0), each ended by a unit separator.
QString ResumoDasColunas(const RegistroDiario& r) {
    QByteArray colunas;
    const auto junta = [&](const QString& texto) { colunas += TextoGravado(texto).toUtf8() + '\x1f'; };
    const auto numero = [&](qint64 valor) { junta(QString::number(valor)); };
    numero(r.nsr);
    numero(r.tipo);
    junta(r.operacao);
    numero(r.codUsuario);
    junta(r.cpf);
    junta(r.nome);
    junta(r.dia);
    junta(r.dataHora);
    junta(r.gravacao);
    junta(r.estacao);
    junta(r.coletor);
    numero(r.offline ? 1 : 0);
    numero(r.tipo == 2 ? r.tipoDocumento : 0);
    junta(r.documento);
    junta(r.cnoCaepf);
    junta(r.local);
    junta(r.cpfResponsavel);
    numero(r.marcacao);
    junta(r.hash);
    return Sha256(colunas);
}

bool Hexadecimal64(QByteArrayView texto) {
    if (texto.size() != 64) return false;
    for (const char c : texto)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

AncoraDiario AncoraDe(const RegistroDiario& r) {
    AncoraDiario ancora{.nsr = r.nsr, .gravacao = TextoGravado(r.gravacao), .hash = r.hash, .colunas = ResumoDasColunas(r),
                        .hashDiario = r.hashDiario};
    if (ancora.hash.isEmpty()) ancora.hash = ancora.colunas;
    return ancora;
}

QByteArray LinhaDaAncora(const AncoraDiario& a) {
    QByteArray linha = QByteArray::number(a.nsr) + ' ' + a.gravacao.toUtf8() + ' ' + a.hash.toLatin1() + ' ' + a.colunas.toLatin1();
    if (!a.hashDiario.isEmpty()) linha += ' ' + a.hashDiario.toLatin1();
    return linha + '\n';
}

std::optional<AncoraDiario> AncoraDaLinha(QByteArrayView linha) {
    const QList<QByteArray> campos = linha.toByteArray().split(' ');
    if (campos.size() < 4 || campos.size() > 5 || campos[1].isEmpty() || !Hexadecimal64(campos[2]) ||
        !Hexadecimal64(campos[3]) || (campos.size() == 5 && !Hexadecimal64(campos[4])))
        return std::nullopt;
    bool ok = false;
    const qint64 nsr = campos[0].toLongLong(&ok);
    if (!ok || nsr <= 0) return std::nullopt;
    return AncoraDiario{.nsr = nsr, .gravacao = QString::fromUtf8(campos[1]), .hash = QString::fromLatin1(campos[2]),
                        .colunas = QString::fromLatin1(campos[3]),
                        .hashDiario = campos.size() == 5 ? QString::fromLatin1(campos[4]) : QString()};
}

QString ArquivoDeAncoras(const QString& pastaDados) {
    const QFileInfo pasta(pastaDados);
    const QString caminho = pasta.canonicalFilePath().isEmpty() ? pasta.absoluteFilePath() : pasta.canonicalFilePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tolvan/VESK/Ancoras/diario-") +
           Sha256(QFile::encodeName(caminho)).left(16) + QStringLiteral(".txt");
}

void GravaAncora(const QString& arquivo, const RegistroDiario& registro) {
    const QByteArray linha = LinhaDaAncora(AncoraDe(registro));
    const QByteArray caminho = QFile::encodeName(arquivo);
    const auto abre = [&] { return ::open(caminho.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600); };
    int descritor = abre();
    if (descritor < 0 && errno == ENOENT) {  // the first line: its folder is made once, not at every punch
        const QString pasta = QFileInfo(arquivo).path();
        if (!CriaPastaPrivada(pasta)) throw Erro(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
        descritor = abre();
    }
    if (descritor < 0) throw Erro(QStringLiteral("Não foi possível abrir \"%1\": %2").arg(arquivo, qt_error_string(errno)));
    const ssize_t escritos = ::write(descritor, linha.constData(), static_cast<size_t>(linha.size()));
    const int falha = escritos < 0 ? errno : (escritos == linha.size() ? 0 : ENOSPC);
    ::close(descritor);
    if (falha != 0) throw Erro(QStringLiteral("Não foi possível gravar em \"%1\": %2").arg(arquivo, qt_error_string(falha)));
}

QStringList AncoraLinhasGravadas(const QString& pastaDados, const QList<RegistroDiario>& linhas) {
    const QString arquivo = ArquivoDeAncoras(pastaDados);
    try {
        for (const RegistroDiario& r : linhas) GravaAncora(arquivo, r);
    } catch (const std::exception& e) {
        return {QStringLiteral("A alteração foi gravada no registro de ponto, mas não a sua âncora fora da base de dados: %1")
                    .arg(QString::fromUtf8(e.what()))};
    }
    return {};
}
