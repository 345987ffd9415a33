// The directory list on its own: the users it holds, lookups by code and by name,
// and the positional access.

#include "settings/Erro.h"
#include "attendance/uUsuario.h"

#include <QtTest>

namespace {

std::unique_ptr<TUsuario> Novo(int codigo, const QString& nome) {
    auto usuario = std::make_unique<TUsuario>();
    usuario->Codigo = codigo;
    usuario->Nome = nome;
    return usuario;
}

}  // namespace

class TstUsuariosLista : public QObject {
    Q_OBJECT

private slots:
    void usuarioNovo();
    void nuloNaoEntra();
    void codigoRepetidoAchaOPrimeiro();
    void localizaNome_data();
    void localizaNome();
    void itemForaDosLimites();
};

void TstUsuariosLista::usuarioNovo() {
    const TUsuario usuario;
    QCOMPARE(usuario.Codigo, -1);
    QCOMPARE(usuario.Categoria, 1);
    QCOMPARE(usuario.Tipo, 0);
    QCOMPARE(usuario.Turno.value_or(0), 0);
    QCOMPARE(usuario.Ramal, 0);
    QVERIFY(!usuario.Contato);
}

void TstUsuariosLista::nuloNaoEntra() {
    TListaUsuarios lista;
    TUsuario* jose = lista.Adiciona(Novo(7, QStringLiteral("JOSE")));
    QCOMPARE(lista.Adiciona(nullptr), nullptr);
    lista.Adiciona(Novo(7, QStringLiteral("JOSE")));  // another object with the same data
    QCOMPARE(lista.Count(), 2);
    QCOMPARE(lista.Item(0), jose);
}

void TstUsuariosLista::codigoRepetidoAchaOPrimeiro() {
    TListaUsuarios lista;
    lista.Adiciona(Novo(3, QStringLiteral("BIA")));
    TUsuario* primeiro = lista.Adiciona(Novo(7, QStringLiteral("ANA")));
    lista.Adiciona(Novo(7, QStringLiteral("CAIO")));
    QCOMPARE(lista.LocalizaCodigo(7), primeiro);
    QCOMPARE(lista.LocalizaCodigo(8), nullptr);
}

void TstUsuariosLista::localizaNome_data() {
    QTest::addColumn<QString>("procurado");
    QTest::addColumn<int>("posicao");  // -1: not found
    QTest::newRow("minúsculas") << "jose maria" << 0;
    QTest::newRow("acento em minúscula") << "josé" << 1;
    QTest::newRow("cedilha e til") << "joão da conceição" << 2;
    QTest::newRow("espaço no fim") << "jose maria " << -1;
    QTest::newRow("sem o acento não é o mesmo nome") << "jose" << -1;
    QTest::newRow("parte do nome") << "maria" << -1;
    QTest::newRow("vazio") << "" << -1;
}

void TstUsuariosLista::localizaNome() {
    QFETCH(QString, procurado);
    QFETCH(int, posicao);
    TListaUsuarios lista;
    lista.Adiciona(Novo(1, QStringLiteral("JOSE MARIA")));
    lista.Adiciona(Novo(2, QStringLiteral("JOSÉ")));
    lista.Adiciona(Novo(3, QStringLiteral("João da Conceição")));
    lista.Adiciona(Novo(4, QStringLiteral("JOSÉ")));
    QCOMPARE(lista.LocalizaNome(procurado), posicao < 0 ? nullptr : lista.Item(posicao));
}

void TstUsuariosLista::itemForaDosLimites() {
    TListaUsuarios lista;
    lista.Adiciona(Novo(1, QStringLiteral("ANA")));
    QVERIFY_THROWS_EXCEPTION(Erro, lista.Item(1));
    QVERIFY_THROWS_EXCEPTION(Erro, lista.Item(-1));
    try {
        lista.Item(5);
    } catch (const Erro& e) {
        QCOMPARE(MensagemDe(e), QStringLiteral("Índice da lista fora dos limites (5)"));
    }
}

QTEST_GUILESS_MAIN(TstUsuariosLista)
#include "tst_usuarios_lista.moc"
