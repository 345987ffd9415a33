#include "office/AbaMes.h"

#include "AssinaturaCades.h"
#include "attendance/uResumoMes.h"
#include "office/PainelTratamentos.h"
#include "office/ProgressoDaExportacao.h"
#include "office/RotuloAcessivel.h"
#include "office/VerificacaoDaGestao.h"
#include "reports/ArquivoAej.h"
#include "reports/EspelhoCsv.h"
#include "reports/EspelhoPdf.h"
#include "reports/FontePontos.h"
#include "record/ArquivoAfd.h"
#include "settings/Falhas.h"
#include "settings/Relogio.h"
#include "settings/uFormatos.h"
#include "store/Banco.h"
#include "windows/frVisualizacao.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString Sim(const std::optional<bool>& marcado) { return marcado.value_or(false) ? QStringLiteral("Sim") : QString(); }

QString Horas(const QString& horas) { return horas.isEmpty() ? QString() : horas + QStringLiteral(" horas"); }

// gravados: "%1 relatório(s) gravado(s) em %2.", given how many and the folder; none
// written, the export was cancelled.
void InformaGravados(const QStringList& arquivos, const QString& gravados, const QString& pasta) {
    if (arquivos.isEmpty())
        Msg().Informacao(QStringLiteral("Exportação cancelada: nenhum arquivo foi gravado."));
    else
        Msg().Informacao(gravados.arg(arquivos.size()).arg(pasta));
}

// The treated month of the timesheet and the AEJ, under the wait cursor.
MesApurado ApuraComEspera(TDatabase& banco, const PeriodoMes& periodo, std::optional<int> codigo) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto volta = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    return ApuraMesDaGestao(banco, periodo, codigo);
}

}  // namespace

AbaMes::AbaMes(TDatabase& banco, const QString& iniciaMes, QWidget* parent) : QWidget(parent), banco_(banco), iniciaMes_(iniciaMes) {
    setObjectName(QStringLiteral("AbaMes"));
    edMes = new QDateEdit(Now().date(), this);
    edMes->setObjectName(QStringLiteral("edMes"));
    edMes->setDisplayFormat(QStringLiteral("MM/yyyy"));
    lbPeriodo = new QLabel(this);
    lbPeriodo->setObjectName(QStringLiteral("lbPeriodo"));
    cbFuncionario = new QComboBox(this);
    cbFuncionario->setObjectName(QStringLiteral("cbFuncionario"));
    tabela = new QTableWidget(0, Colunas, this);
    tabela->setObjectName(QStringLiteral("tabela"));
    QStringList titulos{QStringLiteral("Funcionário"), QStringLiteral("Data"), QStringLiteral("Dia")};
    for (const char* marcacao : {"Entrada 1", "Saída 1", "Entrada 2", "Saída 2", "Extra 1", "Extra 2"}) titulos << QString::fromUtf8(marcacao);
    titulos << QStringLiteral("Atrasado") << QStringLiteral("Adiantado") << QStringLiteral("Total do dia") << QStringLiteral("Crédito")
            << QStringLiteral("Débito");
    tabela->setHorizontalHeaderLabels(titulos);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela->setTabKeyNavigation(false);
    tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabela->verticalHeader()->hide();
    btnVisualizar = BotaoNomeado(QStringLiteral("Visuali&zar relatório"), this, "btnVisualizar");
    cbFormato = new QComboBox(this);
    cbFormato->setObjectName(QStringLiteral("cbFormato"));
    for (const DescricaoFormato& formato : FormatosExportacao()) cbFormato->addItem(formato.filtro);
    btnExportar = BotaoNomeado(QStringLiteral("E&xportar relatórios"), this, "btnExportar");
    btnAfd = BotaoNomeado(QStringLiteral("&Gerar AFD"), this, "btnAfd");
    btnVerificar = BotaoNomeado(QStringLiteral("Ver&ificar registro"), this, "btnVerificar");

    auto* escolha = new QFormLayout;
    LinhaDoFormulario(escolha, QStringLiteral("Mês"), edMes);  // Alt+M, Alt+E and Alt+S are the tabs'
    escolha->addRow(lbPeriodo);
    LinhaDoFormulario(escolha, QStringLiteral("Funci&onário"), cbFuncionario);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnVisualizar);
    botoes->addWidget(RotuloDoCampo(QStringLiteral("Forma&to"), cbFormato));
    botoes->addWidget(cbFormato);
    botoes->addWidget(btnExportar);
    botoes->addWidget(btnAfd);
    botoes->addWidget(btnVerificar);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(escolha);
    layout->addWidget(RotuloDoCampo(QStringLiteral("&Dias do mês"), tabela));
    layout->addWidget(tabela, 1);
    layout->addLayout(botoes);
    MontaEspelhoEAej(layout);

    connect(edMes, &QDateEdit::dateChanged, this, &AbaMes::MostraMes);
    connect(cbFuncionario, &QComboBox::currentIndexChanged, this, &AbaMes::MostraMes);
    connect(btnVisualizar, &QPushButton::clicked, this, &AbaMes::Visualiza);
    connect(btnExportar, &QPushButton::clicked, this, &AbaMes::Exporta);
    connect(btnAfd, &QPushButton::clicked, this, &AbaMes::GeraAfd);
    connect(btnVerificar, &QPushButton::clicked, this, &AbaMes::Verifica);
    Recarrega();
}

