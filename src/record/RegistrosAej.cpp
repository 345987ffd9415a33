#include "record/RegistrosAej.h"

#include "record/RegistrosAfd.h"
#include "settings/Erro.h"

#include <QIODevice>
#include <algorithm>

namespace Aej {

namespace {

QByteArray Campos(const QStringList& campos) { return campos.join(QLatin1Char('|')).toLatin1(); }

QString Numero(qint64 valor) { return QString::number(valor); }

// A CPF or CNPJ without its dots, slash and dash (letters kept: the alphanumeric CNPJ).
QString Identificador(const QString& texto) {
    QString saida;
    for (QChar c : texto)
        if (c.isLetterOrNumber()) saida += c.toUpper();
    return saida;
}

bool TemLetra(const QString& texto) {
    return std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isLetter(); });
}

QString Data(const QDate& data) { return data.toString(QStringLiteral("yyyy-MM-dd")); }

QString Hora(const QTime& hora) { return hora.toString(QStringLiteral("HHmm")); }

// To the minute: the seconds are written "00".
QString DataHora(const QDateTime& momento) {
    if (!momento.isValid()) return {};
    return Afd::DataHora(momento).replace(17, 2, QStringLiteral("00"));
}

QString Letra(auto codigo) { return QString(QLatin1Char(static_cast<char>(codigo))); }

// The AEJ's code of an absence and, for the hour bank, of its movement.
QPair<int, int> Codigos(TipoAusencia tipo) {
    switch (tipo) {
    case TipoAusencia::DescansoSemanal: return {1, 0};
    case TipoAusencia::FaltaInjustificada: return {2, 0};
    case TipoAusencia::CreditoBancoHoras: return {3, 1};
    case TipoAusencia::CompensacaoBancoHoras: return {3, 2};
    case TipoAusencia::FolgaFeriado: return {4, 0};
    }
    return {0, 0};
}

QString Momento(const QDateTime& momento) { return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

// The faults of one free text: a separator or a line end would break the record, a
// character outside ISO-8859-1 would be written as something else.
void ConfereTexto(const QString& texto, const QString& oQue, QStringList& erros) {
    if (texto.contains(QLatin1Char('|')) || texto.contains(QLatin1Char('\n')) || texto.contains(QLatin1Char('\r')))
        erros << QStringLiteral("%1 contém \"|\" ou quebra de linha, que o AEJ não admite.").arg(oQue);
    else if (std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() > 0xFF || c.unicode() < 0x20; }))
        erros << QStringLiteral("%1 tem caracteres que o AEJ (ISO-8859-1) não representa.").arg(oQue);
}

}  // namespace

QStringList Erros(const DadosAej& dados) {
    QStringList erros;
    const CabecalhoAej& c = dados.cabecalho;
    if (c.versao != QLatin1String("001") && c.versao != QLatin1String("002"))
        erros << QStringLiteral("Versão do AEJ desconhecida: %1.").arg(c.versao);
    else if (c.versao == QLatin1String("001") && TemLetra(Identificador(c.documento)))
        erros << QStringLiteral("O CNPJ alfanumérico do empregador pede o AEJ na versão 002.");
    ConfereTexto(c.documento, QStringLiteral("O CNPJ/CPF do empregador"), erros);
    ConfereTexto(c.caepf, QStringLiteral("O CAEPF do empregador"), erros);
    ConfereTexto(c.cno, QStringLiteral("O CNO do empregador"), erros);
    ConfereTexto(c.nome, QStringLiteral("O nome do empregador"), erros);
    for (const RepAej& r : dados.reps) ConfereTexto(r.numero, QStringLiteral("O número do REP %1").arg(r.id), erros);
    for (const VinculoAej& v : dados.vinculos) {
        ConfereTexto(v.cpf, QStringLiteral("O CPF do empregado %1").arg(v.id), erros);
        ConfereTexto(v.nome, QStringLiteral("O nome do empregado %1").arg(v.id), erros);
    }
    for (const HorarioAej& h : dados.horarios) ConfereTexto(h.codigo, QStringLiteral("O código do horário %1").arg(h.codigo), erros);
    for (const MarcacaoAej& m : dados.marcacoes) {
        const QString qual = QStringLiteral("marcação de %1 do empregado %2").arg(Momento(m.momento)).arg(m.vinculo);
        ConfereTexto(m.codigoHorario, QStringLiteral("O código de horário da ") + qual, erros);
        ConfereTexto(m.motivo, QStringLiteral("O motivo da ") + qual, erros);
        const bool pedeMotivo = m.tipo == TipoMarcacao::Desconsiderada || m.fonte == FonteMarcacao::Incluida;
        if (pedeMotivo && m.motivo.trimmed().isEmpty()) erros << QStringLiteral("A %1 precisa de motivo.").arg(qual);
    }
    const ProgramaAej& p = dados.programa;
    ConfereTexto(p.nome, QStringLiteral("O nome do programa"), erros);
    ConfereTexto(p.versao, QStringLiteral("A versão do programa"), erros);
    ConfereTexto(p.documentoDesenvolvedor, QStringLiteral("O CNPJ/CPF do desenvolvedor"), erros);
    ConfereTexto(p.nomeDesenvolvedor, QStringLiteral("O nome do desenvolvedor"), erros);
    ConfereTexto(p.email, QStringLiteral("O e-mail do desenvolvedor"), erros);
    return erros;
}

