/*
 * Builds the whole timesheet as one text in memory, converts it to UTF-8 and writes it in a single
 * call. Each line is a list of cells, which Linha quotes where needed and joins, so the functions
 * that make the lines deal only in plain values. GravaEspelhoCsv wraps the same writing in a file
 * that takes its final name only on commit.
 */
#include "reports/EspelhoCsv.h"

#include "reports/ArquivoAssinado.h"
#include "reports/Exportadores.h"
#include "reports/TextosEspelho.h"
#include "settings/Erro.h"
#include "store/ArquivoPrivado.h"

#include <QSaveFile>

namespace {

// A cell between semicolons: as the report's CSV writes it, quoted also when it holds ";".
QString Celula(const QString& texto) {
    const QString celula = CelulaCsv(texto);
    // A cell that CelulaCsv already starts with a quote is left alone, since a second pair would
    // become part of the value; a plain a;b becomes "a;b".
    if (celula.contains(QLatin1Char(';')) && !celula.startsWith(QLatin1Char('"'))) return QLatin1Char('"') + celula + QLatin1Char('"');
    return celula;
}

QString Linha(const QStringList& celulas) {
    QStringList saida;
    for (const QString& c : celulas) saida << Celula(c);
    return saida.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

QString Numero(int valor) { return QString::number(valor); }

// Shared by the day and total lines so that both follow the header's order. The int arguments are
// told apart by position alone: swapping two would compile and put minutes under the wrong title.
QStringList Minutos(int trabalhado, const TempoNoturno& noturno, int extra, int falta, int suprimido, int descansoFaltante) {
    return {Numero(trabalhado), Numero(NoturnoRelogio(noturno)), Numero(noturno.Contado()), Numero(extra), Numero(falta),
            Numero(suprimido), Numero(descansoFaltante)};
}

QStringList LinhaDoDia(const EmpregadoDoMes& e, const DiaApurado& dia) {
    QStringList marcacoes;
    for (const MarcacaoTratada& m : MarcacoesDoDia(dia)) marcacoes << TextoMarcacaoComFonte(m, dia.data);
    return QStringList{Numero(e.codigo), e.documentos.cpf, dia.data.toString(QStringLiteral("dd/MM/yyyy")),
                       marcacoes.join(QLatin1Char(' '))} +
           Minutos(dia.saldo.trabalhado, dia.noturno, dia.saldo.extra, dia.saldo.falta, dia.intervaloSuprimido,
                   dia.descansoFaltante) +
           QStringList{TextoAusencias(dia.ausencias)};
}

// Keeps the 12 cells of the header: "Total" stands in the date's place and the marks stay empty,
// so the minutes fall under the same columns as the days'.
QStringList LinhaDoTotal(const EmpregadoDoMes& e) {
    const TotaisPeriodo& t = e.apuracao.totais;
    return QStringList{Numero(e.codigo), e.documentos.cpf, QStringLiteral("Total"), QString()} +
           Minutos(t.trabalhado, t.noturno, t.extra, t.falta, t.intervaloSuprimido, t.descansoFaltante) +
           QStringList{t.faltas > 0 ? QStringLiteral("%1 falta(s) injustificada(s)").arg(t.faltas) : QString()};
}

}  // namespace

void EscreveEspelhoCsv(const MesApurado& mes, QIODevice& saida) {
    // The byte-order mark is put in as a character, and toUtf8 turns it into its three bytes at
    // the start of the file.
    QString texto(QChar(0xFEFF));
    texto += Linha({QStringLiteral("Código"), QStringLiteral("CPF"), QStringLiteral("Data"), QStringLiteral("Marcações"),
                    QStringLiteral("Trabalhado (min)"), QStringLiteral("Noturno relógio (min)"),
                    QStringLiteral("Noturno reduzido (min)"), QStringLiteral("Extra (min)"), QStringLiteral("Falta (min)"),
                    QStringLiteral("Intervalo suprimido (min)"), QStringLiteral("Interjornada faltante (min)"),
                    QStringLiteral("Ausência")});
    for (const EmpregadoDoMes& e : mes.empregados) {
        for (const DiaApurado& dia : e.apuracao.dias) texto += Linha(LinhaDoDia(e, dia));
        texto += Linha(LinhaDoTotal(e));
    }
    const QByteArray bytes = texto.toUtf8();
    // A short write counts as a failure too; in GravaEspelhoCsv the exception leaves before
    // commit, so QSaveFile discards what was written and an earlier file stays.
    if (saida.write(bytes) != bytes.size()) throw Erro(saida.errorString());
}

void GravaEspelhoCsv(const MesApurado& mes, const QString& arquivo) {
    QSaveFile saida(arquivo);
    if (!AbrePrivado(saida)) FalhaAoGravar(saida);
    EscreveEspelhoCsv(mes, saida);
    if (!saida.commit()) FalhaAoGravar(saida);
}

QString NomeArquivoEspelhoCsv(const MesApurado& mes, std::optional<int> codigo) {
    if (codigo) return QStringLiteral("Espelho_%1_%2.csv").arg(*codigo).arg(PeriodoNoNome(mes));
    return QStringLiteral("Espelho_%1.csv").arg(PeriodoNoNome(mes));
}
