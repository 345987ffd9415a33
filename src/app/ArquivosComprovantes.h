#pragma once

// Where the station leaves the receipts' PDF for the desktop's reader: under a name no one
// can guess, in a folder of the user's own ($XDG_RUNTIME_DIR, else a private temporary
// folder made for this run), created afresh with no link followed, readable by the user
// alone. The reader is started apart and says nothing of when it has read the file, so
// the file stays until the next receipts or the end of the station, and then goes.

#include <QObject>
#include <QString>

#include <memory>

class QTemporaryDir;

class ArquivosComprovantes : public QObject {
public:
    explicit ArquivosComprovantes(QObject* parent = nullptr);
    ~ArquivosComprovantes() override;

    // Writes the PDF of the employee's receipts, removing the one written before; its
    // path. Raises Erro with the system's words when it cannot be written.
    QString Grava(const QByteArray& pdf, int codigo);

private:
    QString Pasta();
    void RemoveUltimo();

    std::unique_ptr<QTemporaryDir> temporaria_;  // only when there is no runtime folder
    QString ultimo_;
};
