#include "Descricoes.h"

#include "data/TabelasVesk.h"

namespace {

const char* const DiasCurtos[7] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

QString HoraCurta(TDateTime hora) {
    const QTime t = ParaQTime(hora);
    return t.toString(t.second() ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

QString HoraOuVazio(const std::optional<TDateTime>& hora) { return hora ? HoraCurta(*hora) : QStringLiteral("--:--"); }

// "08:00-12:00 14:00-18:00 (08:00)"
QString Horario(const DiaTurno& dia) {
    QStringList pares;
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
    return tipo >= 0 && tipo <= 4 ? QStringLiteral("%1 %2").arg(tipo).arg(QString::fromUtf8(nomes[tipo]))
                                  : QString::number(tipo);
}

QString NomeCategoria(int categoria) {
    static const char* const nomes[6] = {"nenhuma", "administrador", "supervisor", "operador", "consulta", "master"};
    return categoria >= 0 && categoria <= 5 ? QStringLiteral("%1 %2").arg(categoria).arg(QString::fromUtf8(nomes[categoria]))
                                            : QString::number(categoria);
}

QStringList LinhasUsuarios(const QList<UsuarioNovo>& usuarios) {
    const auto linha = [](const QStringList& c) {
        return QStringList{c[0].rightJustified(6), c[1].leftJustified(30), c[2].leftJustified(18), c[3].leftJustified(21),
                           c[4].leftJustified(15), c[5].rightJustified(5), c[6].leftJustified(7), c[7]}
            .join(QStringLiteral("  "));
    };
    QStringList linhas{linha({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Login"), QStringLiteral("Tipo"),
                              QStringLiteral("Categoria"), QStringLiteral("Ramal"), QStringLiteral("Contato"),
                              QStringLiteral("Turno")})};
    for (const UsuarioNovo& u : usuarios)
        linhas << linha({QString::number(u.codigo), u.nome, u.login, NomeTipo(u.tipo), NomeCategoria(u.categoria),
                         QString::number(u.ramal), u.contato ? QStringLiteral("sim") : QStringLiteral("não"),
                         u.turno ? QString::number(*u.turno) : QStringLiteral("-")});
    return linhas;
}

QString DescreveTurno(const TurnoCadastrado& cadastrado) {
    const TurnoNovo& turno = cadastrado.turno;
    // Consecutive working days with the same schedule go together: "seg a sex".
    QStringList grupos;
    for (int i = 0; i < 7;) {
        const DiaTurno& dia = turno.dias[DiasNaOrdemDasColunas[i]];
        int j = i + 1;
        while (j < 7 && turno.dias[DiasNaOrdemDasColunas[j]].util == dia.util &&
               Horario(turno.dias[DiasNaOrdemDasColunas[j]]) == Horario(dia))
            ++j;
        if (dia.util) {
            const QString dias = QString::fromUtf8(DiasCurtos[DiasNaOrdemDasColunas[i]]) +
                                 (j - i > 1 ? QStringLiteral(" a ") + QString::fromUtf8(DiasCurtos[DiasNaOrdemDasColunas[j - 1]]) : QString());
            grupos << dias + QLatin1Char(' ') + Horario(dia);
        }
        i = j;
    }
    return QStringLiteral("Turno %1: %2; tolerância %3 acima e %4 abaixo; feriados: %5")
        .arg(cadastrado.numero)
        .arg(grupos.isEmpty() ? QStringLiteral("nenhum dia útil") : grupos.join(QStringLiteral("; ")),
             HoraOuVazio(turno.toleraAcima), HoraOuVazio(turno.toleraAbaixo),
             !turno.feriados ? QStringLiteral("-") : *turno.feriados ? QStringLiteral("sim") : QStringLiteral("não"));
}

QStringList LinhasFeriados(const QList<Feriado>& feriados) {
    QStringList linhas;
    for (const Feriado& f : feriados)
        linhas << QStringLiteral("%1  %2  %3").arg(DateToStr(f.data), QString::fromUtf8(DiasCurtos[DayOfWeek(f.data) - 1]), f.descricao);
    return linhas;
}