void AbaMes::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!evento->spontaneous()) Recarrega();
}

void AbaMes::MostraTratamentos(int responsavel) {
    tratamentos_ = new PainelTratamentos(banco_, responsavel, this);
    static_cast<QBoxLayout*>(layout())->addWidget(tratamentos_, 1);
    MostraMes();
}

PeriodoMes AbaMes::Periodo() const { return PeriodoDoMes(edMes->date(), iniciaMes_); }

// At first the first employee is chosen, not Todos: with thousands of them the office
// would prepare every report before its window opens.
void AbaMes::Recarrega() {
    const bool primeira = cbFuncionario->count() == 0;
    const QVariant escolhido = cbFuncionario->currentData();
    {
        const QSignalBlocker semSinal(cbFuncionario);
        cbFuncionario->clear();
        cbFuncionario->addItem(QStringLiteral("Todos"));
        fonte_.reset();
        if (!MostraErroDe([&] { fonte_ = std::make_unique<FonteMes>(banco_); })) return;
        if (!fonte_->FalhaFeriados().isEmpty())
            Msg().Aviso(QStringLiteral("Os feriados não puderam ser lidos; o mês é mostrado sem eles.\n%1").arg(fonte_->FalhaFeriados()));
        for (const TUsuario* usuario : fonte_->Funcionarios())
            cbFuncionario->addItem(QStringLiteral("%1 (%2)").arg(usuario->Nome).arg(usuario->Codigo), usuario->Codigo);
        cbFuncionario->setCurrentIndex(primeira ? std::min(1, cbFuncionario->count() - 1)
                                                : std::max(0, cbFuncionario->findData(escolhido)));
    }
    MostraMes();
}

QList<const TUsuario*> AbaMes::Escolhidos() const {
    if (!fonte_) return {};
    QList<const TUsuario*> escolhidos = fonte_->Funcionarios();
    const QVariant codigo = cbFuncionario->currentData();
    if (codigo.isValid()) escolhidos.removeIf([&](const TUsuario* u) { return u->Codigo != codigo.toInt(); });
    return escolhidos;
}

void AbaMes::MostraMes() {
    tabela->setRowCount(0);
    lbPeriodo->clear();
    MostraErroDe([&] {
        const PeriodoMes periodo = Periodo();
        lbPeriodo->setText(QStringLiteral("Período de %1 a %2").arg(DateToStr(periodo.de), DateToStr(periodo.ate)));
        for (const TUsuario* usuario : Escolhidos()) AcrescentaMes(fonte_->Mes(*usuario, periodo));
        if (tratamentos_) tratamentos_->Mostra(cbFuncionario->currentData(), periodo);
    });
}

