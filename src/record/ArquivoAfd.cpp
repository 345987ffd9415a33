#include "record/ArquivoAfd.h"

#include "record/RepositorioDiario.h"
#include "record/RepositorioEmpregados.h"
#include "data/EsquemaEstacao.h"
#include "settings/Erro.h"
#include "settings/Relogio.h"
#include "settings/uFormatos.h"
#include "store/ArquivoPrivado.h"

#include <QDir>
#include <QMap>
#include <QSaveFile>
#include <memory>

namespace {

CabecalhoAfd CabecalhoDe(const Empregador& empregador, const QDate& inicio, const QDate& fim) {
    CabecalhoAfd cabecalho;
    cabecalho.tipoDocumento = empregador.tipoDocumento;
    cabecalho.documento = empregador.documento;
    cabecalho.cnoCaepf = empregador.cnoCaepf;
    cabecalho.nome = empregador.nome;
    cabecalho.registroPrograma = empregador.registroPrograma;
    cabecalho.inicio = inicio;
    cabecalho.fim = fim;
    cabecalho.geracao = Now();
    cabecalho.tipoDocumentoDesenvolvedor = empregador.tipoDocumentoDesenvolvedor;
    cabecalho.documentoDesenvolvedor = empregador.documentoDesenvolvedor;
    return cabecalho;
}

// Without a signature the lines go to the file a block of this size at a time.
constexpr qsizetype TamanhoBloco = 1 << 20;

// Appends the record of the row and its line end, written in place.
void AcrescentaLinha(QByteArray& bloco, const VistaDiario& r) {
    const qsizetype inicio = bloco.size();
    bloco.resize(inicio + Afd::TamanhoMaximo + 2);
    char* linha = bloco.data() + inicio;
    const qsizetype tamanho = Afd::EscreveLinha(r, linha);
    linha[tamanho] = '\r';
    linha[tamanho + 1] = '\n';
    bloco.resize(inicio + tamanho + 2);
}

[[noreturn]] void FalhaAoGravar(const QSaveFile& arquivo) {
    throw Erro(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(arquivo.fileName(), arquivo.errorString()));
}

}  // namespace

ResultadoAfd EscreveAfd(Conexao& conexao, const QDate& inicio, const QDate& fim, const QString& pastaSaida,
                        const AssinaturaAfd& assina, const AvancoDoDiario& avanco) {
    GaranteEsquemaEstacao(conexao);
    const RepositorioEmpregados cadastro(conexao);
    const auto empregador = cadastro.LeEmpregador();
    if (!empregador)
        throw Erro(QStringLiteral("O empregador não está cadastrado: use \"vesk-admin empregador definir\" antes."));
    if (!CriaPastaPrivada(pastaSaida)) throw Erro(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pastaSaida));
    ResultadoAfd resultado;
    resultado.arquivo = QDir(pastaSaida).filePath(Afd::NomeArquivo(empregador->registroPrograma, empregador->documento));

    QSaveFile arquivo(resultado.arquivo);
    if (!AbrePrivado(arquivo)) FalhaAoGravar(arquivo);
    // The signature needs the whole content: it is kept whole when signing.
    QByteArray bloco;
    bloco.reserve(TamanhoBloco + Afd::TamanhoMaximo + 2);
    bloco += Afd::Cabecalho(CabecalhoDe(*empregador, inicio, fim)) + "\r\n";
    QMap<int, QString> semCpf;
    ContagemDoAvanco contagem(avanco);
    RepositorioDiario(conexao).PercorreLinhas(1, inicio, fim, [&](const VistaDiario& r) {
        AcrescentaLinha(bloco, r);
        if (r.tipo == 2) ++resultado.contagem.tipo2;
        else if (r.tipo == 5) ++resultado.contagem.tipo5;
        else ++resultado.contagem.tipo7;
        if (r.tipo == 7 && r.cpf.isEmpty()) semCpf.insert(r.codUsuario, QString());
        if (!assina && bloco.size() > TamanhoBloco) {
            arquivo.write(bloco);
            bloco.resize(0);
        }
        return contagem.Segue();
    });
    if (contagem.Parado()) return {};  // the file not committed: the earlier one stays
    bloco += Afd::Trailer(resultado.contagem) + "\r\n";
    bloco += QByteArray(Afd::LinhaAssinatura).leftJustified(100, ' ') + "\r\n";
    arquivo.write(bloco);

    std::unique_ptr<QSaveFile> p7s;
    if (assina) {
        const QByteArray assinatura = assina(bloco);
        resultado.assinatura = resultado.arquivo + QStringLiteral(".p7s");
        p7s = std::make_unique<QSaveFile>(resultado.assinatura);
        if (!AbrePrivado(*p7s) || p7s->write(assinatura) != assinatura.size()) FalhaAoGravar(*p7s);
    }
    if (!arquivo.commit()) FalhaAoGravar(arquivo);
    if (p7s && !p7s->commit()) {
        // The new AFD would stand beside the earlier one's signature: neither is kept.
        QFile::remove(resultado.arquivo);
        QFile::remove(resultado.assinatura);
        FalhaAoGravar(*p7s);
    }
    for (auto it = semCpf.cbegin(); it != semCpf.cend(); ++it) resultado.semCpf.append({it.key(), cadastro.NomeDoUsuario(it.key())});
    return resultado;
}
