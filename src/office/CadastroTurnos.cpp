#include "office/CadastroTurnos.h"

#include "Cadastros.h"
#include "Conversoes.h"
#include "Descricoes.h"
#include "attendance/uTurnos.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioTurnos.h"
#include "office/AlteracoesDaGestao.h"
#include "settings/Erro.h"
#include "store/Banco.h"

namespace {

constexpr int Entrada = 0, Saida = 3;  // the grid's places of a day of one pair

const std::array<QString, 4> NomesDasHoras = {QStringLiteral("a entrada"), QStringLiteral("a saída para o intervalo"),
                                              QStringLiteral("a volta do intervalo"), QStringLiteral("a saída")};

qint64 Tolerancia(const QString& texto, const QString& nome) {
    if (texto.trimmed().isEmpty()) return 0;
    try {
        return HoraDigitada(texto);
    } catch (const std::exception&) {
        throw Erro(QStringLiteral("A tolerância %1 \"%2\" não é uma hora (use HH:MM).").arg(nome, texto.trimmed()));
    }
}

}  // namespace

LinhaDoTurno LinhaDoDia(const DiaDoTurno& dia) {
    LinhaDoTurno linha;
    linha.util = dia.util;
    const QList<qint64> horas = HorasDoDia(dia);
    if (horas.size() == 2) {
        linha.horas[Entrada] = HoraDoTurno(horas[0]);
        linha.horas[Saida] = HoraDoTurno(horas[1]);
    } else {
        for (size_t k = 0; k < 4; ++k)
            if (dia.horas[k]) linha.horas[k] = HoraDoTurno(*dia.horas[k]);
    }
    return linha;
}

DiaDoTurno DiaDaLinha(const LinhaDoTurno& linha, int w) {
    if (!linha.util) return DiaDoTurno::Folga();
    std::array<std::optional<qint64>, 4> lidas;
    for (size_t k = 0; k < 4; ++k) {
        const QString texto = linha.horas[k].trimmed();
        if (texto.isEmpty()) continue;
        try {
            lidas[k] = HoraDigitada(texto);
        } catch (const std::exception&) {
            throw Erro(QStringLiteral("O horário \"%1\" d%2 de %3 não é uma hora (use HH:MM).")
                           .arg(texto, NomesDasHoras[k], NomeDoDia(w).toLower()));
        }
    }
    const bool umPar = lidas[Entrada] && lidas[Saida] && !lidas[1] && !lidas[2];
    const bool doisPares = std::all_of(lidas.begin(), lidas.end(), [](const auto& h) { return h.has_value(); });
    if (!umPar && !doisPares)
        throw Erro(QStringLiteral("%1 é dia útil: preencha a entrada e a saída, e também a saída e a volta do "
                                  "intervalo quando houver intervalo.")
                       .arg(NomeDoDia(w)));
    const DiaDoTurno dia = umPar ? DiaDoTurno::Trabalho({*lidas[Entrada], *lidas[Saida]})
                                 : DiaDoTurno::Trabalho({*lidas[0], *lidas[1], *lidas[2], *lidas[3]});
    ConfereHorasDoDia(dia, w);
    return dia;
}

FichaTurno FichaDoTurno(const TPontoConf& turno) {
    FichaTurno ficha;
    for (int w = 0; w < 7; ++w) ficha.dias[w] = LinhaDoDia(turno.Dias[w]);
    ficha.toleraAcima = HoraDoTurno(turno.Acima());
    ficha.toleraAbaixo = HoraDoTurno(turno.Abaixo());
    ficha.feriados = turno.ComFeriados();
    return ficha;
}

TPontoConf TurnoDaFicha(const FichaTurno& ficha) {
    TPontoConf turno;
    for (int w = 0; w < 7; ++w) turno.Dias[w] = DiaDaLinha(ficha.dias[w], w);
    turno.ToleraAcima = Tolerancia(ficha.toleraAcima, QStringLiteral("acima"));
    turno.ToleraAbaixo = Tolerancia(ficha.toleraAbaixo, QStringLiteral("abaixo"));
    turno.Feriados = ficha.feriados;
    ConfereTurno(turno);
    return turno;
}

std::vector<TPontoConf> TurnosDaEstacao(TDatabase& banco) {
    Escala escala;
    CarregaTurnos(banco, escala);
    std::vector<TPontoConf> turnos;
    for (size_t numero = 0; numero < escala.turnos.size(); ++numero)
        if (escala.turnos[numero]) {
            turnos.push_back(*escala.turnos[numero]);
            turnos.back().Turno = static_cast<int>(numero);
        }
    return turnos;
}

int AdicionaTurnoDaGestao(TDatabase& banco, const TPontoConf& turno, int responsavel) {
    ConfereTurno(turno);
    Conexao& conexao = banco.conexao();
    GaranteEsquemaEstacao(conexao);
    const LayoutVesk layout = DetectaLayout(conexao);
    int numero = 0;
    TransacaoCadastro(conexao, [&] {
        numero = RepositorioTurnos(conexao, layout).Insere(turno);
        TPontoConf gravado = turno;
        gravado.Turno = numero;
        RegistraAlteracao(conexao, responsavel, QStringLiteral("PONTOCONF"), QString::number(numero),
                          QStringLiteral("incluído: %1").arg(DescreveTurno(gravado)));
    });
    return numero;
}

void AlteraTurnoDaGestao(TDatabase& banco, const TPontoConf& turno, int responsavel) {
    ConfereTurno(turno);
    Conexao& conexao = banco.conexao();
    GaranteEsquemaEstacao(conexao);
    const LayoutVesk layout = DetectaLayout(conexao);
    TransacaoCadastro(conexao, [&] {
        RepositorioTurnos(conexao, layout).Atualiza(turno);
        RegistraAlteracao(conexao, responsavel, QStringLiteral("PONTOCONF"), QString::number(turno.Turno),
                          QStringLiteral("alterado: %1").arg(DescreveTurno(turno)));
    });
}
