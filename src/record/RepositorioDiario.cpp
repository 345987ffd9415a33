#include "record/RepositorioDiario.h"

#include "record/CadeiaDoDiario.h"
#include "record/Estacao.h"
#include "record/RegistrosAfd.h"
#include "record/TabelasDoRegistro.h"
#include "record/TextoDoRegistro.h"
#include "settings/Relogio.h"
#include "settings/uFormatos.h"
#include "store/Conexao.h"
#include "store/Insercao.h"
#include "store/Linha.h"
#include "store/LinhaCorrente.h"

namespace {

QString Dia(const QDateTime& momento) { return momento.date().toString(Qt::ISODate); }

Parametro InteiroSe(bool presente, qint64 valor) { return presente ? ParamInteiro(valor) : ParamNulo(TipoCampo::Inteiro); }

// A row of SelecaoDiario, read by position (the columns of NomesDoDiario, in order): an
// AFD reads a million of them.
VistaDiario VistaDe(const LinhaCorrente& l) {
    VistaDiario r;
    r.nsr = l.Inteiro(0);
    r.tipo = static_cast<int>(l.Inteiro(1));
    r.operacao = l.Texto(2);
    r.codUsuario = static_cast<int>(l.Inteiro(3));
    r.cpf = l.Texto(4);
    r.nome = l.Texto(5);
    r.dia = l.Texto(6);
    r.dataHora = l.Texto(7);
    r.gravacao = l.Texto(8);
    r.estacao = l.Texto(9);
    r.coletor = l.Texto(10);
    r.offline = l.Inteiro(11) != 0;
    r.tipoDocumento = static_cast<int>(l.Inteiro(12));
    r.documento = l.Texto(13);
    r.cnoCaepf = l.Texto(14);
    r.local = l.Texto(15);
    r.cpfResponsavel = l.Texto(16);
    r.marcacao = l.Nulo(17) ? -1 : static_cast<int>(l.Inteiro(17));
    r.hash = l.Texto(18);
    r.hashDiario = l.Texto(19);
    return r;
}

RegistroDiario RegistroDe(const VistaDiario& v) {
    RegistroDiario r;
    r.nsr = v.nsr;
    r.tipo = v.tipo;
    r.operacao = QString::fromUtf8(v.operacao);
    r.codUsuario = v.codUsuario;
    r.cpf = QString::fromUtf8(v.cpf);
    r.nome = QString::fromUtf8(v.nome);
    r.dia = QString::fromUtf8(v.dia);
    r.dataHora = QString::fromUtf8(v.dataHora);
    r.gravacao = QString::fromUtf8(v.gravacao);
    r.estacao = QString::fromUtf8(v.estacao);
    r.coletor = QString::fromUtf8(v.coletor);
    r.offline = v.offline;
    r.tipoDocumento = v.tipoDocumento;
    r.documento = QString::fromUtf8(v.documento);
    r.cnoCaepf = QString::fromUtf8(v.cnoCaepf);
    r.local = QString::fromUtf8(v.local);
    r.cpfResponsavel = QString::fromUtf8(v.cpfResponsavel);
    r.marcacao = v.marcacao;
    r.hash = QString::fromUtf8(v.hash);
    r.hashDiario = QString::fromUtf8(v.hashDiario);
    return r;
}

RegistroDiario LeRegistro(const LinhaCorrente& l) { return RegistroDe(VistaDe(l)); }

const QString& SelecaoDiario() {
    static const QString selecao = QStringLiteral("SELECT %1 FROM DIARIO_PONTO ").arg(NomesDoDiario().join(QLatin1Char(',')));
    return selecao;
}

}  // namespace

void RepositorioDiario::Acrescenta(RegistroDiario& r) const {
    conexao_.Transacao(TipoTransacao::Serializada, ChaveDoDiario, [&] { AcrescentaJaBloqueado(r); });
}

