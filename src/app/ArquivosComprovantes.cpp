#include "app/ArquivosComprovantes.h"

#include "app/PastaPrivada.h"
#include "store/ArquivoPrivado.h"
#include "settings/Erro.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cerrno>

namespace {

// A name of the same code and second is no longer enough: a name planted in advance
// only makes the creation fail, and it is tried again under another.
constexpr int TentativasDeNome = 4;

QString NomeAleatorio(int codigo) {
    return QStringLiteral("comprovantes-%1-%2.pdf")
        .arg(codigo)
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

}  // namespace

ArquivosComprovantes::ArquivosComprovantes(QObject* parent) : QObject(parent) {}

ArquivosComprovantes::~ArquivosComprovantes() { RemoveUltimo(); }

QString ArquivosComprovantes::Pasta() {
    const QString execucao = PastaDeExecucao();
    if (!execucao.isEmpty()) return execucao;
    if (!temporaria_) temporaria_ = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("vozer-XXXXXX")));
    if (!temporaria_->isValid()) {
        const QString falha = temporaria_->errorString();
        temporaria_.reset();
        throw Erro(falha);
    }
    return temporaria_->path();
}

void ArquivosComprovantes::RemoveUltimo() {
    if (!ultimo_.isEmpty()) QFile::remove(ultimo_);
    ultimo_.clear();
}

QString ArquivosComprovantes::Grava(const QByteArray& pdf, int codigo) {
    RemoveUltimo();
    const QDir pasta(Pasta());
    for (int tentativa = 1;; ++tentativa) {
        const QString caminho = pasta.filePath(NomeAleatorio(codigo));
        const int descritor = CriaArquivoNovoPrivado(caminho);
        if (descritor < 0 && errno == EEXIST && tentativa < TentativasDeNome) continue;
        if (descritor < 0) throw Erro(qt_error_string(errno));
        ultimo_ = caminho;  // from here on it is this station's to remove
        QFile arquivo;
        if (!arquivo.open(descritor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) ||
            arquivo.write(pdf) != pdf.size() || !arquivo.flush()) {
            const QString falha = arquivo.errorString();
            RemoveUltimo();
            throw Erro(falha);
        }
        return caminho;
    }
}
