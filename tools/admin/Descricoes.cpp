/*
 * Turns users, shifts, holidays and database layouts into the Portuguese text shown in lists. The
 * functions only format what they are given: nothing is read from the database or written out, and
 * the caller gets strings or lines to print. Missing times appear as "--:--" and other missing
 * values as "-", so a gap in the data stays visible.
 */
#include "Descricoes.h"

#include "data/TabelasVesk.h"

#include <QTime>

namespace {

// Indexed from Sunday as 0, as in TPontoConf::Dias. The names are UTF-8 bytes, so they must go
// through fromUtf8 or "sáb" comes out wrong.
const char* const DiasCurtos[7] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

// Seconds appear only when there are some: 28800000 gives "08:00" and 28830000 gives "08:00:30".
QString HoraCurta(qint64 hora) {
    const QTime t = QTime::fromMSecsSinceStartOfDay(static_cast<int>(hora));
    return t.toString(t.second() ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

QString HoraOuVazio(const std::optional<qint64>& hora) { return hora ? HoraCurta(*hora) : QStringLiteral("--:--"); }

// "08:00-12:00 14:00-18:00 (08:00)"
QString Horario(const DiaDoTurno& dia) {
    QStringList pares;
    // The hours go in pairs, entry and exit: 0 with 1, 2 with 3. A pair with both missing is left
    // out; with one missing it is kept, showing "--:--" on that side.
    for (int k = 0; k < 4; k += 2)
        if (dia.horas[k] || dia.horas[k + 1]) pares << HoraOuVazio(dia.horas[k]) + QLatin1Char('-') + HoraOuVazio(dia.horas[k + 1]);
    return QStringLiteral("%1 (%2)").arg(pares.join(QLatin1Char(' ')), HoraOuVazio(dia.total));
}

}  // namespace

QString DescreveLayout(const LayoutVesk& layout) {
    if (layout == LayoutVesk::Atual()) return QStringLiteral("atual");
    QStringList falta;
    if (!layout.pontoconfComDiasUteis) falta << QStringLiteral("PONTOCONF sem os dias úteis");
    if (!layout.pontoconfComTurno) falta << QStringLiteral("PONTOCONF sem TURNO");
    if (!layout.pontosComTurno) falta << QStringLiteral("PONTOS sem TURNO");
    if (!layout.usuariosComTurno) falta << QStringLiteral("USUARIOS sem TURNO");
    return QStringLiteral("antigo (%1)").arg(falta.join(QStringLiteral(", ")));
}

QString NomeTipo(int tipo) {
    static const char* const nomes[5] = {"nenhum", "VESK, ponto e outro", "ponto e outro", "só VESK", "só ponto"};
    // The range test guards the array. A number outside it is shown bare, so an unexpected value
    // in the database still appears in the list.
    return tipo >= 0 && tipo <= 4 ? QStringLiteral("%1 %2").arg(tipo).arg(QString::fromUtf8(nomes[tipo]))
                                  : QString::number(tipo);
}

QString NomeCategoria(int categoria) {
    static const char* const nomes[6] = {"nenhuma", "administrador", "supervisor", "operador", "consulta", "master"};
    return categoria >= 0 && categoria <= 5 ? QStringLiteral("%1 %2").arg(categoria).arg(QString::fromUtf8(nomes[categoria]))
                                            : QString::number(categoria);
}

QString DataCurta(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }

QStringList LinhasUsuarios(const std::vector<TUsuario>& usuarios) {
    // Header and rows share this lambda, which keeps their columns aligned; it needs exactly eight
    // cells in this order. Padding does not cut, so a name of more than 30 characters is shown
    // whole and pushes the rest of its row to the right.
    const auto linha = [](const QStringList& c) {
        return QStringList{c[0].rightJustified(6), c[1].leftJustified(30), c[2].leftJustified(18), c[3].leftJustified(21),
                           c[4].leftJustified(15), c[5].rightJustified(5), c[6].leftJustified(7), c[7]}
            .join(QStringLiteral("  "));
    };
    QStringList linhas{linha({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Login"), QStringLiteral("Tipo"),
                              QStringLiteral("Categoria"), QStringLiteral("Ramal"), QStringLiteral("Contato"),
                              QStringLiteral("Turno")})};
    for (const TUsuario& u : usuarios)
        linhas << linha({QString::number(u.Codigo), u.Nome, u.Login, NomeTipo(u.Tipo), NomeCategoria(u.Categoria),
                         QString::number(u.Ramal), u.Contato ? QStringLiteral("sim") : QStringLiteral("não"),
                         u.Turno ? QString::number(*u.Turno) : QStringLiteral("-")});
    return linhas;
}

QString DescreveTurno(const TPontoConf& turno) {
    // Consecutive working days with the same schedule go together: "seg a sex".
    QStringList grupos;
    // No increment here: i jumps to j at the end of each round, past the whole group.
    for (int i = 0; i < 7;) {
        const DiaDoTurno& dia = turno.Dias[DiasNaOrdemDasColunas[i]];
        int j = i + 1;
        // Compares the formatted text, which includes the total, so two days with equal hours but
        // different totals are kept apart.
        while (j < 7 && turno.Dias[DiasNaOrdemDasColunas[j]].util == dia.util &&
               Horario(turno.Dias[DiasNaOrdemDasColunas[j]]) == Horario(dia))
            ++j;
        // Days off are grouped as well but not printed. They also end a run, so equal working days
        // on both sides of a day off form two groups.
        if (dia.util) {
            // j is one past the group, so j - 1 is its last day. Five equal days from Monday give
            // "seg a sex"; a single day gets its name alone.
            const QString dias = QString::fromUtf8(DiasCurtos[DiasNaOrdemDasColunas[i]]) +
                                 (j - i > 1 ? QStringLiteral(" a ") + QString::fromUtf8(DiasCurtos[DiasNaOrdemDasColunas[j - 1]]) : QString());
            grupos << dias + QLatin1Char(' ') + Horario(dia);
        }
        i = j;
    }
    // Feriados has three states: unset shows "-", otherwise "sim" or "não". It is tested before
    // being dereferenced.
    return QStringLiteral("Turno %1: %2; tolerância %3 acima e %4 abaixo; feriados: %5")
        .arg(turno.Turno)
        .arg(grupos.isEmpty() ? QStringLiteral("nenhum dia útil") : grupos.join(QStringLiteral("; ")),
             HoraOuVazio(turno.ToleraAcima), HoraOuVazio(turno.ToleraAbaixo),
             !turno.Feriados ? QStringLiteral("-") : *turno.Feriados ? QStringLiteral("sim") : QStringLiteral("não"));
}

QStringList LinhasFeriados(const std::vector<Feriado>& feriados) {
    QStringList linhas;
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday; % 7 turns Sunday into 0, the first entry
    // of DiasCurtos, and leaves the others as they are.
    for (const Feriado& f : feriados)
        linhas << QStringLiteral("%1  %2  %3").arg(DataCurta(f.data), QString::fromUtf8(DiasCurtos[f.data.dayOfWeek() % 7]), f.descricao);
    return linhas;
}
