#include "attendance/TratamentosDoPeriodo.h"

#include "record/RepositorioTratamentos.h"

Tratamentos TratamentosDoPeriodo(Conexao& conexao, int codUsuario, const QDate& inicio, const QDate& fim) {
    Tratamentos tratamentos;
    for (const Tratamento& t : RepositorioTratamentos(conexao).EmVigor(codUsuario, inicio, fim)) {
        switch (t.tipo) {
        case TipoTratamento::Inclusao: tratamentos.incluidas.append(MarcacaoIncluida{t.momento, t.motivo}); break;
        case TipoTratamento::Desconsideracao: tratamentos.desconsideradas.append(Desconsideracao{t.nsr, t.motivo}); break;
        case TipoTratamento::PreAssinalacao: tratamentos.intervalos.append(IntervaloPreAssinalado{t.momento, t.fim}); break;
        case TipoTratamento::Ausencia: tratamentos.ausencias.append(AusenciaTratada{t.data, t.ausencia, t.minutos, t.motivo}); break;
        case TipoTratamento::Cancelamento: break;  // not in force
        }
    }
    return tratamentos;
}
