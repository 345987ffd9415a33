#include "attendance/ApuracaoDoMes.h"

#include "attendance/TratamentosDoPeriodo.h"
#include "attendance/uTurnos.h"
#include "data/RepositorioUsuarios.h"
#include "record/RegistrosAfd.h"
#include "record/RepositorioDiario.h"
#include "record/RepositorioEmpregados.h"
#include "settings/Erro.h"
#include "store/Banco.h"

#include <QHash>
#include <map>

namespace {

constexpr qint64 MsPorDia = 24 * 3600 * 1000;

QTime Hora(qint64 ms) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms % MsPorDia)); }

// The schedule of a weekday of the shift (w: 0 Sunday .. 6 Saturday), none on a day off.
// Its code is its times, so that shifts with the same hours share it.
std::optional<HorarioContratual> HorarioDoDia(const TPontoConf& turno, int w) {
    if (!turno.DiaUtil(w)) return std::nullopt;
    HorarioContratual horario;
    const auto& horas = turno.Dias[w].horas;
    for (int k = 0; k + 1 < static_cast<int>(horas.size()); k += 2) {
        if (!horas[k] || !horas[k + 1]) continue;
        horario.periodos.append({Hora(*horas[k]), Hora(*horas[k + 1])});
        horario.codigo += Hora(*horas[k]).toString(QStringLiteral("HHmm")) + Hora(*horas[k + 1]).toString(QStringLiteral("HHmm"));
    }
    if (horario.periodos.isEmpty()) return std::nullopt;
    return horario;
}

std::array<std::optional<HorarioContratual>, 7> SemanaDoTurno(const Escala& escala, int numero) {
    const TPontoConf* turno = TurnoExistente(escala, numero);
    if (!turno) throw Erro(QStringLiteral("Não há horário carregado para o turno %1.").arg(numero));
    std::array<std::optional<HorarioContratual>, 7> semana;
    for (int dia = 1; dia <= 7; ++dia) semana[dia - 1] = HorarioDoDia(*turno, dia % 7);
    return semana;
}

QMap<QDate, HorarioContratual> HorariosDoPeriodo(const Escala& escala, const std::array<std::optional<HorarioContratual>, 7>& semana,
                                                 const QDate& inicio, const QDate& fim) {
    QMap<QDate, HorarioContratual> horarios;
    for (QDate data = inicio; data <= fim; data = data.addDays(1))
        if (const auto& horario = semana[data.dayOfWeek() - 1]; horario && !EhFeriado(escala, data)) horarios.insert(data, *horario);
    return horarios;
}

// The punches of [inicio, fim] by employee, in one read of the journal.
QHash<int, QList<MarcacaoFeita>> MarcacoesFeitas(Conexao& conexao, const QDate& inicio, const QDate& fim,
                                                  std::optional<int> codigo) {
    QHash<int, QList<MarcacaoFeita>> feitas;
    RepositorioDiario(conexao).PercorreLinhas(1, inicio, fim, [&](const VistaDiario& r) {
        if (r.tipo == 7 && (!codigo || *codigo == r.codUsuario))
            feitas[r.codUsuario].append({Afd::Momento(QString::fromLatin1(r.dataHora)), r.nsr});
        return true;
    });
    return feitas;
}

}  // namespace

MesApurado ApuraMes(TDatabase& banco, const QDate& inicio, const QDate& fim, std::optional<int> codigo,
                    const TratamentosDoEmpregado& tratamentos, const PoliticaJornada& politica) {
    Conexao& conexao = banco.conexao();
    const RepositorioEmpregados cadastro(conexao);
    const auto empregador = cadastro.LeEmpregador();
    if (!empregador)
        throw Erro(QStringLiteral("O empregador não está cadastrado: use \"vesk-admin empregador definir\" antes."));
    MesApurado mes{*empregador, inicio, fim, politica, {}};

    // Marks of the day before give the rest before the first journey; those of the day
    // after end a journey that crosses the period's last midnight.
    QHash<int, QList<MarcacaoFeita>> feitas = MarcacoesFeitas(conexao, inicio.addDays(-1), fim.addDays(1), codigo);
    std::map<int, TUsuario> usuarios;
    RepositorioUsuarios(conexao).Percorre([&](TUsuario&& u) {
        if (codigo ? u.Codigo == *codigo : (u.MarcaPonto() || feitas.contains(u.Codigo))) usuarios.emplace(u.Codigo, std::move(u));
    });
    for (auto it = feitas.cbegin(); it != feitas.cend(); ++it) usuarios.try_emplace(it.key()).first->second.Codigo = it.key();
    if (codigo && usuarios.empty()) throw Erro(QStringLiteral("Não existe usuário de código %1.").arg(*codigo));

    Escala escala;
    CarregaTurnos(banco, escala);
    CarregaFeriados(banco, escala);
    QHash<int, Empregado> documentos;
    for (const Empregado& e : cadastro.LeEmpregados()) documentos.insert(e.codUsuario, e);

    mes.empregados.reserve(usuarios.size());
    for (const auto& [numero, usuario] : usuarios) {
        EmpregadoDoMes e;
        e.codigo = numero;
        e.nome = usuario.Nome;
        e.documentos = documentos.value(numero, Empregado{numero, {}, {}, {}});
        e.turno = usuario.Turno.value_or(0);
        e.feitas = feitas.take(numero);
        e.semana = SemanaDoTurno(escala, e.turno);
        e.horarios = HorariosDoPeriodo(escala, e.semana, inicio, fim.addDays(1));
        if (tratamentos) e.tratamentos = tratamentos(numero, inicio, fim);
        mes.empregados.push_back(std::move(e));
    }
    // Computed in place: each day points at its employee's schedules.
    for (EmpregadoDoMes& e : mes.empregados)
        e.apuracao = ApuraPeriodo(inicio, fim, e.feitas, e.tratamentos, e.horarios, politica);
    return mes;
}

TratamentosDoEmpregado TratamentosGravados(TDatabase& banco) {
    return [&banco](int codigo, const QDate& inicio, const QDate& fim) {
        return TratamentosDoPeriodo(banco.conexao(), codigo, inicio, fim);
    };
}
