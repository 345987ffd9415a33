#include "Csv.h"

#include "settings/Erro.h"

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
            if (i < n && linha[i] != separador) throw Erro(QStringLiteral("texto depois das aspas de fechamento"));
        } else {
            const int fim = linha.indexOf(separador, i);
            campo = linha.mid(i, fim < 0 ? -1 : fim - i).trimmed();
            i = fim < 0 ? n : fim;
        }
        campos << campo;
        if (i >= n) return campos;
        ++i;  // the separator
    }
}

QChar SeparadorCsv(const QString& cabecalho) {
    return cabecalho.contains(QLatin1Char(';')) && !cabecalho.contains(QLatin1Char(','))
               ? QLatin1Char(';') : QLatin1Char(',');
}
