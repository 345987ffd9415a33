#include "EstacaoFalhas.h"

#include "Cadastros.h"
#include "data/EsquemaVesk.h"
#include "store/Conexao.h"
#include "store/ServidorConf.h"

#include <QDate>
#include <QFile>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

QString Iso(int n) { return QDate(2024, 3, 1).addDays(n - 1).toString(Qt::ISODate); }

LinhasEncontradas LeLinhasSqlite(const QString& arquivo) {
    LinhasEncontradas linhas;
    if (!QFile::exists(arquivo)) return linhas;  // deleted: no rows, nothing damaged
    sqlite3* banco = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &banco, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(banco);
        linhas.integro = false;
        return linhas;
    }
    sqlite3_busy_timeout(banco, 30000);
    auto lista = [&](const char* sql) {
        QStringList textos;
        sqlite3_stmt* comando = nullptr;
        if (sqlite3_prepare_v2(banco, sql, -1, &comando, nullptr) == SQLITE_OK)
            while (sqlite3_step(comando) == SQLITE_ROW)
                textos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(comando, 0)));
        sqlite3_finalize(comando);
        return textos;
    };
    linhas.dias = lista("SELECT DATA FROM PONTOS");
    linhas.integro = lista("PRAGMA integrity_check") == QStringList{QStringLiteral("ok")};
    sqlite3_close(banco);
    return linhas;
}

LinhasEncontradas LeLinhasPostgres(const QByteArray& conexao) {
    LinhasEncontradas linhas;
    PGconn* servidor = PQconnectdb(conexao.constData());
    PGresult* resultado = PQexec(servidor, "SELECT DATA::text FROM PONTOS");
    linhas.integro = PQresultStatus(resultado) == PGRES_TUPLES_OK;
    for (int l = 0; linhas.integro && l < PQntuples(resultado); ++l) linhas.dias << QString::fromUtf8(PQgetvalue(resultado, l, 0));
    PQclear(resultado);
    PQfinish(servidor);
    return linhas;
}

}  // namespace

LinhasEncontradas LeLinhas(const QString& pasta) {
    if (QFile::exists(pasta + "/servidor.conf")) return LeLinhasPostgres(LeConexaoDoServidor(pasta));
    return LeLinhasSqlite(pasta + "/vesk.sqlite");
}

void EscreveServidorConf(const QString& pasta, const QString& conexao) {
    QFile arquivo(pasta + "/servidor.conf");
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conexao.toUtf8() + '\n');
}

QString PrimeiroErro(MensagensRoteiro& caixas) {
    const QString texto = caixas.mostradas.isEmpty() ? QString() : caixas.mostradas.first().texto;
    caixas.limpa();
    return texto;
}

EstacaoFalhas::EstacaoFalhas(const QString& pastaDados, Cadastro cadastro) : pasta(pastaDados), banco(pastaDados) {
    banco.Open();
    if (cadastro == Cadastro::Cria) {
        CriaTabelasVesk(banco.conexao());
        AdicionaTurnoComercial(banco.conexao());
        TUsuario funcionario;
        funcionario.Codigo = 1;
        funcionario.Login = "u1";
        funcionario.Nome = "FUNCIONARIO 1";
        funcionario.Categoria = 0;
        funcionario.Tipo = 1;
        funcionario.Turno = 1;
        AdicionaUsuario(banco.conexao(), funcionario);
    }
    CarregaTurnos(banco, escala);
    CarregaUsuarios(banco, escala, usuarios);
}

bool EstacaoFalhas::Bate(int dia) {
    TPonto ponto = PontoEm(1, 0, QDateTime(QDate(2024, 3, 1).addDays(dia - 1), QTime(8, 0)));
    ++pedidos;
    const bool gravou = SalvaPontoMostrando(banco, escala, usuarios.lista.get(), ponto);
    (gravou ? relatados : naoRelatados).insert(Iso(dia));
    return gravou;
}

void EstacaoFalhas::Confere(const QString& caso) {
    const LinhasEncontradas encontradas = LeLinhas(pasta);
    const QSet<QString> dias(encontradas.dias.begin(), encontradas.dias.end());
    const int perdidos = static_cast<int>((relatados - dias).size());
    const int duplicados = static_cast<int>(encontradas.dias.size() - dias.size());
    qInfo("%s: %d pedidos, %d relatados gravados, %d linhas encontradas, %d perdidos, %d duplicados, "
          "%d recusados e ainda assim gravados, integridade %s",
          qPrintable(caso), pedidos, static_cast<int>(relatados.size()), static_cast<int>(encontradas.dias.size()),
          perdidos, duplicados, static_cast<int>((naoRelatados & dias).size()), encontradas.integro ? "ok" : "FALHOU");
    QCOMPARE(perdidos, 0);
    QCOMPARE(duplicados, 0);
    QVERIFY(encontradas.integro);
}
