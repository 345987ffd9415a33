#include "ArquivoRegistro.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <optional>

namespace {

struct LinhaDoArquivo {
    QString texto;
    bool legivel;  // false when its bytes were not valid in the file's encoding
};

// The lines of the file, decoded as UTF-8 unless a byte-order mark says otherwise
// (a registry export saved as UTF-16, for instance).
QList<LinhaDoArquivo> Linhas(const QByteArray& conteudo) {
    QStringDecoder decodificador(QStringConverter::encodingForData(conteudo).value_or(QStringConverter::Utf8));
    const QString texto = decodificador(conteudo);
    const bool comErros = decodificador.hasError();
    QList<LinhaDoArquivo> linhas;
    for (QStringView linha : QStringView(texto).split(QLatin1Char('\n'))) {
        if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
        linhas.append({linha.toString(), !(comErros && linha.contains(QChar::ReplacementCharacter))});
    }
    return linhas;
}

// "[nome da chave]"; false for a damaged header or a key deletion ("[-...]").
bool LeCabecalhoDeChave(const QString& linha, bool legivel, QString& nome) {
    if (!legivel || !linha.endsWith(QLatin1Char(']'))) return false;
    nome = linha.mid(1, linha.size() - 2).trimmed();
    return !nome.isEmpty() && !nome.startsWith(QLatin1Char('-'));
}

// The value's name at the start of the line: "nome", or @ for the key's default value.
bool LeNomeDoValor(const QString& linha, qsizetype& pos, QString& nome) {
    if (linha.startsWith(QLatin1Char('@'))) {
        nome.clear();
        pos = 1;
        return true;
    }
    QString causa;
    pos = 0;
    return LeEntreAspas(linha, pos, nome, causa);
}

// A line that cannot go on the hex data of the line before it.
bool ComecaOutraLinha(const QString& linha) {
    const QString texto = linha.trimmed();
    return texto.isEmpty() || texto.startsWith(QLatin1Char('"')) || texto.startsWith(QLatin1Char('[')) ||
           texto.startsWith(QLatin1Char('@'));
}


// The value on line i, with the lines its hex data goes on over (i is left on the last
// of them); nothing when the line does not even name a value.
std::optional<ValorRegistro> LeValor(const QList<LinhaDoArquivo>& linhas, qsizetype& i) {
    const QString linha = linhas[i].texto.trimmed();
    QString nome;
    qsizetype pos = 0;
    if (!LeNomeDoValor(linha, pos, nome)) return std::nullopt;

    const QString resto = linha.mid(pos).trimmed();
    if (!resto.startsWith(QLatin1Char('=')))
        return ValorRegistro::Danificado(nome, QStringLiteral("falta o sinal de igual depois do nome"));
    QString dados = resto.mid(1).trimmed();
    bool legivel = linhas[i].legivel;
    while (dados.startsWith(QLatin1String("hex"), Qt::CaseInsensitive) && dados.endsWith(QLatin1Char('\\'))) {
        dados.chop(1);
        if (i + 1 == linhas.size() || ComecaOutraLinha(linhas[i + 1].texto))
            return ValorRegistro::Danificado(nome, QStringLiteral("dados hexadecimais interrompidos (linha truncada)"));
        ++i;
        legivel = legivel && linhas[i].legivel;
        dados += linhas[i].texto.trimmed();
    }
    if (!legivel)
        return ValorRegistro::Danificado(nome, QStringLiteral("caracteres em codificação inválida (o arquivo deve estar em UTF-8)"));
    return ValorRegistro::DeDados(nome, dados);
}

}  // namespace

QString ArquivoRegistro::CaminhoPadrao() {
    const QString definido = qEnvironmentVariable("VOZER_REGISTRO");
    if (!definido.isEmpty()) return definido;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tolvan/Vozer.reg");
}

ArquivoRegistro::ArquivoRegistro(const QString& caminho) : caminho_(caminho) {}

bool ArquivoRegistro::Abre() {
    QFile arquivo(caminho_);
    if (!arquivo.open(QIODevice::ReadOnly)) return false;
    const QByteArray conteudo = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError) return false;
    Interpreta(conteudo);
    return true;
}

void ArquivoRegistro::Interpreta(const QByteArray& conteudo) {
    chaves_.clear();
    indiceChaves_.clear();
    const QList<LinhaDoArquivo> linhas = Linhas(conteudo);
    qsizetype chave = -1;  // the key of the lines that follow; none after a damaged header
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas[i].texto.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';'))) continue;
        if (linha.startsWith(QLatin1Char('['))) {
            QString nome;
            chave = LeCabecalhoDeChave(linha, linhas[i].legivel, nome) ? ObtemChave(nome) : -1;
            continue;
        }
        if (chave < 0) continue;
        if (const std::optional<ValorRegistro> valor = LeValor(linhas, i)) DefineEm(chave, *valor);
    }
}

qsizetype ArquivoRegistro::IndiceDaChave(const QString& nome) const {
    return indiceChaves_.value(nome.toCaseFolded(), -1);
}

qsizetype ArquivoRegistro::ObtemChave(const QString& nome) {
    const qsizetype indice = IndiceDaChave(nome);
    if (indice >= 0) return indice;
    chaves_.append({nome, {}, {}});
    indiceChaves_.insert(nome.toCaseFolded(), chaves_.size() - 1);
    return chaves_.size() - 1;
}

bool ArquivoRegistro::ExisteChave(const QString& chave) const { return IndiceDaChave(chave) >= 0; }

const ValorRegistro* ArquivoRegistro::Valor(const QString& chave, const QString& nome) const {
    const qsizetype indice = IndiceDaChave(chave);
    if (indice < 0) return nullptr;
    const Chave& daChave = chaves_[indice];
    const qsizetype valor = daChave.indiceValores.value(nome.toCaseFolded(), -1);
    return valor < 0 ? nullptr : &daChave.valores[valor];
}

void ArquivoRegistro::DefineEm(qsizetype chave, const ValorRegistro& valor) {
    Chave& daChave = chaves_[chave];
    const QString nome = valor.Nome().toCaseFolded();
    const qsizetype existente = daChave.indiceValores.value(nome, -1);
    if (existente >= 0) {
        daChave.valores[existente] = valor;
        return;
    }
    daChave.valores.append(valor);
    daChave.indiceValores.insert(nome, daChave.valores.size() - 1);
}
