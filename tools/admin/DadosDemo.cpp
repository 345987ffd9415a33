/*
 * Fills an empty database with made-up people, shifts, holidays and punches. Everything is written
 * inside one transaction, and each stage feeds the next: the shifts' numbers go into the users,
 * and users with shifts, together with the holidays, decide which punches are generated. The
 * layout found at the start chooses how the punches are stored: through the journal for the
 * current one, straight into the punch table for the others. The summary gives the caller the
 * counts, the period and the journal rows.
 */
#include "DadosDemo.h"

#include "Cadastros.h"
#include "FeriadosNacionais.h"
#include "PontosDemo.h"
#include "RegistroDemo.h"
#include "data/RepositorioFeriados.h"
#include "data/RepositorioPontos.h"
#include "data/RepositorioTurnos.h"
#include "data/RepositorioUsuarios.h"
#include "data/ContagemTabelas.h"
#include "data/EsquemaVesk.h"
#include "data/TabelasVesk.h"
#include "store/Banco.h"
#include "settings/Erro.h"
#include "settings/Relogio.h"

namespace {

// Milliseconds since midnight: Hora(10, 20) is 620 minutes, or 37200000.
qint64 Hora(int h, int m) { return (h * 60 + m) * qint64{60000}; }

// 1: 08:00-12:00 and 14:00-18:00 Monday to Friday; 2: mornings 07:00-10:00 and
// 10:20-13:20 Monday to Friday; 3: 08:00-12:00 and 13:00-17:00 Monday to Friday with
// Saturday mornings 08:00-12:00.
QList<TPontoConf> TurnosDemo() {
    const qint64 dezMinutos = Hora(0, 10);
    TPontoConf manha = TPontoConf::Comercial(Hora(0, 5), Hora(0, 5));
    TPontoConf comSabado = TPontoConf::Comercial(dezMinutos, dezMinutos);
    // Dias is indexed from Sunday as 0, so 1 to 5 are Monday to Friday and 6, set after the loop,
    // is Saturday.
    for (int w = 1; w <= 5; ++w) {
        manha.Dias[w] = DiaDoTurno::Trabalho({Hora(7, 0), Hora(10, 0), Hora(10, 20), Hora(13, 20)});
        comSabado.Dias[w] = DiaDoTurno::Trabalho({Hora(8, 0), Hora(12, 0), Hora(13, 0), Hora(17, 0)});
    }
    comSabado.Dias[6] = DiaDoTurno::Trabalho({Hora(8, 0), Hora(12, 0)});
    // The order is part of the data: PessoaDemo.turno points into this list by position, so a
    // shift put in the middle would move people to another one.
    return {TPontoConf::Comercial(dezMinutos, dezMinutos), manha, comSabado};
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

// Collects all the tables with rows before raising, so the message shows everything in the way. It
// is called inside the transaction, ahead of the first insert.
void VerificaTabelasVazias(Conexao& conexao) {
    QStringList comDados;
    for (const QString& tabela : TabelasVesk())
        if (const int linhas = ContaLinhas(conexao, tabela)) comDados << QStringLiteral("%1 (%2 linhas)").arg(tabela).arg(linhas);
    if (!comDados.isEmpty())
        throw Erro(QStringLiteral("A base já tem dados em %1: os dados de demonstração só preenchem tabelas vazias.")
                       .arg(comDados.join(QStringLiteral(", "))));
}

}  // namespace

ResumoDemo PreencheDemo(TDatabase& banco) {
    Conexao& conexao = banco.conexao();
    const LayoutVesk layout = DetectaLayout(conexao);
    ResumoDemo resumo;
    const QDate hoje = Date();
    resumo.fim = hoje.addDays(-1);
    // Two months ending yesterday. If today is 15 March, fim is 14 March; two months back is 14
    // January, and the added day makes inicio 15 January.
    resumo.inicio = resumo.fim.addMonths(-2).addDays(1);

    // The block may run more than once, so it must not build on an earlier run. The lists and
    // counters are local to it, and the counts in resumo are assigned, not added to.
    TransacaoCadastro(conexao, [&] {
        resumo.registro.clear();  // a transaction run again starts anew
        VerificaTabelasVazias(conexao);
        const RepositorioTurnos repositorioTurnos(conexao, layout);
        QMap<int, TPontoConf> turnos;
        for (const TPontoConf& turno : TurnosDemo()) turnos.insert(repositorioTurnos.Insere(turno), turno);
        // keys() comes in ascending order, so p.turno - 1 finds the intended shift only while
        // Insere gives rising numbers to shifts inserted in the order of TurnosDemo.
        const QList<int> numeros = turnos.keys();

        const RepositorioUsuarios usuarios(conexao, layout);
        QList<FuncionarioDemo> funcionarios;
        int codigo = 0;
        for (const PessoaDemo& p : Pessoas) {
            TUsuario u;
            u.Codigo = ++codigo;
            u.Nome = QString::fromUtf8(p.nome);
            u.Login = QString::fromUtf8(p.login);
            u.Categoria = p.categoria;
            u.Tipo = p.tipo;
            // The extension follows from the code: user 1 gets 201, user 12 gets 212.
            u.Ramal = 200 + codigo;
            u.Contato = p.contato;
            u.Usuario = codigo;
            if (p.turno > 0) u.Turno = numeros[p.turno - 1];
            usuarios.Insere(u);
            // Punches are generated only for people who have a shift and for whom MarcaPonto()
            // holds. The shift is tested first because it is dereferenced in the same line.
            if (u.Turno && u.MarcaPonto()) funcionarios.append({u.Codigo, *u.Turno});
        }
        resumo.usuarios = codigo;
        resumo.turnos = static_cast<int>(numeros.size());

        const RepositorioFeriados repositorioFeriados(conexao);
        QSet<QDate> feriados;
        // Covers whole years, and goes to the year of hoje rather than of fim: on 1 January the
        // period ends in the old year, yet the new year's holidays are entered too.
        for (int ano = resumo.inicio.year(); ano <= hoje.year(); ++ano)
            for (const Feriado& feriado : FeriadosNacionais(ano)) {
                repositorioFeriados.Insere(feriado);
                feriados.insert(feriado.data);
            }
        resumo.feriados = static_cast<int>(feriados.size());

        const std::vector<DiaPonto> pontos = GeraPontosDemo(funcionarios, turnos, feriados, resumo.inicio, resumo.fim);
        // The current layout is the station's: its punches are recorded as a station records them.
        if (layout == LayoutVesk::Atual()) {
            QList<int> codigos;
            for (const FuncionarioDemo& f : funcionarios) codigos << f.codigo;
            resumo.registro = PreencheRegistroDemo(banco, codigos, pontos);
        } else {
            // These layouts get plain punch rows and no journal, so resumo.registro stays empty
            // and there is nothing to anchor.
            const RepositorioPontos repositorioPontos(conexao, layout);
            for (const DiaPonto& dia : pontos) repositorioPontos.Insere(dia);
        }
        resumo.pontos = static_cast<int>(pontos.size());
    });
    return resumo;
}