void RepositorioDiario::AcrescentaJaBloqueado(RegistroDiario& r) const {
    const bool buscaCpf = r.tipo == 7 && r.cpf.isEmpty();
    const Parametros codigo{ParamInteiro(buscaCpf ? r.codUsuario : 0)};
    // The last row alone: one step back along the key. Its hash is the previous one,
    // unless an employer or employee row came last (rare: then one more read).
    const auto ultimo = conexao_.Consulta(QStringLiteral("SELECT NSR, TIPO, HASH_SHA256, (SELECT CPF FROM EMPREGADOS WHERE "
                                                         "COD_USUARIO = $1), HASH_DIARIO FROM DIARIO_PONTO ORDER BY NSR DESC "
                                                         "LIMIT 1"),
                                          codigo);
    QString anterior, anteriorDiario, cpf;
    if (ultimo->linhas == 0) {
        r.nsr = 1;
        if (buscaCpf) {
            const auto empregado = conexao_.Consulta(QStringLiteral("SELECT CPF FROM EMPREGADOS WHERE COD_USUARIO = $1"), codigo);
            if (empregado->linhas > 0) cpf = Linha(*empregado, 0).Texto(0);
        }
    } else {
        const Linha linha(*ultimo, 0);
        r.nsr = linha.Inteiro(0) + 1;
        cpf = linha.Texto(3);
        anterior = linha.Inteiro(1) == 7 ? linha.Texto(2) : (r.tipo == 7 ? HashAnterior(r.nsr) : QString());
        anteriorDiario = linha.Texto(4);
    }
    if (buscaCpf) r.cpf = cpf;

    const QDateTime agora = Now();
    r.gravacao = Afd::DataHora(agora);  // to the second
    r.estacao = NomeDaEstacao();
    if (r.tipo == 7) r.hash = Afd::HashMarcacao(r, anterior);
    r.dia = r.tipo == 7 ? r.dataHora.left(10) : Dia(agora);

    Parametros colunas{ParamInteiro(r.nsr), ParamInteiro(r.tipo), TextoOuNuloDoRegistro(r.operacao),
                       InteiroSe(r.codUsuario != 0, r.codUsuario), TextoOuNuloDoRegistro(r.cpf),
                       TextoOuNuloDoRegistro(r.nome), TextoDoRegistro(r.dia), TextoOuNuloDoRegistro(r.dataHora),
                       TextoDoRegistro(r.gravacao), TextoOuNuloDoRegistro(r.estacao), TextoOuNuloDoRegistro(r.coletor),
                       ParamInteiro(r.offline ? 1 : 0), InteiroSe(r.tipo == 2, r.tipoDocumento),
                       TextoOuNuloDoRegistro(r.documento), TextoOuNuloDoRegistro(r.cnoCaepf), TextoOuNuloDoRegistro(r.local),
                       TextoOuNuloDoRegistro(r.cpfResponsavel), InteiroSe(r.marcacao >= 0, r.marcacao),
                       TextoOuNuloDoRegistro(r.hash)};
    // On the server the journal's trigger numbers and chains the row, in both chains: what
    // it stored is what the receipt and the anchor carry.
    colunas.push_back(conexao_.Motor() == TipoMotor::SQLite ? ParamTexto(HashDoDiario(anteriorDiario, CorpoDoDiario(colunas)))
                                                            : ParamNulo(TipoCampo::Texto));
    static const QString insercao = ComandoInsert(QStringLiteral("DIARIO_PONTO"), NomesDoDiario()) +
                                    QStringLiteral(" RETURNING NSR, HASH_SHA256, HASH_DIARIO");
    const auto gravado = conexao_.Consulta(insercao, colunas);
    const Linha linha(*gravado, 0);
    r.nsr = linha.Inteiro(0);
    r.hash = linha.Texto(1);
    r.hashDiario = linha.Texto(2);
}

std::optional<RegistroDiario> RepositorioDiario::MarcacaoGravada(const RegistroDiario& r) const {
    std::optional<RegistroDiario> gravada;
    conexao_.Percorre(
        SelecaoDiario() + QStringLiteral("WHERE TIPO = 7 AND COD_USUARIO = $1 AND DATA_HORA = $2 AND MARCACAO = $3 AND "
                                         "ESTACAO = $4 LIMIT 1"),
        {ParamInteiro(r.codUsuario), TextoDoRegistro(r.dataHora), ParamInteiro(r.marcacao), TextoDoRegistro(NomeDaEstacao())},
        [&gravada](const LinhaCorrente& linha) {
            gravada = LeRegistro(linha);
            return false;
        });
    return gravada;
}

