#include "uUtil.h"

#include "Configuracoes.h"
#include "Falhas.h"
#include "Milissegundos.h"

#include <QDir>

namespace {

void SalvaParametro(const QString& nome, const QVariant& valor) {
    RelancaComo(QStringLiteral("Erro ao salvar parametro."), [&] {
        try {
            GravaConfiguracoes({{nome, valor}});
        } catch (const Erro& e) {
            throw Erro(QStringLiteral("O valor '%1' não foi gravado em \"%2\": %3.")
                           .arg(nome, CaminhoConfiguracoes(), MensagemDe(e)));
        }
    });
}

// Reads the named value with 'le'. A missing file or value answers false; a value that
// 'le' refuses (another kind) raises.
template <typename T, typename Leitor>
bool LeParametro(const QString& nome, T& valor, Leitor le) {
    return RelancaComo(QStringLiteral("Erro ao ler parametro."), [&] {
        const QVariant guardado = LeConfiguracao(nome);
        if (!guardado.isValid()) return false;
        valor = le(nome, guardado);
        return true;
    });
}

// What the file holds, in the words of the read error. A value just written in this
// process reads back as the variant it was written with; from the file, as text.
QString DescricaoDoTipo(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::QString: return QStringLiteral("texto");
    case QMetaType::Int: return QStringLiteral("número inteiro");
    case QMetaType::QStringList: return QStringLiteral("lista de textos");
    case QMetaType::QByteArray: return QStringLiteral("dado binário");
    default: return QStringLiteral("valor do tipo %1").arg(QString::fromLatin1(valor.typeName()));
    }
}

[[noreturn]] void RecusaLeitura(const QString& nome, const QString& esperado, const QVariant& valor) {
    throw Erro(QStringLiteral("Tipo de dado inválido para '%1': esperado %2, encontrado %3")
                   .arg(nome, esperado, DescricaoDoTipo(valor)));
}

QString ComoTexto(const QString& nome, const QVariant& valor) {
    if (valor.typeId() == QMetaType::QString) return valor.toString();
    if (valor.typeId() == QMetaType::Int) return QString::number(valor.toInt());
    RecusaLeitura(nome, QStringLiteral("texto"), valor);
}

int ComoInteiro(const QString& nome, const QVariant& valor) {
    if (valor.typeId() == QMetaType::Int) return valor.toInt();
    bool numero = false;
    const int lido = valor.typeId() == QMetaType::QString ? valor.toString().toInt(&numero) : 0;
    if (!numero) RecusaLeitura(nome, QStringLiteral("número inteiro"), valor);
    return lido;
}

QString MaiusculasAscii(const QString& texto) {
    QString maiusculas = texto;
    for (QChar& c : maiusculas)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return maiusculas;
}

}  // namespace

void SalvaParametroTexto(const QString& nome, const QString& valor) { SalvaParametro(nome, valor); }

void SalvaParametroInteiro(const QString& nome, int valor) { SalvaParametro(nome, valor); }

bool LeParametroTexto(const QString& nome, QString& valor) { return LeParametro(nome, valor, ComoTexto); }

bool LeParametroInteiro(const QString& nome, int& valor) { return LeParametro(nome, valor, ComoInteiro); }

bool LeParametroLogico(const QString& nome, bool& valor) {
    int numero = 0;
    if (!LeParametroInteiro(nome, numero)) return false;
    valor = numero >= 1;
    return true;
}

int LogicoParaInteiro(bool valor) { return valor ? 1 : 0; }

QString PastaTemporaria() {
    const QString pasta = QDir::tempPath();
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

void FiltraTeclaNumerica(void* /*sender*/, QChar& tecla) {
    const char16_t c = tecla.unicode();
    if (c != 8 && c != 13 && (c < '0' || c > '9')) tecla = QChar(0);
}

QString SubstituiTexto(const QString& padrao, const QString& novo, const QString& texto) {
    if (padrao.isEmpty()) return texto;
    const QString padraoMaiusculo = MaiusculasAscii(padrao);
    const QString textoMaiusculo = MaiusculasAscii(texto);
    qsizetype achado = textoMaiusculo.indexOf(padraoMaiusculo);
    if (achado < 0) return texto;

    QString resultado;
    qsizetype inicio = 0;
    while (achado >= 0) {
        resultado.append(QStringView(texto).mid(inicio, achado - inicio)).append(novo);
        inicio = achado + padraoMaiusculo.size();
        achado = textoMaiusculo.indexOf(padraoMaiusculo, inicio);
    }
    return resultado.append(QStringView(texto).mid(inicio));
}

qint64 DiferencaHoras(qint64 fim, qint64 inicio) {
    return fim >= inicio ? fim - inicio : MsPorDia - (inicio - fim);
}

bool ExisteImpressora(const ListaImpressoras& lista) { return lista && !lista().isEmpty(); }
