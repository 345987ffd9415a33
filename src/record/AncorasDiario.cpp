#include "record/AncorasDiario.h"

#include "record/AcrescimoDeLinhas.h"
#include "record/TextoDoRegistro.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <mutex>

namespace {

QString Sha256(const QByteArray& dados) {
    return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex());
}

// A text as the table keeps it (TextoGravado), in UTF-8: a control character is one byte
// there and never part of another character's bytes, so it is blanked in the bytes.
void AcrescentaTexto(QByteArray& colunas, const QString& texto) {
    const qsizetype inicio = colunas.size();
    colunas += texto.toUtf8();
    for (qsizetype i = inicio; i < colunas.size(); ++i)
        if (static_cast<uchar>(colunas[i]) < 0x20 || colunas[i] == '\x7f') colunas[i] = ' ';
    colunas += '\x1f';
}

void AcrescentaNumero(QByteArray& colunas, qint64 valor) {
    char digitos[24];
    const auto fim = std::to_chars(std::begin(digitos), std::end(digitos), valor).ptr;
    colunas.append(digitos, fim - digitos);
    colunas += '\x1f';
}

// The columns in table order, as the table gives them back (control characters as blanks,
// NULL as the empty text or 0), each ended by a unit separator.
QString ResumoDasColunas(const RegistroDiario& r) {
    QByteArray colunas;
    colunas.reserve(512);
    const auto junta = [&](const QString& texto) { AcrescentaTexto(colunas, texto); };
    const auto numero = [&](qint64 valor) { AcrescentaNumero(colunas, valor); };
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
    QByteArray linha;
    linha.reserve(256);
    linha += QByteArray::number(a.nsr);
    linha += ' ';
    linha += a.gravacao.toUtf8();
    linha += ' ';
    linha += a.hash.toLatin1();
    linha += ' ';
    linha += a.colunas.toLatin1();
    if (!a.hashDiario.isEmpty()) {
        linha += ' ';
        linha += a.hashDiario.toLatin1();
    }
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
    // The folder's real path is looked up at every call (a link to it may have been moved,
    // the folder swapped); the name is worked out again only when that path, or the
    // station's data folder, is another than at the last call.
    struct Nomeado {
        QString pasta;
        QByteArray local8Bit;  // pasta's
        QByteArray real;       // the folder's real path when named
        QString dadosEstacao;
        QString arquivo;
    };
    static std::mutex trava;
    static Nomeado ultimo;
    const std::lock_guard guarda(trava);
    if (ultimo.pasta != pastaDados) ultimo = {pastaDados, QFile::encodeName(pastaDados), {}, {}, {}};
    char real[PATH_MAX];
    const bool existe = ::realpath(ultimo.local8Bit.constData(), real) != nullptr;
    const QString dadosEstacao = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (existe && ultimo.real == real && ultimo.dadosEstacao == dadosEstacao) return ultimo.arquivo;
    const QFileInfo pasta(pastaDados);
    const QString caminho = pasta.canonicalFilePath().isEmpty() ? pasta.absoluteFilePath() : pasta.canonicalFilePath();
    ultimo.real = existe ? QByteArray(real) : QByteArray();
    ultimo.dadosEstacao = dadosEstacao;
    ultimo.arquivo = dadosEstacao + QStringLiteral("/Tolvan/VESK/Ancoras/diario-") + Sha256(QFile::encodeName(caminho)).left(16) +
                     QStringLiteral(".txt");
    return ultimo.arquivo;
}

void GravaAncora(const QString& arquivo, const RegistroDiario& registro) { AcrescentaLinha(arquivo, LinhaDaAncora(AncoraDe(registro))); }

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
