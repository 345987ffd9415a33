// Adding and removing users, shifts and holidays in the tables of the server system.

#include "Cadastros.h"
#include "EscritaSQL.h"
#include "store/TabelasVesk.h"
#include "settings/Erro.h"

namespace {

ValoresColunas ValoresTurno(const TurnoNovo& turno, const LayoutVesk& layout) {
    ValoresColunas valores;
    for (const int w : DiasNaOrdemDasColunas) {
        const DiaTurno& dia = turno.dias[w];
        const QString nome = DiaColuna(w);
        if (layout.pontoconfComDiasUteis) valores.append({nome, SQLLogico(dia.util)});
        for (int k = 0; k < 4; ++k)
            valores.append({QStringLiteral("HORA%1_%2").arg(k + 1).arg(nome), SQLOuNulo(dia.horas[k], SQLHora)});
        valores.append({QStringLiteral("TOTAL_") + nome, SQLOuNulo(dia.total, SQLHora)});
    }
    valores.append({QStringLiteral("TOLERA_ACIMA"), SQLOuNulo(turno.toleraAcima, SQLHora)});
    valores.append({QStringLiteral("TOLERA_ABAIXO"), SQLOuNulo(turno.toleraAbaixo, SQLHora)});
    if (layout.pontoconfComDiasUteis) valores.append({QStringLiteral("FERIADOS"), SQLOuNulo(turno.feriados, SQLLogico)});
    return valores;
}

}  // namespace

void AdicionaUsuario(const UsuarioNovo& usuario) { AdicionaUsuario(usuario, DetectaLayout()); }

void AdicionaUsuario(const UsuarioNovo& usuario, const LayoutVesk& layout) {
    ValoresColunas valores{{QStringLiteral("CODIGO"), SQLInteiro(usuario.codigo)},
                           {QStringLiteral("LOGIN"), SQLTexto(usuario.login)},
                           {QStringLiteral("SENHACRY"), SQLTexto(usuario.senhaCry)},
                           {QStringLiteral("NOME"), SQLTexto(usuario.nome)},
                           {QStringLiteral("CATEGORIA"), SQLInteiro(usuario.categoria)},
                           {QStringLiteral("TIPO"), SQLInteiro(usuario.tipo)},
                           {QStringLiteral("RAMAL"), SQLInteiro(usuario.ramal)},
                           {QStringLiteral("CONTATO"), SQLLogico(usuario.contato)},
                           {QStringLiteral("USUARIO"), SQLInteiro(usuario.usuario)}};
    if (layout.usuariosComTurno)
        valores.append({QStringLiteral("TURNO"), SQLOuNulo(usuario.turno, [](int n) { return SQLInteiro(n); })});
    ExecutaSQL(MontaInsert(QStringLiteral("USUARIOS"), valores));
}

int AdicionaTurno(const TurnoNovo& turno) {
    const LayoutVesk layout = DetectaLayout();
    int numero = 0;
    TransacaoCadastro([&] { numero = AdicionaTurno(turno, layout); });
    return numero;
}

int AdicionaTurno(const TurnoNovo& turno, const LayoutVesk& layout) {
    ExecutaSQL(MontaInsert(QStringLiteral("PONTOCONF"), ValoresTurno(turno, layout)));
    return layout.pontoconfComTurno ? LeInteiro(QStringLiteral("SELECT MAX(TURNO) FROM PONTOCONF"))
                                    : LeInteiro(QStringLiteral("SELECT COUNT(*) FROM PONTOCONF"));
}

void AdicionaFeriado(TDateTime data) { AdicionaFeriado(data, QString()); }

void AdicionaFeriado(TDateTime data, const QString& descricao) {
    ExecutaSQL(MontaInsert(QStringLiteral("FERIADOS"), {{QStringLiteral("DATA"), SQLData(data)},
                                                        {QStringLiteral("DESCRICAO"), SQLTexto(descricao)}}));
}

void RemoveUsuario(int codigo, bool comPontos) {
    TransacaoCadastro([&] {
        if (!ExisteUsuario(codigo)) throw Erro(QStringLiteral("Não existe usuário com o código %1.").arg(codigo));
        const QString doUsuario = QStringLiteral(" WHERE COD_USUARIO = ") + SQLInteiro(codigo);
        const int pontos = LeInteiro(QStringLiteral("SELECT COUNT(*) FROM PONTOS") + doUsuario);
        if (pontos > 0 && !comPontos)
            throw Erro(QStringLiteral("O usuário %1 tem %2 dia(s) de marcações em PONTOS. Use --com-pontos para "
                                      "removê-lo junto com elas.").arg(codigo).arg(pontos));
        if (pontos > 0) ExecutaSQL(QStringLiteral("DELETE FROM PONTOS") + doUsuario);
        ExecutaSQL(QStringLiteral("DELETE FROM USUARIOS WHERE CODIGO = ") + SQLInteiro(codigo));
    });
}

void RemoveTurno(int numero, const LayoutVesk& layout) {
    if (!layout.pontoconfComTurno)
        throw Erro(QStringLiteral("A tabela PONTOCONF tem o layout antigo, sem TURNO: seus turnos não têm número "
                                  "e não podem ser removidos um a um."));
    TransacaoCadastro([&] {
        const QString turno = SQLInteiro(numero);
        if (LeInteiro(QStringLiteral("SELECT COUNT(*) FROM PONTOCONF WHERE TURNO = ") + turno) == 0)
            throw Erro(QStringLiteral("Não existe o turno %1.").arg(numero));
        if (layout.usuariosComTurno) {
            const int usuarios = LeInteiro(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE TURNO = ") + turno);
            if (usuarios > 0)
                throw Erro(QStringLiteral("O turno %1 ainda é o de %2 usuário(s); mude-os antes de removê-lo.")
                               .arg(numero).arg(usuarios));
        }
        ExecutaSQL(QStringLiteral("DELETE FROM PONTOCONF WHERE TURNO = ") + turno);
    });
}

void RemoveFeriado(TDateTime data) {
    TransacaoCadastro([&] {
        const QString naData = QStringLiteral(" FROM FERIADOS WHERE DATA = ") + SQLData(data);
        if (LeInteiro(QStringLiteral("SELECT COUNT(*)") + naData) == 0)
            throw Erro(QStringLiteral("Não há feriado em %1.").arg(DateToStr(data)));
        ExecutaSQL(QStringLiteral("DELETE") + naData);
    });
}
