#include "office/CadastroEmpregador.h"

#include "data/EsquemaEstacao.h"
#include "office/AlteracoesDaGestao.h"
#include "record/AncorasDiario.h"
#include "record/CadastroDoRegistro.h"
#include "record/DiarioPonto.h"
#include "record/Documentos.h"
#include "record/RepositorioEmpregados.h"
#include "settings/Erro.h"
#include "store/Conexao.h"

namespace {

QString DocumentoConferido(const FichaEmpregador& ficha) {
    const QString texto = ficha.documento.trimmed();
    const bool cnpj = ficha.tipoDocumento == 1;
    if (texto.isEmpty()) throw Erro(QStringLiteral("Informe o %1 do empregador.").arg(cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF")));
    return cnpj ? CnpjConferido(texto, QStringLiteral("do empregador")) : CpfConferido(texto, QStringLiteral("do empregador"));
}

QString CnoCaepfConferido(const QString& texto) {
    if (texto.trimmed().isEmpty()) return {};
    const QString digitos = SoDigitos(texto.trimmed());
    if (digitos.isEmpty() || digitos.size() > 14) throw Erro(QStringLiteral("O CNO ou CAEPF tem até 14 dígitos."));
    return digitos;
}

}  // namespace

FichaEmpregador LeFichaEmpregador(Conexao& conexao) {
    const auto e = RepositorioEmpregados(conexao).LeEmpregador();
    if (!e) return {};
    return {e->tipoDocumento, e->documento, e->nome, e->local, e->cnoCaepf, e->registroPrograma};
}

QStringList GravaEmpregador(Conexao& conexao, const FichaEmpregador& ficha, int responsavel) {
    GaranteEsquemaEstacao(conexao);
    QList<RegistroDiario> linhas;
    TransacaoDoDiario(conexao, [&] {
        const auto existente = RepositorioEmpregados(conexao).LeEmpregador();
        Empregador e = existente.value_or(Empregador{});
        e.tipoDocumento = ficha.tipoDocumento;
        e.documento = DocumentoConferido(ficha);
        e.nome = ficha.nome.trimmed();
        e.local = ficha.local.trimmed();
        e.cnoCaepf = CnoCaepfConferido(ficha.cnoCaepf);
        e.registroPrograma = ficha.registroPrograma.trimmed();
        if (const QString cpf = CpfDoResponsavel(conexao, responsavel); !cpf.isEmpty()) e.cpfResponsavel = cpf;
        linhas = DefineEmpregador(conexao, e);
        RegistraAlteracao(conexao, responsavel, QStringLiteral("EMPREGADOR"), e.documento,
                          QStringLiteral("%1 \"%2\"").arg(existente ? QStringLiteral("alterado") : QStringLiteral("incluído"), e.nome));
    });
    return AncoraLinhasGravadas(conexao.Pasta(), linhas);
}