void RepositorioDiario::Percorre(qint64 nsrInicial, const std::optional<QDate>& inicio, const std::optional<QDate>& fim,
                                 const std::function<bool(const RegistroDiario&)>& trata) const {
    PercorreLinhas(nsrInicial, inicio, fim, [&trata](const VistaDiario& linha) { return trata(RegistroDe(linha)); });
}

void RepositorioDiario::PercorreLinhas(qint64 nsrInicial, const std::optional<QDate>& inicio, const std::optional<QDate>& fim,
                                       const std::function<bool(const VistaDiario&)>& trata) const {
    PercorreGravadas(nsrInicial, inicio, fim, [&trata](const LinhaCorrente&, const VistaDiario& r) { return trata(r); });
}

void RepositorioDiario::PercorreComCorpo(const std::function<bool(const RegistroDiario&, const QByteArray&)>& trata) const {
    const int colunas = static_cast<int>(NomesDoDiario().size()) - 1;  // all but HASH_DIARIO
    PercorreGravadas(1, std::nullopt, std::nullopt, [&](const LinhaCorrente& linha, const VistaDiario& r) {
        return trata(RegistroDe(r), CorpoDoDiario(linha, colunas));
    });
}

void RepositorioDiario::PercorreGravadas(qint64 nsrInicial, const std::optional<QDate>& inicio, const std::optional<QDate>& fim,
                                         const std::function<bool(const LinhaCorrente&, const VistaDiario&)>& trata) const {
    constexpr int Bloco = 50000;
    qint64 depoisDe = nsrInicial - 1;
    Parametros parametros{ParamInteiro(depoisDe)};  // $1, the NSR to start after; then the days
    QString filtro;
    const auto filtraDia = [&](const QString& condicao, const QDate& dia) {
        parametros.push_back(TextoDoRegistro(dia.toString(Qt::ISODate)));
        filtro += QStringLiteral(" AND DIA %1 $%2").arg(condicao).arg(parametros.size());
    };
    if (inicio) filtraDia(QStringLiteral(">="), *inicio);
    if (fim) filtraDia(QStringLiteral("<="), *fim);
    const QString sql = SelecaoDiario() + QStringLiteral("WHERE NSR > $1%1 ORDER BY NSR LIMIT %2").arg(filtro).arg(Bloco);
    for (;;) {
        parametros[0] = ParamInteiro(depoisDe);
        int lidas = 0;
        bool parou = false;
        conexao_.Percorre(sql, parametros, [&](const LinhaCorrente& linha) {
            const VistaDiario r = VistaDe(linha);
            depoisDe = r.nsr;
            ++lidas;
            parou = !trata(linha, r);
            return !parou;
        });
        if (parou || lidas < Bloco) return;
    }
}

QString RepositorioDiario::HashAnterior(qint64 nsr) const {
    const auto resultado = conexao_.Consulta(
        QStringLiteral("SELECT HASH_SHA256 FROM DIARIO_PONTO WHERE TIPO = 7 AND NSR < $1 ORDER BY NSR DESC LIMIT 1"),
        {ParamInteiro(nsr)});
    return resultado->linhas == 0 ? QString() : Linha(*resultado, 0).Texto(0);
}

QList<RegistroDiario> RepositorioDiario::MarcacoesDesde(int codUsuario, const QDateTime& desde) const {
    QList<RegistroDiario> marcacoes;
    conexao_.Percorre(SelecaoDiario() + QStringLiteral("WHERE COD_USUARIO = $1 AND TIPO = 7 AND DIA >= $2 ORDER BY NSR"),
                      {ParamInteiro(codUsuario), TextoDoRegistro(Dia(desde.addDays(-1)))}, [&](const LinhaCorrente& linha) {
                          RegistroDiario r = LeRegistro(linha);
                          if (Afd::Momento(r.dataHora) >= desde) marcacoes << r;
                          return true;
                      });
    return marcacoes;
}
