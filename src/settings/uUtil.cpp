#include "uUtil.h"

#include "ArquivoRegistro.h"
#include "Falhas.h"

#include <QDir>

#include <cups/cups.h>

namespace {

const QString ChaveVozer = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer");

void SalvaParametro(const ValorRegistro& valor) {
    MostraFalhaDe(QStringLiteral("Erro ao salvar parametro."),
                  [&] { ArquivoRegistro::GravaValor(ArquivoRegistro::CaminhoPadrao(), ChaveVozer, valor); });
}

// Reads the named value with 'le'. A missing file, key or value answers false silently;
// a value that 'le' refuses (another type, damaged) answers false after the error box.
template <typename T, typename Leitor>
bool LeParametro(const QString& nome, T& valor, Leitor le) {
    bool lido = false;
    MostraFalhaDe(QStringLiteral("Erro ao ler parametro."), [&] {
        ArquivoRegistro registro;
        if (!registro.Abre()) return;
        const ValorRegistro* existente = registro.Valor(ChaveVozer, nome);
        if (!existente) return;
        valor = le(*existente);
        lido = true;
    });
    return lido;
}

QString MaiusculasAscii(const QString& texto) {
    QString maiusculas = texto;
    for (QChar& c : maiusculas)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return maiusculas;
}

}  // namespace

void SalvaParametroTexto(const QString& nome, const QString& valor) {
    SalvaParametro(ValorRegistro::DeTexto(nome, valor));
}

void SalvaParametroInteiro(const QString& nome, int valor) {
    SalvaParametro(ValorRegistro::DeInteiro(nome, static_cast<quint32>(valor)));
}

bool LeParametroTexto(const QString& nome, QString& valor) {
    return LeParametro(nome, valor, [](const ValorRegistro& lido) { return lido.ComoTexto(); });
}

bool LeParametroInteiro(const QString& nome, int& valor) {
    return LeParametro(nome, valor, [](const ValorRegistro& lido) { return lido.ComoInteiro(); });
}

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

bool ExisteImpressora() {
    cups_dest_t* destinos = nullptr;
    const int quantos = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    cupsFreeDests(quantos, destinos);
    return quantos > 0;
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
    constexpr qint64 MsPorDia = 86400000;
    return fim >= inicio ? fim - inicio : MsPorDia - (inicio - fim);
}
