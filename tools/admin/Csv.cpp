/*
 * Reads a CSV file in two stages: first the file is cut into numbered lines, each decoded alone,
 * then a line is split into fields under a separator. Bad UTF-8 does not stop the first stage; it
 * travels as a flag in the line and raises Erro when that line's fields are asked for. An error
 * can therefore be tied to one line, and the others can still be read.
 */
#include "Csv.h"

#include "settings/Erro.h"

#include <QFile>

QStringList DivideLinhaCsv(const QString& linha, QChar separador) {
    QStringList campos;
    int i = 0;
    const int n = linha.size();
    while (true) {
        QString campo;
        while (i < n && linha[i] == QLatin1Char(' ')) ++i;
        if (i < n && linha[i] == QLatin1Char('"')) {
            ++i;
            while (true) {
                if (i >= n) throw Erro(QStringLiteral("aspas não fechadas"));
                if (linha[i] == QLatin1Char('"')) {
                    // A doubled quote stands for one: "a""b" in quotes reads as a"b. Both are
                    // skipped together, or the second would close the field.
                    if (i + 1 < n && linha[i + 1] == QLatin1Char('"')) {
                        campo += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                campo += linha[i++];
            }
            while (i < n && linha[i] == QLatin1Char(' ')) ++i;
            // From here i stands on the separator or at the end, as the shared code below the
            // branches requires.
            if (i < n && linha[i] != separador) throw Erro(QStringLiteral("texto depois das aspas de fechamento"));
        } else {
            const int fim = linha.indexOf(separador, i);
            campo = linha.mid(i, fim < 0 ? -1 : fim - i).trimmed();
            i = fim < 0 ? n : fim;
        }
        campos << campo;
        // Tested before stepping over the separator, so a line ending in one gets a last empty
        // field: "a;" gives "a" and "". An empty line gives one empty field.
        if (i >= n) return campos;
        ++i;  // the separator
    }
}

QChar SeparadorCsv(const QString& cabecalho) {
    return cabecalho.contains(QLatin1Char(';')) && !cabecalho.contains(QLatin1Char(','))
               ? QLatin1Char(';') : QLatin1Char(',');
}

QList<LinhaCsv> LinhasCsv(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    QByteArray conteudo = arquivo.readAll();
    // Dropped before splitting, or it would stick to the first column's name in the header.
    if (conteudo.startsWith("\xEF\xBB\xBF")) conteudo.remove(0, 3);
    QList<LinhaCsv> linhas;
    // A file that ends in a line break yields one more, empty line at the end. Blank lines are
    // kept, so numero matches what an editor shows.
    for (QByteArray& linha : conteudo.split('\n')) {
        if (linha.endsWith('\r')) linha.chop(1);
        linhas.append({static_cast<int>(linhas.size()) + 1, DeUtf8(linha)});
    }
    return linhas;
}

QStringList CamposCsv(const LinhaCsv& linha, QChar separador, const QStringList& colunas) {
    const QStringList campos = DivideLinhaCsv(linha.lido.texto, separador);
    if (linha.lido.utf8Valido) return campos;
    QStringList ruins;
    // The replacement character counts as a sign of bad bytes only because the line is already
    // known to be invalid. A field beyond the header's columns is named by its position, as "4ª".
    for (qsizetype i = 0; i < campos.size(); ++i)
        if (campos[i].contains(QChar::ReplacementCharacter)) ruins << colunas.value(i, QStringLiteral("%1ª").arg(i + 1));
    throw Erro(QStringLiteral("%1 não é texto UTF-8 válido: salve o arquivo como \"CSV UTF-8\"")
                   .arg(ruins.isEmpty() ? QStringLiteral("a linha")
                                        : QStringLiteral("a coluna %1").arg(ruins.join(QStringLiteral(", ")))));
}