// The days as the report prints them (its own texts for dates and times), then the
// period's totals.
void AbaMes::AcrescentaMes(const MesDoFuncionario& mes) {
    auto linha = [&](const QStringList& textos) {
        const int l = tabela->rowCount();
        tabela->insertRow(l);
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setData(Qt::UserRole, mes.codigo);
            tabela->setItem(l, c, item);
        }
    };
    FontePontos fonte(mes.dias);
    const int data = fonte.IndiceColuna(QStringLiteral("DATA"));
    const int marcacao = fonte.IndiceColuna(QStringLiteral("ENTRADA1"));
    const int total = fonte.IndiceColuna(QStringLiteral("TOTAL_DIA"));
    const int credito = fonte.IndiceColuna(QStringLiteral("CREDITO"));
    const int debito = fonte.IndiceColuna(QStringLiteral("DEBITO"));
    size_t i = 0;
    for (fonte.Primeiro(); !fonte.Fim(); fonte.Proximo(), ++i) {
        const DiaPonto& dia = mes.dias[i];
        QStringList textos{mes.nome, fonte.Texto(data), NomeDiaSemana(dia.Data)};
        for (int k = 0; k < QuantidadeMarcacoes; ++k) textos << fonte.Texto(marcacao + k);
        textos << Sim(dia.Atrasado) << Sim(dia.Adiantado) << fonte.Texto(total) << fonte.Texto(credito) << fonte.Texto(debito);
        linha(textos);
    }
    QStringList totais(Colunas);
    totais[Funcionario] = mes.nome;
    totais[Data] = QStringLiteral("Total do período");
    totais[TotalDia] = Horas(mes.total);
    totais[Credito] = Horas(mes.credito);
    totais[Debito] = Horas(mes.debito);
    linha(totais);
}

QString AbaMes::PastaDeSaida(const QString& titulo) {
    if (!pastaDeSaida_.isEmpty()) return pastaDeSaida_;
    return QFileDialog::getExistingDirectory(this, titulo);
}

// The employee chosen, or the one of the table's row.
void AbaMes::Visualiza() {
    QVariant codigo = cbFuncionario->currentData();
    if (!codigo.isValid() && tabela->currentRow() >= 0) codigo = tabela->item(tabela->currentRow(), Funcionario)->data(Qt::UserRole);
    const QList<const TUsuario*> funcionarios = fonte_ ? fonte_->Funcionarios() : QList<const TUsuario*>();
    const auto usuario = std::find_if(funcionarios.begin(), funcionarios.end(),
                                      [&](const TUsuario* u) { return codigo.isValid() && u->Codigo == codigo.toInt(); });
    if (usuario == funcionarios.end()) {
        Msg().Aviso(QStringLiteral("Escolha um funcionário, na lista ou na tabela, para visualizar o seu relatório."));
        return;
    }
    MostraErroDe([&] {
        RelatorioPontos relatorio;
        VisualizaRelatorio(fonte_->Prepara(relatorio, **usuario, Periodo()));
    });
}

void AbaMes::Exporta() {
    const QList<const TUsuario*> funcionarios = Escolhidos();
    if (funcionarios.isEmpty()) {
        Msg().Aviso(QStringLiteral("Não há funcionários para exportar."));
        return;
    }
    const QString pasta = PastaDeSaida(QStringLiteral("Pasta dos relatórios"));
    if (pasta.isEmpty()) return;
    const DescricaoFormato formato = FormatosExportacao().at(static_cast<size_t>(cbFormato->currentIndex()));
    QStringList arquivos;
    const bool feito = MostraErroDe([&] {
        ProgressoDaExportacao progresso(this, QStringLiteral("Exportar relatórios"), static_cast<int>(funcionarios.size()));
        arquivos = ExportaRelatoriosDoMes(*fonte_, funcionarios, Periodo(), formato, pasta,
                                          progresso.PorEmpregado(QStringLiteral("Relatório")));
    });
    if (feito) InformaGravados(arquivos, QStringLiteral("%1 relatório(s) gravado(s) em %2."), pasta);
}