QByteArray Cabecalho(const CabecalhoAej& c) {
    return Campos({QStringLiteral("01"), Numero(c.tipoDocumento), Identificador(c.documento), Identificador(c.caepf),
                   Identificador(c.cno), c.nome, Data(c.inicio), Data(c.fim), DataHora(c.geracao), c.versao});
}

QByteArray Rep(const RepAej& r) {
    return Campos({QStringLiteral("02"), Numero(r.id), Numero(r.tipo), Identificador(r.numero)});
}

QByteArray Vinculo(const VinculoAej& v) {
    return Campos({QStringLiteral("03"), Numero(v.id), Identificador(v.cpf), v.nome});
}

QByteArray Horario(const HorarioAej& h) {
    QStringList campos{QStringLiteral("04"), h.codigo, Numero(h.duracaoMinutos)};
    for (const auto& [entrada, saida] : h.periodos) campos << Hora(entrada) << Hora(saida);
    return Campos(campos);
}

QByteArray Marcacao(const MarcacaoAej& m) {
    const bool desconsiderada = m.tipo == TipoMarcacao::Desconsiderada;
    return Campos({QStringLiteral("05"), Numero(m.vinculo), DataHora(m.momento), Numero(m.rep), Letra(m.tipo),
                   desconsiderada ? QString() : Numero(m.sequencia), Letra(m.fonte),
                   m.tipo == TipoMarcacao::Entrada ? m.codigoHorario : QString(), m.motivo});
}

QByteArray Ausencia(const AusenciaAej& a) {
    const auto [tipo, movimento] = Codigos(a.tipo);
    const bool banco = AusenciaComMinutos(a.tipo);
    return Campos({QStringLiteral("07"), Numero(a.vinculo), Numero(tipo), Data(a.data), banco ? Numero(a.minutos) : QString(),
                   banco ? Numero(movimento) : QString()});
}

QByteArray Programa(const ProgramaAej& p) {
    return Campos({QStringLiteral("08"), p.nome, p.versao, Numero(p.tipoDocumentoDesenvolvedor),
                   Identificador(p.documentoDesenvolvedor), p.nomeDesenvolvedor, p.email});
}

// The number of records of each type, 01 to 08 (06, the eSocial enrolment, never written).
QByteArray Trailer(const DadosAej& dados) {
    return Campos({QStringLiteral("99"), Numero(1), Numero(dados.reps.size()), Numero(dados.vinculos.size()),
                   Numero(dados.horarios.size()), Numero(dados.marcacoes.size()), Numero(0),
                   Numero(dados.ausencias.size()), Numero(1)});
}

QByteArray Texto(const DadosAej& dados) {
    if (const QStringList erros = Erros(dados); !erros.isEmpty()) throw Erro(erros.join(QLatin1Char('\n')));
    QByteArray texto;
    const auto linha = [&texto](const QByteArray& registro) { texto += registro + "\r\n"; };
    linha(Cabecalho(dados.cabecalho));
    for (const RepAej& r : dados.reps) linha(Rep(r));
    for (const VinculoAej& v : dados.vinculos) linha(Vinculo(v));
    for (const HorarioAej& h : dados.horarios) linha(Horario(h));
    for (const MarcacaoAej& m : dados.marcacoes) linha(Marcacao(m));
    for (const AusenciaAej& a : dados.ausencias) linha(Ausencia(a));
    linha(Programa(dados.programa));
    linha(Trailer(dados));
    linha(Afd::LinhaAssinatura);
    return texto;
}

void Escreve(QIODevice& dispositivo, const DadosAej& dados) {
    const QByteArray texto = Texto(dados);
    if (dispositivo.write(texto) != texto.size())
        throw Erro(QStringLiteral("Não foi possível gravar o AEJ: %1").arg(dispositivo.errorString()));
}

}  // namespace Aej
