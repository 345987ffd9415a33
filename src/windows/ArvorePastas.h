#pragma once

// The folders of the file system as a tree for the folder picker: folders only, hidden
// ones included, with two entries at the top level, the user's home folder and the root
// of the file system. A folder's subfolders are read when it is first expanded.

#include <QAbstractItemModel>
#include <QIcon>
#include <memory>
#include <vector>

class ArvorePastas : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit ArvorePastas(QObject* parent = nullptr);
    ~ArvorePastas() override;

    // The entry of that folder, read down to it from the top entry that holds it (the
    // home folder for a folder inside it); invalid for a path that is no folder.
    QModelIndex index(const QString& caminho);
    using QAbstractItemModel::index;
    QString filePath(const QModelIndex& indice) const;

    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;
    QModelIndex parent(const QModelIndex& indice) const override;
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& pai = {}) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;

private:
    struct No;
    No* NoDe(const QModelIndex& indice) const;
    QModelIndex IndiceDe(No* no) const;

    std::vector<std::unique_ptr<No>> topo_;
    QIcon icone_;
};