void AbaMes::GeraAfd() {
    const QString pasta = PastaDeSaida(QStringLiteral("Pasta do AFD"));
    if (pasta.isEmpty()) return;
    const PeriodoMes periodo = Periodo();
    MostraErroDe([&] {
        const std::unique_ptr<CertificadoCades> certificado = Certificado();
        const ResultadoAfd r = [&] {
            ProgressoDaExportacao progresso(this, QStringLiteral("Gerar AFD"));
            return EscreveAfd(banco_.conexao(), periodo.de, periodo.ate, pasta, AssinaturaCom(certificado.get()),
                              progresso.DoDiario());
        }();
        if (r.arquivo.isEmpty()) {
            Msg().Informacao(QStringLiteral("Geração do AFD cancelada: nenhum arquivo foi gravado."));
            return;
        }
        QString texto = QStringLiteral("AFD gravado em %1: %2 marcação(ões), %3 registro(s) de empregado, %4 de empregador.")
                            .arg(r.arquivo)
                            .arg(r.contagem.tipo7)
                            .arg(r.contagem.tipo5)
                            .arg(r.contagem.tipo2);
        if (!r.semCpf.isEmpty()) {
            texto += QStringLiteral("\n\nAtenção: marcações de empregados sem CPF cadastrado (saem com o CPF zerado):");
            for (const auto& [codigo, nome] : r.semCpf) texto += QStringLiteral("\n%1  %2").arg(codigo).arg(nome);
        }
        if (!r.assinatura.isEmpty()) texto += QStringLiteral("\nAssinatura: %1").arg(r.assinatura);
        Msg().Informacao(texto);
    });
}

void AbaMes::Verifica() {
    MostraErroDe([&] {
        const RegistroVerificado verificado = [&] {
            ProgressoDaExportacao progresso(this, QStringLiteral("Verificar registro"));
            return VerificaRegistro(banco_.conexao(), progresso.DoDiario());
        }();
        if (verificado.interrompida)
            Msg().Informacao(QStringLiteral("Verificação cancelada."));
        else if (verificado.integro)
            Msg().Informacao(verificado.texto);
        else
            Msg().Erro(verificado.texto);
    });
}

// Two rows under the others: the timesheet's format, its export and the AEJ's; the
// certificate that signs the AEJ and the AFD.
void AbaMes::MontaEspelhoEAej(QBoxLayout* layout) {
    cbEspelho = new QComboBox(this);
    cbEspelho->setObjectName(QStringLiteral("cbEspelho"));
    cbEspelho->addItem(QStringLiteral("PDF, um por funcionário"));
    cbEspelho->addItem(QStringLiteral("CSV do mês, para a folha de pagamento"));
    btnEspelho = BotaoNomeado(QStringLiteral("Exportar es&pelho"), this, "btnEspelho");
    btnAej = BotaoNomeado(QStringLiteral("Exportar AE&J"), this, "btnAej");
    edCertificado = new QLineEdit(this);
    edCertificado->setObjectName(QStringLiteral("edCertificado"));
    edCertificado->setPlaceholderText(QStringLiteral("arquivo .p12; vazio, sem assinatura"));
    edCertificado->setMinimumWidth(360);
    edSenhaCertificado = new QLineEdit(this);
    edSenhaCertificado->setObjectName(QStringLiteral("edSenhaCertificado"));
    edSenhaCertificado->setEchoMode(QLineEdit::Password);
    edSenhaCertificado->setMinimumWidth(160);
    auto* exportacoes = new QHBoxLayout;
    exportacoes->addWidget(RotuloDoCampo(QStringLiteral("Espel&ho de ponto"), cbEspelho));
    exportacoes->addWidget(cbEspelho);
    exportacoes->addWidget(btnEspelho);
    exportacoes->addWidget(btnAej);
    exportacoes->addStretch();
    auto* assinatura = new QHBoxLayout;
    assinatura->addWidget(RotuloDoCampo(QStringLiteral("&Certificado do AFD e do AEJ"), edCertificado));
    assinatura->addWidget(edCertificado);
    assinatura->addWidget(RotuloDoCampo(QStringLiteral("Senha do certificado"), edSenhaCertificado));
    assinatura->addWidget(edSenhaCertificado);
    assinatura->addStretch();
    layout->addLayout(exportacoes);
    layout->addLayout(assinatura);
    connect(btnEspelho, &QPushButton::clicked, this, &AbaMes::ExportaEspelho);
    connect(btnAej, &QPushButton::clicked, this, &AbaMes::ExportaAej);
}

