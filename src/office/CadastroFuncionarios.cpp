#include "office/CadastroFuncionarios.h"

#include "ImportaUsuarios.h"
#include "office/AlteracoesDaGestao.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioDesligamentos.h"
#include "data/RepositorioUsuarios.h"
#include "record/AncorasDiario.h"
#include "record/CadastroDoRegistro.h"
#include "record/DiarioPonto.h"
#include "record/Documentos.h"
#include "record/RepositorioEmpregados.h"
#include "settings/Erro.h"
#include "store/Conexao.h"

namespace {

void Registra(Conexao& conexao, int responsavel, const QString& tabela, int codigo, const QString& descricao) {
    RegistraAlteracao(conexao, responsavel, tabela, QString::number(codigo), descricao);
}

TUsuario UsuarioDaFicha(Conexao& conexao, const FichaFuncionario& ficha, bool novo) {
    TUsuario u = UsuarioPadrao();
    if (!novo)
        for (const TUsuario& existente : RepositorioUsuarios(conexao, DetectaLayout(conexao)).LeTodos())
            if (existente.Codigo == ficha.codigo) u = existente;
    u.Codigo = ficha.codigo;
    u.Nome = ficha.nome.trimmed();
    u.Tipo = ficha.tipo;
    u.Turno = ficha.turno;
    return u;
}

void ConfereFicha(const FichaFuncionario& ficha) {
    if (ficha.tipo < 0 || ficha.tipo > 4) throw Erro(QStringLiteral("O tipo %1 não existe: o tipo vai de 0 a 4.").arg(ficha.tipo));
    if (!ficha.cpf.trimmed().isEmpty()) CpfConferido(ficha.cpf.trimmed(), QStringLiteral("do funcionário"));
}

}  // namespace

QList<Funcionario> LeFuncionarios(Conexao& conexao) {
    GaranteEsquemaEstacao(conexao);
    QList<Funcionario> funcionarios;
    RepositorioUsuarios(conexao, DetectaLayout(conexao)).PercorreCadastrados([&funcionarios](UsuarioCadastrado&& u) {
        Funcionario& f = funcionarios.emplaceBack(Funcionario{std::move(u.usuario), std::nullopt, u.desligamento});
        if (u.empregado) f.empregado = Empregado{f.usuario.Codigo, std::move(u.cpf), u.admissao, std::move(u.cargo)};
    });
    return funcionarios;
}

QStringList GravaFuncionario(Conexao& conexao, const FichaFuncionario& ficha, bool novo, int responsavel) {
    ConfereFicha(ficha);
    QList<RegistroDiario> linhas;
    TransacaoDoDiario(conexao, [&] {
        linhas.clear();
        const TUsuario usuario = UsuarioDaFicha(conexao, ficha, novo);
        if (novo) AdicionaUsuarios(conexao, {LinhaUsuario{0, usuario}});
        else AlteraUsuario(conexao, usuario);
        Registra(conexao, responsavel, QStringLiteral("USUARIOS"), ficha.codigo,
                 QStringLiteral("%1 \"%2\", tipo %3, turno %4")
                     .arg(novo ? QStringLiteral("incluído") : QStringLiteral("alterado"), usuario.Nome, QString::number(usuario.Tipo),
                          usuario.Turno ? QString::number(*usuario.Turno) : QStringLiteral("nenhum")));
        const RepositorioEmpregados cadastro(conexao);
        const bool noRegistro = cadastro.LeEmpregado(ficha.codigo).has_value();
        const QString cpf = SoDigitos(ficha.cpf.trimmed());
        if (!noRegistro && cpf.isEmpty() && !ficha.admissao.isValid() && ficha.cargo.trimmed().isEmpty()) return;
        linhas = DefineEmpregado(conexao, {ficha.codigo, cpf, ficha.admissao, ficha.cargo.trimmed()},
                                 CpfDoResponsavel(conexao, responsavel));
        Registra(conexao, responsavel, QStringLiteral("EMPREGADOS"), ficha.codigo,
                 QStringLiteral("CPF %1, admissão %2, cargo \"%3\"")
                     .arg(CpfFormatado(cpf), ficha.admissao.toString(QStringLiteral("dd/MM/yyyy")), ficha.cargo.trimmed()));
    });
    return AncoraLinhasGravadas(conexao.Pasta(), linhas);
}

QStringList DesligaFuncionario(Conexao& conexao, int codigo, const QDate& data, int responsavel) {
    if (!data.isValid()) throw Erro(QStringLiteral("Informe a data do desligamento."));
    QList<RegistroDiario> linhas;
    TransacaoDoDiario(conexao, [&] {
        linhas.clear();
        if (!RepositorioUsuarios(conexao, DetectaLayout(conexao)).Existe(codigo))
            throw Erro(QStringLiteral("Não existe usuário com o código %1.").arg(codigo));
        RepositorioDesligamentos(conexao).Grava(codigo, data);
        Registra(conexao, responsavel, QStringLiteral("GESTAO_DESLIGAMENTOS"), codigo,
                 QStringLiteral("desligado em %1").arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
        if (RepositorioEmpregados(conexao).LeEmpregado(codigo))
            linhas = RemoveEmpregado(conexao, codigo, CpfDoResponsavel(conexao, responsavel));
    });
    return AncoraLinhasGravadas(conexao.Pasta(), linhas);
}
