#include "record/DiarioPonto.h"

#include "record/RegistrosAfd.h"
#include "record/RepositorioDiario.h"
#include "data/EsquemaEstacao.h"
#include "store/Conexao.h"

void TransacaoDoDiario(Conexao& conexao, const std::function<void()>& corpo) {
    GaranteEsquemaEstacao(conexao);
    conexao.Transacao(TipoTransacao::Serializada, RepositorioDiario::ChaveDoDiario, corpo);
}

RegistroDiario RegistraMarcacao(Conexao& conexao, int codUsuario, const QDateTime& momento, int marcacao, bool repetida, bool offline) {
    RegistroDiario r;
    r.tipo = 7;
    r.codUsuario = codUsuario;
    r.dataHora = Afd::DataHora(momento);  // to the second
    r.coletor = QStringLiteral("03");
    r.marcacao = marcacao;
    r.offline = offline;
    const RepositorioDiario diario(conexao);
    if (repetida)
        if (auto gravada = diario.MarcacaoGravada(r)) return *gravada;
    diario.Acrescenta(r);
    return r;
}