// The employee chosen, or all: the PDFs one per employee with the progress, or the
// month's CSV in one file.
void AbaMes::ExportaEspelho() {
    const QString pasta = PastaDeSaida(QStringLiteral("Pasta do espelho de ponto"));
    if (pasta.isEmpty()) return;
    const QVariant escolhido = cbFuncionario->currentData();
    const std::optional<int> codigo = escolhido.isValid() ? std::optional<int>(escolhido.toInt()) : std::nullopt;
    const bool pdf = cbEspelho->currentIndex() == 0;
    MostraErroDe([&] {
        const MesApurado mes = ApuraComEspera(banco_, Periodo(), codigo);
        if (mes.empregados.empty()) {
            Msg().Aviso(QStringLiteral("Não há funcionários para exportar."));
            return;
        }
        if (!pdf) {
            const QString arquivo = QDir(pasta).filePath(NomeArquivoEspelhoCsv(mes, codigo));
            GravaEspelhoCsv(mes, arquivo);
            Msg().Informacao(QStringLiteral("Espelho de %1 empregado(s) gravado(s) em %2.").arg(mes.empregados.size()).arg(arquivo));
            return;
        }
        QStringList arquivos;
        {
            ProgressoDaExportacao progresso(this, QStringLiteral("Exportar espelho"), static_cast<int>(mes.empregados.size()));
            arquivos = GravaEspelhosPdf(mes, pasta, Now(), progresso.PorEmpregado(QStringLiteral("Espelho")));
        }
        InformaGravados(arquivos, QStringLiteral("%1 espelho(s) de ponto gravado(s) em %2."), pasta);
    });
}

void AbaMes::ExportaAej() {
    const QString pasta = PastaDeSaida(QStringLiteral("Pasta do AEJ"));
    if (pasta.isEmpty()) return;
    MostraErroDe([&] {
        const std::unique_ptr<CertificadoCades> certificado = Certificado();
        const MesApurado mes = ApuraComEspera(banco_, Periodo(), std::nullopt);
        const QString arquivo = QDir(pasta).filePath(NomeArquivoAej(mes));
        // The layout vesk-admin aej writes unless asked for another.
        const auto [dados, assinatura] = GravaAej(mes, QStringLiteral("001"), Now(), arquivo, AssinaturaCom(certificado.get()));
        QString texto = QStringLiteral("AEJ gravado em %1: %2 empregado(s), %3 marcação(ões), %4 ausência(s).")
                            .arg(arquivo).arg(dados.vinculos.size()).arg(dados.marcacoes.size()).arg(dados.ausencias.size());
        if (!assinatura.isEmpty()) texto += QStringLiteral("\nAssinatura: %1").arg(assinatura);
        Msg().Informacao(texto);
    });
}

// Opened before anything is written, as vesk-admin opens it: a wrong password writes
// nothing. The password's bytes are wiped once read, and the field emptied.
std::unique_ptr<CertificadoCades> AbaMes::Certificado() {
    const QString arquivo = edCertificado->text().trimmed();
    if (arquivo.isEmpty()) return nullptr;
    QByteArray senha = edSenhaCertificado->text().toUtf8();
    edSenhaCertificado->clear();
    const auto apaga = qScopeGuard([&] { senha.fill('\0'); });
    return std::make_unique<CertificadoCades>(arquivo, senha.constData());
}
