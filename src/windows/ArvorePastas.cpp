/*
 * Serves the folders of the file system to a Qt view as a tree of nodes that grows on demand, each
 * index carrying a pointer to its node. A view asks hasChildren and canFetchMore, and fetchMore
 * then lists that one folder from disk, once. Nodes are added but not moved or removed while the
 * model lives, so the pointers and row numbers held in indexes stay good. The search by path walks
 * the same nodes and reads each level it passes through.
 */
#include "ArvorePastas.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QStyle>

#include <algorithm>

// A node owns its children; pai only points back and is null for the two top entries. linha is the
// node's position among its siblings, kept so that parent() can build an index without a search;
// sorting or removing siblings later would make it wrong.
struct ArvorePastas::No {
    QString caminho;
    QString nome;
    No* pai = nullptr;
    int linha = 0;
    // Tells a folder not read yet from one that was read and has no subfolders; filhos is empty in
    // both cases.
    bool lido = false;
    std::vector<std::unique_ptr<No>> filhos;

    No(QString caminhoDoNo, QString nomeDoNo, No* paiDoNo, int linhaDoNo)
        : caminho(std::move(caminhoDoNo)), nome(std::move(nomeDoNo)), pai(paiDoNo), linha(linhaDoNo) {}
};

namespace {

// The root already ends in a slash, so "/" and "etc" give "/etc", not "//etc". An empty name gives
// the folder with a closing slash, the prefix that the search by path compares with.
QString Juntos(const QString& pasta, const QString& nome) {
    return pasta.endsWith(QLatin1Char('/')) ? pasta + nome : pasta + QLatin1Char('/') + nome;
}

// The subfolders' names, hidden ones included, in the order of a listing for people.
QStringList Subpastas(const QString& caminho) {
    QStringList nomes =
        QDir(caminho).entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    QCollator ordem;
    // Digits compare as numbers: "Pasta2" comes before "Pasta10".
    ordem.setNumericMode(true);
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(nomes.begin(), nomes.end(), ordem);
    return nomes;
}

}  // namespace

ArvorePastas::ArvorePastas(QObject* parent)
    : QAbstractItemModel(parent), icone_(QApplication::style()->standardIcon(QStyle::SP_DirIcon)) {
    const QString casa = QDir::homePath();
    topo_.push_back(std::make_unique<No>(casa, QStringLiteral("Pasta pessoal (%1)").arg(casa), nullptr, 0));
    topo_.push_back(std::make_unique<No>(QStringLiteral("/"), QStringLiteral("/"), nullptr, 1));
}

ArvorePastas::~ArvorePastas() = default;

// Null stands for the invalid index, the unseen level above the two top entries, so callers have
// to check for it.
ArvorePastas::No* ArvorePastas::NoDe(const QModelIndex& indice) const {
    return indice.isValid() ? static_cast<No*>(indice.internalPointer()) : nullptr;
}

QModelIndex ArvorePastas::IndiceDe(No* no) const { return no ? createIndex(no->linha, 0, no) : QModelIndex(); }

QModelIndex ArvorePastas::index(int linha, int coluna, const QModelIndex& pai) const {
    const auto& filhos = pai.isValid() ? NoDe(pai)->filhos : topo_;
    if (coluna != 0 || linha < 0 || linha >= static_cast<int>(filhos.size())) return {};
    return createIndex(linha, 0, filhos[static_cast<size_t>(linha)].get());
}

QModelIndex ArvorePastas::parent(const QModelIndex& indice) const {
    const No* no = NoDe(indice);
    return no ? IndiceDe(no->pai) : QModelIndex();
}

int ArvorePastas::rowCount(const QModelIndex& pai) const {
    // By Qt's convention for trees, only column 0 has children.
    if (pai.column() > 0) return 0;
    return static_cast<int>(pai.isValid() ? NoDe(pai)->filhos.size() : topo_.size());
}

int ArvorePastas::columnCount(const QModelIndex&) const { return 1; }

QVariant ArvorePastas::data(const QModelIndex& indice, int papel) const {
    const No* no = NoDe(indice);
    if (!no) return {};
    if (papel == Qt::DisplayRole) return no->nome;
    if (papel == Qt::DecorationRole) return icone_;
    if (papel == Qt::ToolTipRole) return no->caminho;
    return {};
}

// Until it is read, a folder may have subfolders; once read, it has what was found.
bool ArvorePastas::hasChildren(const QModelIndex& pai) const {
    const No* no = NoDe(pai);
    return !no || !no->lido || !no->filhos.empty();
}

bool ArvorePastas::canFetchMore(const QModelIndex& pai) const {
    const No* no = NoDe(pai);
    return no && !no->lido;
}

void ArvorePastas::fetchMore(const QModelIndex& pai) {
    No* no = NoDe(pai);
    if (!no || no->lido) return;
    // Set before the signals below go out, so that a view asking again from within them does not
    // start a second listing.
    no->lido = true;
    const QStringList nomes = Subpastas(no->caminho);
    if (nomes.isEmpty()) {
        emit dataChanged(pai, pai);  // no arrow any more
        return;
    }
    // The last row is inclusive: three names announce rows 0 to 2. An empty list has to leave
    // earlier, as it would announce 0 to -1.
    beginInsertRows(pai, 0, static_cast<int>(nomes.size()) - 1);
    // Each child's row is the list's size before it is added, so the first gets 0.
    for (const QString& nome : nomes)
        no->filhos.push_back(std::make_unique<No>(Juntos(no->caminho, nome), nome, no, static_cast<int>(no->filhos.size())));
    endInsertRows();
}

QString ArvorePastas::filePath(const QModelIndex& indice) const {
    const No* no = NoDe(indice);
    return no ? no->caminho : QString();
}

QModelIndex ArvorePastas::index(const QString& caminho) {
    const QFileInfo pasta(caminho);
    if (!pasta.isDir()) return {};
    const QString alvo = QDir::cleanPath(pasta.absoluteFilePath());
    const QString casa = topo_[0]->caminho;
    // The closing slash in the prefix matters: with the home folder /home/x, /home/x/a belongs
    // under it but /home/x2 goes under the root.
    No* no = alvo == casa || alvo.startsWith(Juntos(casa, QString())) ? topo_[0].get() : topo_[1].get();
    // With the home folder /home/x, /home/x/a/b loses its first 7 characters and leaves "a" and
    // "b". The home folder itself leaves no parts, and its top entry is the answer.
    const QStringList partes = alvo.mid(no->caminho.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& parte : partes) {
        fetchMore(IndiceDe(no));
        const auto achado = std::find_if(no->filhos.begin(), no->filhos.end(),
                                         [&](const std::unique_ptr<No>& filho) { return filho->nome == parte; });
        // Also the result for a folder created after its parent was read, as a level is not listed
        // again.
        if (achado == no->filhos.end()) return {};
        no = achado->get();
    }
    return IndiceDe(no);
}
