#include "store/BaseNova.h"

#include "store/Banco.h"
#include "store/Conexao.h"
#include "data/TabelasVesk.h"

#include <QFile>

void CriaBaseNova(const QString& pasta) {
    CriaBaseSqlite(pasta);
    try {
        const std::unique_ptr<Conexao> conexao = AbreConexao(pasta);
        conexao->Transacao(TipoTransacao::Esquema, 0, [&] {
            for (const QString& comando : ComandosCriacao(LayoutVesk::Atual())) conexao->Executa(comando);
        });
    } catch (...) {
        for (const char* arquivo : {"/vesk.sqlite", "/vesk.sqlite-wal", "/vesk.sqlite-shm"})
            QFile::remove(pasta + QLatin1String(arquivo));
        throw;
    }
}
