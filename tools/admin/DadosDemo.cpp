#include "DadosDemo.h"

#include "Cadastros.h"
#include "EscritaSQL.h"
#include "FeriadosNacionais.h"
#include "Horas.h"
#include "PontosDemo.h"
#include "RegistroDemo.h"
#include "data/TabelasVesk.h"
#include "settings/Erro.h"
#include "settings/Relogio.h"

namespace {

TDateTime Hora(int h, int m) { return EncodeTime(h, m, 0); }

// 1: 08:00-12:00 and 14:00-18:00 Monday to Friday; 2: mornings 07:00-10:00 and
// 10:20-13:20 Monday to Friday; 3: 08:00-12:00 and 13:00-17:00 Monday to Friday with
// Saturday mornings 08:00-12:00.
QList<TurnoNovo> TurnosDemo() {
    const TDateTime dezMinutos = Hora(0, 10);
    TurnoNovo manha = TurnoNovo::Comercial(Hora(0, 5), Hora(0, 5));
    TurnoNovo comSabado = TurnoNovo::Comercial(dezMinutos, dezMinutos);
    for (int w = 1; w <= 5; ++w) {
        manha.dias[w] = DiaTurno::Trabalho({Hora(7, 0), Hora(10, 0), Hora(10, 20), Hora(13, 20)});
        comSabado.dias[w] = DiaTurno::Trabalho({Hora(8, 0), Hora(12, 0), Hora(13, 0), Hora(17, 0)});
    }
    comSabado.dias[6] = DiaTurno::Trabalho({Hora(8, 0), Hora(12, 0)});
    return {TurnoNovo::Comercial(dezMinutos, dezMinutos), manha, comSabado};
}

struct PessoaDemo {
    const char* nome;
    const char* login;
    int categoria;
    int tipo;
    int turno;  // position in TurnosDemo from 1; 0 for none
    bool contato;
};

// Types: 0 none, 1 every system, 2 the station and the third system, 3 the server
// system alone, 4 the station alone. Categories: 1 administrator .. 5 master.
const PessoaDemo Pessoas[] = {
    {"Ana Paula Ferreira", "ana.ferreira", 1, 1, 1, true},
    {"João Carlos da Silva", "joao.silva", 3, 4, 1, false},
    {"Maria José dos Santos", "maria.santos", 3, 4, 2, false},
    {"José Roberto Oliveira", "jose.oliveira", 2, 2, 3, true},
    {"Francisca Souza Lima", "francisca.lima", 3, 4, 1, false},
    {"Antônio Pereira Costa", "antonio.costa", 3, 4, 3, false},
    {"Luíza Helena Rodrigues", "luiza.rodrigues", 4, 2, 2, false},
    {"Carlos Eduardo Almeida", "carlos.almeida", 5, 1, 1, true},
    {"Joana D'Arc Ribeiro", "joana.ribeiro", 3, 4, 3, false},
    {"Paulo Sérgio Nascimento", "paulo.nascimento", 1, 3, 0, true},
    {"Raimundo Nonato Barbosa", "raimundo.barbosa", 0, 0, 0, false},
    {"Fernanda Gonçalves Araújo", "fernanda.araujo", 3, 4, 2, false},
};

void VerificaTabelasVazias() {
    QStringList comDados;
    for (const QString& tabela : TabelasVesk())
        if (const int linhas = ContaLinhas(tabela)) comDados << QStringLiteral("%1 (%2 linhas)").arg(tabela).arg(linhas);
    if (!comDados.isEmpty())
        throw Erro(QStringLiteral("A base já tem dados em %1: os dados de demonstração só preenchem tabelas vazias.")
                       .arg(comDados.join(QStringLiteral(", "))));
}

Parametro ParamHoraSegundos(int segundos) { return ParamHora(HoraDe(segundos)); }

void InserePontos(const DiaPontos& dia, const LayoutVesk& layout) {
    static const char* const Slots[6] = {"ENTRADA1", "SAIDA1", "ENTRADA2", "SAIDA2", "EXTRA1", "EXTRA2"};
    ValoresColunas valores{{QStringLiteral("COD_USUARIO"), ParamInteiro(dia.codUsuario)}};
    if (layout.pontosComTurno) valores.append({QStringLiteral("TURNO"), ParamInteiro(dia.turno)});
    valores.append({QStringLiteral("DATA"), ParamData(dia.data)});
    valores.append({QStringLiteral("DIA_SEMANA"), ParamInteiro(DayOfWeek(dia.data))});
    for (int s = 0; s < 6; ++s) valores.append({QString::fromLatin1(Slots[s]), ParamOuNulo(dia.marcacoes[s], ParamHoraSegundos, TipoCampo::Hora)});
    valores.append({QStringLiteral("TOTAL_DIA"), ParamHoraSegundos(dia.totalDia)});
    valores.append({QStringLiteral("CREDITO"), ParamHoraSegundos(dia.credito)});
    valores.append({QStringLiteral("DEBITO"), ParamHoraSegundos(dia.debito)});
    valores.append({QStringLiteral("ATRASADO"), ParamLogico(dia.atrasado)});
    valores.append({QStringLiteral("ADIANTADO"), ParamLogico(dia.adiantado)});
    ExecutaInsert(QStringLiteral("PONTOS"), valores);
}

}  // namespace

ResumoDemo PreencheDemo() {
    const LayoutVesk layout = DetectaLayout();
    ResumoDemo resumo;
    const QDate ontem = ParaQDate(Date()).addDays(-1);
    resumo.fim = DeQDate(ontem);
    resumo.inicio = DeQDate(ontem.addMonths(-2).addDays(1));

    TransacaoCadastro([&] {
        VerificaTabelasVazias();
        QMap<int, TurnoNovo> turnos;
        for (const TurnoNovo& turno : TurnosDemo()) turnos.insert(AdicionaTurno(turno, layout), turno);
        const QList<int> numeros = turnos.keys();

        QList<FuncionarioDemo> funcionarios;
        int codigo = 0;
        for (const PessoaDemo& p : Pessoas) {
            UsuarioNovo u;
            u.codigo = ++codigo;
            u.nome = QString::fromUtf8(p.nome);
            u.login = QString::fromUtf8(p.login);
            u.categoria = p.categoria;
            u.tipo = p.tipo;
            u.ramal = 200 + codigo;
            u.contato = p.contato;
            u.usuario = codigo;
            if (p.turno > 0) u.turno = numeros[p.turno - 1];
            AdicionaUsuario(u, layout);
            if (u.turno && (u.tipo == 1 || u.tipo == 2 || u.tipo == 4)) funcionarios.append({u.codigo, *u.turno});
        }
        resumo.usuarios = codigo;
        resumo.turnos = static_cast<int>(numeros.size());

        QSet<TDateTime> feriados;
        for (int ano = ParaQDate(resumo.inicio).year(); ano <= ParaQDate(Date()).year(); ++ano)
            for (const Feriado& feriado : FeriadosNacionais(ano)) {
                AdicionaFeriado(feriado.data, feriado.descricao);
                feriados.insert(feriado.data);
            }
        resumo.feriados = static_cast<int>(feriados.size());

        const QList<DiaPontos> pontos = GeraPontosDemo(funcionarios, turnos, feriados, resumo.inicio, resumo.fim);
        // The current layout is the station's: its punches are recorded as a station records them.
        if (layout == LayoutVesk::Atual()) PreencheRegistroDemo(funcionarios, pontos);
        else for (const DiaPontos& dia : pontos) InserePontos(dia, layout);
        resumo.pontos = static_cast<int>(pontos.size());
    });
    return resumo;
}
