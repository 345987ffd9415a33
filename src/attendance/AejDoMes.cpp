#include "attendance/AejDoMes.h"

#include "attendance/JornadaNoAej.h"

namespace {

constexpr int RepDoPrograma = 1;

CabecalhoAej CabecalhoDe(const MesApurado& mes, const QString& versao, const QDateTime& geracao) {
    const Empregador& e = mes.empregador;
    CabecalhoAej c;
    c.tipoDocumento = e.tipoDocumento;
    c.documento = e.documento;
    // The one number the employer keeps: a CAEPF for an employer by CPF, a CNO otherwise.
    (e.tipoDocumento == 2 ? c.caepf : c.cno) = e.cnoCaepf;
    c.nome = e.nome;
    c.inicio = mes.inicio;
    c.fim = mes.fim;
    c.geracao = geracao;
    c.versao = versao;
    return c;
}

HorarioAej HorarioDe(const HorarioContratual& h) { return {h.codigo, h.Duracao(), h.periodos}; }

}  // namespace

DadosAej AejDoMes(const MesApurado& mes, const QString& versao, const QDateTime& geracao) {
    DadosAej dados;
    dados.cabecalho = CabecalhoDe(mes, versao, geracao);
    dados.reps = {{RepDoPrograma, 3, mes.empregador.registroPrograma}};
    QMap<QString, HorarioAej> horarios;
    int vinculo = 0;
    for (const EmpregadoDoMes& e : mes.empregados) {
        dados.vinculos << VinculoAej{++vinculo, e.documentos.cpf, e.nome};
        for (const DiaApurado& dia : e.apuracao.dias) {
            if (dia.horario) horarios.insert(dia.horario->codigo, HorarioDe(*dia.horario));
            dados.marcacoes << MarcacoesAej(dia.jornadas, vinculo, RepDoPrograma, e.horarios);
            dados.ausencias << AusenciasAej(dia.ausencias, vinculo);
        }
    }
    dados.horarios = horarios.values();
    dados.programa = {QStringLiteral("Vozer"), QStringLiteral(VOZER_VERSAO), mes.empregador.tipoDocumentoDesenvolvedor,
                      mes.empregador.documentoDesenvolvedor, {}, {}};
    return dados;
}
