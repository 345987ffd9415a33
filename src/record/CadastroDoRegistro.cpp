#include "record/CadastroDoRegistro.h"

#include "record/DiarioPonto.h"
#include "record/Documentos.h"
#include "record/RepositorioDiario.h"
#include "record/RepositorioEmpregados.h"
#include "settings/Erro.h"

namespace {

QString ResponsavelOuPadrao(const RepositorioEmpregados& cadastro, const QString& responsavel) {
    if (!responsavel.isEmpty()) return CpfConferido(responsavel, QStringLiteral("do responsável"));
    const auto empregador = cadastro.LeEmpregador();
    return empregador ? empregador->cpfResponsavel : QString();
}

void ConfereEmpregador(const Empregador& e) {
    if (e.tipoDocumento == 1) CnpjConferido(e.documento, QStringLiteral("do empregador"));
    else CpfConferido(e.documento, QStringLiteral("do empregador"));
    if (e.nome.trimmed().isEmpty()) throw Erro(QStringLiteral("Falta a razão social ou o nome do empregador."));
    if (!e.registroPrograma.isEmpty() && (SoDigitos(e.registroPrograma) != e.registroPrograma || e.registroPrograma.size() > 17))
        throw Erro(QStringLiteral("O número de registro do programa tem até 17 dígitos."));
    if (!e.cpfResponsavel.isEmpty()) CpfConferido(e.cpfResponsavel, QStringLiteral("do responsável"));
}

RegistroDiario JournalEmpregado(Conexao& conexao, const QString& operacao, int codUsuario, const QString& cpf,
                                const QString& responsavel) {
    RegistroDiario r;
    r.tipo = 5;
    r.operacao = operacao;
    r.codUsuario = codUsuario;
    r.cpf = cpf;
    r.nome = RepositorioEmpregados(conexao).NomeDoUsuario(codUsuario);
    r.cpfResponsavel = responsavel;
    RepositorioDiario(conexao).Acrescenta(r);
    return r;
}

// Inside the journal's transaction.
RegistroDiario GravaEmpregado(Conexao& conexao, const Empregado& e, const QString& responsavel) {
    const RepositorioEmpregados cadastro(conexao);
    if (cadastro.NomeDoUsuario(e.codUsuario).isEmpty())
        throw Erro(QStringLiteral("Não existe usuário de código %1 em USUARIOS.").arg(e.codUsuario));
    const bool existia = cadastro.LeEmpregado(e.codUsuario).has_value();
    if (existia) cadastro.AtualizaEmpregado(e);
    else cadastro.InsereEmpregado(e);
    return JournalEmpregado(conexao, existia ? QStringLiteral("A") : QStringLiteral("I"), e.codUsuario, e.cpf, responsavel);
}

}  // namespace

QList<RegistroDiario> DefineEmpregador(Conexao& conexao, const Empregador& e) {
    ConfereEmpregador(e);
    RegistroDiario r;
    TransacaoDoDiario(conexao, [&] {
        const RepositorioEmpregados cadastro(conexao);
        const bool existia = cadastro.LeEmpregador().has_value();
        cadastro.GravaEmpregador(e);
        r = {};
        r.tipo = 2;
        r.operacao = existia ? QStringLiteral("A") : QStringLiteral("I");
        r.tipoDocumento = e.tipoDocumento;
        r.documento = e.documento;
        r.cnoCaepf = e.cnoCaepf;
        r.nome = e.nome;
        r.local = e.local;
        r.cpfResponsavel = e.cpfResponsavel;
        RepositorioDiario(conexao).Acrescenta(r);
    });
    return {r};
}

QList<RegistroDiario> DefineEmpregado(Conexao& conexao, const Empregado& e, const QString& responsavel) {
    if (!e.cpf.isEmpty() && !CpfValido(e.cpf)) CpfConferido(e.cpf, QStringLiteral("do empregado"));
    return DefineEmpregados(conexao, {e}, responsavel);
}

QList<RegistroDiario> DefineEmpregados(Conexao& conexao, const QList<Empregado>& empregados, const QString& responsavel) {
    QList<RegistroDiario> linhas;
    TransacaoDoDiario(conexao, [&] {
        linhas.clear();  // a transaction run again starts anew
        const QString quem = ResponsavelOuPadrao(RepositorioEmpregados(conexao), responsavel);
        for (const Empregado& e : empregados) linhas << GravaEmpregado(conexao, e, quem);
    });
    return linhas;
}

QList<RegistroDiario> RemoveEmpregado(Conexao& conexao, int codUsuario, const QString& responsavel) {
    RegistroDiario r;
    TransacaoDoDiario(conexao, [&] {
        const RepositorioEmpregados cadastro(conexao);
        const auto existente = cadastro.LeEmpregado(codUsuario);
        if (!existente) throw Erro(QStringLiteral("O empregado de código %1 não está cadastrado.").arg(codUsuario));
        cadastro.RemoveEmpregado(codUsuario);
        r = JournalEmpregado(conexao, QStringLiteral("E"), codUsuario, existente->cpf, ResponsavelOuPadrao(cadastro, responsavel));
    });
    return {r};
}
