// Adding and removing users, shifts and holidays in the tables of the server system.

#include "Cadastros.h"
#include "EscritaSQL.h"
#include "data/TabelasVesk.h"
#include "settings/Erro.h"

namespace {

using Papel = ColunaPontoconf::Papel;

Parametro HoraOuNulo(const std::optional<TDateTime>& hora) { return hora ? ParamHora(*hora) : ParamNulo(TipoCampo::Hora); }

Parametro ValorDaColuna(const TurnoNovo& turno, const ColunaPontoconf& coluna) {
    switch (coluna.papel) {
    case Papel::DiaUtil: return ParamLogico(turno.dias[coluna.dia].util);
    case Papel::Hora: return HoraOuNulo(turno.dias[coluna.dia].horas[coluna.hora]);
    case Papel::Total: return HoraOuNulo(turno.dias[coluna.dia].total);
    case Papel::ToleraAcima: return HoraOuNulo(turno.toleraAcima);
    case Papel::ToleraAbaixo: return HoraOuNulo(turno.toleraAbaixo);
    case Papel::Feriados: return ParamOuNulo(turno.feriados, ParamLogico, TipoCampo::Logico);
    case Papel::Turno: break;
    }
    return {};
}

// Every column of the layout but TURNO, which the table numbers itself.
ValoresColunas ValoresTurno(const TurnoNovo& turno, const LayoutVesk& layout) {
    ValoresColunas valores;
    for (const ColunaPontoconf& coluna : DescricaoPontoconf(layout))
        if (coluna.papel != Papel::Turno) valores.append({coluna.nome(), ValorDaColuna(turno, coluna)});
    return valores;
}

}  // namespace

void AdicionaUsuario(const UsuarioNovo& usuario) { AdicionaUsuario(usuario, DetectaLayout()); }

void AdicionaUsuario(const UsuarioNovo& usuario, const LayoutVesk& layout) {
    ValoresColunas valores{{QStringLiteral("CODIGO"), ParamInteiro(usuario.codigo)},
                           {QStringLiteral("LOGIN"), ParamTextoCadastro(usuario.login)},
                           {QStringLiteral("SENHACRY"), ParamTextoCadastro(usuario.senhaCry)},
                           {QStringLiteral("NOME"), ParamTextoCadastro(usuario.nome)},
                           {QStringLiteral("CATEGORIA"), ParamInteiro(usuario.categoria)},
                           {QStringLiteral("TIPO"), ParamInteiro(usuario.tipo)},
                           {QStringLiteral("RAMAL"), ParamInteiro(usuario.ramal)},
                           {QStringLiteral("CONTATO"), ParamLogico(usuario.contato)},
                           {QStringLiteral("USUARIO"), ParamInteiro(usuario.usuario)}};
    if (layout.usuariosComTurno)
        valores.append({QStringLiteral("TURNO"), ParamOuNulo(usuario.turno, ParamInteiro, TipoCampo::Inteiro)});
    ExecutaInsert(QStringLiteral("USUARIOS"), valores);
}

int AdicionaTurno(const TurnoNovo& turno) {
    const LayoutVesk layout = DetectaLayout();
    int numero = 0;
    TransacaoCadastro([&] { numero = AdicionaTurno(turno, layout); });
    return numero;
}

int AdicionaTurno(const TurnoNovo& turno, const LayoutVesk& layout) {
    ExecutaInsert(QStringLiteral("PONTOCONF"), ValoresTurno(turno, layout));
    return layout.pontoconfComTurno ? LeInteiro(QStringLiteral("SELECT MAX(TURNO) FROM PONTOCONF"))
                                    : LeInteiro(QStringLiteral("SELECT COUNT(*) FROM PONTOCONF"));
}

void AdicionaFeriado(TDateTime data) { AdicionaFeriado(data, QString()); }

void AdicionaFeriado(TDateTime data, const QString& descricao) {
    ExecutaInsert(QStringLiteral("FERIADOS"), {{QStringLiteral("DATA"), ParamData(data)},
                                               {QStringLiteral("DESCRICAO"), ParamTextoCadastro(descricao)}});
}

void RemoveUsuario(int codigo, bool comPontos) {
    TransacaoCadastro([&] {
        if (!ExisteUsuario(codigo)) throw Erro(QStringLiteral("Não existe usuário com o código %1.").arg(codigo));
        const QString doUsuario = QStringLiteral(" WHERE COD_USUARIO = $1");
        const Parametros codigoDado{ParamInteiro(codigo)};
        const int pontos = LeInteiro(QStringLiteral("SELECT COUNT(*) FROM PONTOS") + doUsuario, codigoDado);
        if (pontos > 0 && !comPontos)
            throw Erro(QStringLiteral("O usuário %1 tem %2 dia(s) de marcações em PONTOS. Use --com-pontos para "
                                      "removê-lo junto com elas.").arg(codigo).arg(pontos));
        if (pontos > 0) ExecutaSQL(QStringLiteral("DELETE FROM PONTOS") + doUsuario, codigoDado);
        ExecutaSQL(QStringLiteral("DELETE FROM USUARIOS WHERE CODIGO = $1"), codigoDado);
    });
}

void RemoveTurno(int numero, const LayoutVesk& layout) {
    if (!layout.pontoconfComTurno)
        throw Erro(QStringLiteral("A tabela PONTOCONF tem o layout antigo, sem TURNO: seus turnos não têm número "
                                  "e não podem ser removidos um a um."));
    TransacaoCadastro([&] {
        const Parametros turno{ParamInteiro(numero)};
        if (LeInteiro(QStringLiteral("SELECT COUNT(*) FROM PONTOCONF WHERE TURNO = $1"), turno) == 0)
            throw Erro(QStringLiteral("Não existe o turno %1.").arg(numero));
        if (layout.usuariosComTurno) {
            const int usuarios = LeInteiro(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE TURNO = $1"), turno);
            if (usuarios > 0)
                throw Erro(QStringLiteral("O turno %1 ainda é o de %2 usuário(s); mude-os antes de removê-lo.")
                               .arg(numero).arg(usuarios));
        }
        ExecutaSQL(QStringLiteral("DELETE FROM PONTOCONF WHERE TURNO = $1"), turno);
    });
}

void RemoveFeriado(TDateTime data) {
    TransacaoCadastro([&] {
        const QString naData = QStringLiteral(" FROM FERIADOS WHERE DATA = $1");
        const Parametros dataDada{ParamData(data)};
        if (LeInteiro(QStringLiteral("SELECT COUNT(*)") + naData, dataDada) == 0)
            throw Erro(QStringLiteral("Não há feriado em %1.").arg(DateToStr(data)));
        ExecutaSQL(QStringLiteral("DELETE") + naData, dataDada);
    });
}
