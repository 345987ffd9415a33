#include "record/Comprovantes.h"

#include "record/Documentos.h"
#include "record/RegistrosAfd.h"
#include "record/RepositorioDiario.h"
#include "settings/Relogio.h"
#include "settings/uFormatos.h"

namespace {

QString Documento(int tipo, const QString& numero) {
    return tipo == 2 ? QStringLiteral("CPF ") + CpfFormatado(numero) : QStringLiteral("CNPJ ") + CnpjFormatado(numero);
}

// "09/03/2026 08:03:12 (UTC-03:00)".
QString DataHoraLegivel(const QString& dataHora) {
    const QDateTime momento = Afd::Momento(dataHora);
    if (!momento.isValid()) return dataHora;
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" (UTC%1:%2)")
                                                                         .arg(dataHora.mid(19, 3), dataHora.mid(22, 2));
}

}  // namespace

QStringList LinhasComprovante(const Comprovante& c, const Empregador& e) {
    const RegistroDiario& m = c.marcacao;
    return {QString::fromUtf8(TituloComprovante),
            QString(),
            QStringLiteral("Empregador: %1").arg(e.nome),
            Documento(e.tipoDocumento, e.documento),
            QStringLiteral("Local: %1").arg(e.local),
            QString(),
            QStringLiteral("Trabalhador: %1").arg(c.nomeTrabalhador),
            m.cpf.isEmpty() ? QStringLiteral("CPF não cadastrado") : QStringLiteral("CPF ") + CpfFormatado(m.cpf),
            QString(),
            QStringLiteral("Data e hora da marcação: %1").arg(DataHoraLegivel(m.dataHora)),
            QStringLiteral("NSR: %1").arg(m.nsr, 9, 10, QLatin1Char('0')),
            QStringLiteral("Registro do programa (REP-P): %1").arg(e.registroPrograma),
            QString(),
            QStringLiteral("Código hash (SHA-256) da marcação:"),
            m.hash.left(32),
            m.hash.mid(32)};
}

QList<Comprovante> ComprovantesRecentes(Conexao& conexao, int codUsuario, const QString& nomeTrabalhador, int horas) {
    const QDateTime desde = Now().addSecs(-3600LL * horas);
    QList<Comprovante> comprovantes;
    for (const RegistroDiario& r : RepositorioDiario(conexao).MarcacoesDesde(codUsuario, desde))
        comprovantes.append({r, nomeTrabalhador});
    return comprovantes;
}
