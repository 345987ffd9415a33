/*
 * Shows one employee's treated month in two tables and records new treatments from it. Mostra
 * keeps the employee and the period and runs Recarrega, which empties both tables and fills them
 * again from the database. A button goes through Trata: Sugestao builds a starting treatment from
 * the current cells, DialogoTratamento takes over from there, and an accepted dialog runs
 * Recarrega again. The items carry data as well as text: dates, NSRs and ids sit in their roles
 * and are read back for the suggestions, so the code that fills the rows and the code that reads
 * them must agree.
 */
#include "office/PainelTratamentos.h"

#include "attendance/uResumoMes.h"
#include "office/DialogoTratamento.h"
#include "office/MesDaGestao.h"
#include "office/RotuloAcessivel.h"
#include "office/TextosDoTratamento.h"
#include "record/RepositorioTratamentos.h"
#include "reports/TextosEspelho.h"
#include "settings/Falhas.h"
#include "settings/Relogio.h"
#include "store/Banco.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int MarcacoesMostradas = 4;  // columns of marks at least: two pairs

// The titles after the marks, in the order MostraDias fills them: the seven times of Horas, then
// the text of the absences. A new column has to be added to the titles and to the values alike.
const QStringList TitulosDasHoras = {QStringLiteral("Trabalhado"), QStringLiteral("Noturno"),
                                     QStringLiteral("Noturno reduzido"), QStringLiteral("Extra"),
                                     QStringLiteral("Falta"), QStringLiteral("Intervalo suprimido"),
                                     QStringLiteral("Interjornada faltante"), QStringLiteral("Ausência")};

QString Data(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }

QTableWidget* Tabela(QWidget* pai, const char* nome, int colunas) {
    auto* tabela = new QTableWidget(0, colunas, pai);
    tabela->setObjectName(QLatin1String(nome));
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the next control instead of walking through the cells.
    tabela->setTabKeyNavigation(false);
    tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabela->verticalHeader()->hide();
    return tabela;
}

// The table takes ownership of the items. Its column count must already cover them, since only a
// row is added here.
void AcrescentaLinha(QTableWidget* tabela, const QList<QTableWidgetItem*>& itens) {
    const int linha = tabela->rowCount();
    tabela->insertRow(linha);
    for (int c = 0; c < itens.size(); ++c) tabela->setItem(linha, c, itens[c]);
}

QList<QTableWidgetItem*> Itens(const QStringList& textos) {
    QList<QTableWidgetItem*> itens;
    for (const QString& texto : textos) itens << new QTableWidgetItem(texto);
    return itens;
}

// The times in the order of TitulosDasHoras, whose last title is not a time. The day rows and the
// total row both come through here, which keeps them in the same columns.
QStringList Horas(int trabalhado, const TempoNoturno& noturno, int extra, int falta, int suprimido, int descansoFaltante) {
    QStringList textos;
    for (const int minutos : {trabalhado, NoturnoRelogio(noturno), noturno.Contado(), extra, falta, suprimido, descansoFaltante})
        textos << TextoMinutos(minutos);
    return textos;
}

// A mark as the timesheet writes it; a disregarded one also struck out. Its reason, when
// treated, is the item's tip.
QTableWidgetItem* ItemDaMarcacao(const MarcacaoTratada& m, const QDate& dia) {
    auto* item = new QTableWidgetItem(TextoMarcacao(m, dia));
    item->setData(PainelTratamentos::PapelNsr, m.nsr);
    item->setData(PainelTratamentos::PapelMomento, m.momento);
    item->setToolTip(m.motivo);
    if (m.tipo == TipoMarcacao::Desconsiderada) {
        QFont fonte = item->font();
        fonte.setStrikeOut(true);
        item->setFont(fonte);
    }
    return item;
}

}  // namespace

PainelTratamentos::PainelTratamentos(TDatabase& banco, int responsavel, QWidget* parent)
    : QWidget(parent), banco_(banco), responsavel_(ResponsavelDaGestao(banco.conexao(), responsavel)) {
    setObjectName(QStringLiteral("PainelTratamentos"));
    lbSituacao = new QLabel(this);
    lbSituacao->setObjectName(QStringLiteral("lbSituacao"));
    lbSituacao->setWordWrap(true);
    // No columns yet: their number depends on the marks of the month shown, so MostraDias sets it.
    // Selection stays by cell, because a mark to disregard is picked by its own cell.
    tbDias = Tabela(this, "tbDias", 0);
    tbTratamentos = Tabela(this, "tbTratamentos", ColunasTratamento);
    tbTratamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbTratamentos->setHorizontalHeaderLabels({QStringLiteral("Nº"), QStringLiteral("Dia"), QStringLiteral("Tratamento"),
                                              QStringLiteral("Motivo"), QStringLiteral("Responsável"),
                                              QStringLiteral("Gravação"), QStringLiteral("Situação")});
    // The Mês tab uses every letter of the last two: they have no Alt shortcut.
    const QList<std::tuple<QString, const char*, TipoTratamento>> acoes = {
        {QStringLiteral("Inc&luir marcação"), "btnIncluir", TipoTratamento::Inclusao},
        {QStringLiteral("Desco&nsiderar marcação"), "btnDesconsiderar", TipoTratamento::Desconsideracao},
        {QStringLiteral("Pré-assinalar inter&valo"), "btnPreAssinalar", TipoTratamento::PreAssinalacao},
        {QStringLiteral("Registrar ausência"), "btnAusencia", TipoTratamento::Ausencia},
        {QStringLiteral("Cancelar tratamento"), "btnCancelarTratamento", TipoTratamento::Cancelamento}};
    auto* linhaDeBotoes = new QHBoxLayout;
    for (const auto& [rotulo, nome, tipo] : acoes) {
        QPushButton* botao = BotaoNomeado(rotulo, this, nome);
        // The label doubles as the dialog's title: "Inc&luir marcação" becomes "Incluir marcação".
        connect(botao, &QPushButton::clicked, this, [this, tipo, botao] { Trata(tipo, TextoSemAtalho(botao->text())); });
        linhaDeBotoes->addWidget(botao);
        botoes_ << botao;
    }
    linhaDeBotoes->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RotuloDoCampo(QStringLiteral("Dias tratados"), tbDias));
    layout->addWidget(lbSituacao);
    layout->addWidget(tbDias, 2);
    layout->addLayout(linhaDeBotoes);
    layout->addWidget(RotuloDoCampo(QStringLiteral("Tratamentos do período"), tbTratamentos));
    layout->addWidget(tbTratamentos, 1);
}

void PainelTratamentos::Mostra(const QVariant& codigo, const PeriodoMes& periodo) {
    // An invalid variant means that no single employee is chosen; Recarrega then shows only a
    // prompt.
    codigo_ = codigo.isValid() ? std::optional(codigo.toInt()) : std::nullopt;
    periodo_ = periodo;
    Recarrega();
}

void PainelTratamentos::Recarrega() {
    tbDias->setRowCount(0);
    tbTratamentos->setRowCount(0);
    tratamentos_.clear();
    lbSituacao->clear();
    // Sugestao dereferences codigo_ without a check: disabling the buttons while it is empty is
    // what keeps the user from getting there.
    for (QPushButton* botao : botoes_) botao->setEnabled(codigo_.has_value());
    if (!codigo_) {
        lbSituacao->setText(QStringLiteral("Escolha um funcionário para tratar as suas marcações."));
        return;
    }
    try {
        // The treatments go first, so they are still listed when working out the days throws.
        MostraTratamentos();
        MostraDias();
    } catch (const std::exception& e) {
        lbSituacao->setText(QStringLiteral("As marcações tratadas não puderam ser mostradas: %1").arg(MensagemDe(e)));
    }
}

void PainelTratamentos::MostraDias() {
    const MesApurado mes = ApuraMesDaGestao(banco_, periodo_, codigo_);
    // front() needs at least one employee; with none the table stays without rows, the total
    // included.
    if (mes.empregados.empty()) return;
    const EmpregadoDoMes& empregado = mes.empregados.front();
    // The day with the most marks sets the mark columns for the whole month, with four as the
    // minimum. A day of six marks gives 2 + 6 + 8 = 16 columns; a month with no more than four a
    // day gives 14.
    qsizetype marcacoes = MarcacoesMostradas;
    for (const DiaApurado& dia : empregado.apuracao.dias) marcacoes = std::max(marcacoes, MarcacoesDoDia(dia).size());
    QStringList titulos{QStringLiteral("Data"), QStringLiteral("Dia")};
    for (qsizetype k = 1; k <= marcacoes; ++k) titulos << QStringLiteral("Marcação %1").arg(k);
    titulos << TitulosDasHoras;
    tbDias->setColumnCount(static_cast<int>(titulos.size()));
    tbDias->setHorizontalHeaderLabels(titulos);

    for (const DiaApurado& dia : empregado.apuracao.dias) {
        QList<QTableWidgetItem*> itens = Itens({Data(dia.data), NomeDiaSemana(dia.data)});
        itens[0]->setData(PapelData, dia.data);
        itens[0]->setData(PapelSemSaida, dia.semSaida);
        const QList<MarcacaoTratada> feitas = MarcacoesDoDia(dia);
        // Days with fewer marks are filled up with blank items, which keeps the hours under their
        // titles: two marks in four columns leave two blanks.
        for (qsizetype k = 0; k < marcacoes; ++k)
            itens << (k < feitas.size() ? ItemDaMarcacao(feitas[k], dia.data) : new QTableWidgetItem);
        itens << Itens(Horas(dia.saldo.trabalhado, dia.noturno, dia.saldo.extra, dia.saldo.falta, dia.intervaloSuprimido,
                             dia.descansoFaltante) +
                       QStringList{TextoAusencias(dia.ausencias)});
        AcrescentaLinha(tbDias, itens);
    }
    const TotaisPeriodo& t = empregado.apuracao.totais;
    // This row gets no PapelData, so DiaEscolhido does not take it for a day. The empty texts fill
    // the weekday and mark columns.
    QStringList total{QStringLiteral("Total do período"), QString()};
    for (qsizetype k = 0; k < marcacoes; ++k) total << QString();
    total << Horas(t.trabalhado, t.noturno, t.extra, t.falta, t.intervaloSuprimido, t.descansoFaltante)
          << (t.faltas > 0 ? QStringLiteral("%1 falta(s) injustificada(s)").arg(t.faltas) : QString());
    AcrescentaLinha(tbDias, Itens(total));
}

void PainelTratamentos::MostraTratamentos() {
    tratamentos_ = RepositorioTratamentos(banco_.conexao()).Lista(*codigo_, periodo_.de, periodo_.ate);
    // From the id of a cancelled treatment to the id of the one that cancelled it. It takes a pass
    // of its own, because a row's situation depends on another row.
    QHash<qint64, qint64> canceladoPor;
    for (const Tratamento& t : tratamentos_)
        if (t.tipo == TipoTratamento::Cancelamento) canceladoPor.insert(t.cancelado, t.id);
    for (const Tratamento& t : tratamentos_) {
        QString situacao;
        // A cancellation that was not itself cancelled matches neither branch, and its situation
        // stays blank.
        if (canceladoPor.contains(t.id)) situacao = QStringLiteral("Cancelado pelo tratamento %1").arg(canceladoPor.value(t.id));
        else if (t.tipo != TipoTratamento::Cancelamento) situacao = QStringLiteral("Em vigor");
        QList<QTableWidgetItem*> itens = Itens({QString::number(t.id), Data(t.data), DescricaoNaGestao(t), t.motivo,
                                               t.responsavel, GravacaoDoTratamento(t), situacao});
        itens[Numero]->setData(Qt::UserRole, t.id);
        AcrescentaLinha(tbTratamentos, itens);
    }
}

// Works on the list last loaded, so a cancellation outside the period shown is not taken into
// account. Cancellations themselves are left out of the answer.
QList<Tratamento> PainelTratamentos::Cancelaveis() const {
    QSet<qint64> cancelados;
    for (const Tratamento& t : tratamentos_)
        if (t.tipo == TipoTratamento::Cancelamento) cancelados.insert(t.cancelado);
    QList<Tratamento> cancelaveis;
    for (const Tratamento& t : tratamentos_)
        if (t.tipo != TipoTratamento::Cancelamento && !cancelados.contains(t.id)) cancelaveis << t;
    return cancelaveis;
}

// The day of the row selected; else today, within the period.
QDate PainelTratamentos::DiaEscolhido() const {
    // With no current row, currentRow() is -1 and item() gives null; that case and the total row
    // both fall through to today.
    if (const QTableWidgetItem* data = tbDias->item(tbDias->currentRow(), 0); data && data->data(PapelData).isValid())
        return data->data(PapelData).toDate();
    // std::clamp requires de to be no later than ate. With March shown on 10 April, the answer is
    // 31 March.
    return std::clamp(Date(), periodo_.de, periodo_.ate);
}

// Entry and exit at noon, the break from noon to one: the user types the hour.
std::optional<Tratamento> PainelTratamentos::Sugestao(TipoTratamento tipo) const {
    Tratamento t{.tipo = tipo, .codUsuario = *codigo_};
    const QDate dia = DiaEscolhido();
    const QTableWidgetItem* celula = tbDias->currentItem();
    switch (tipo) {
    case TipoTratamento::Inclusao: {
        const QTableWidgetItem* data = tbDias->item(tbDias->currentRow(), 0);
        t.momento = QDateTime(dia, QTime(12, 0));
        // An exit is suggested only when the selected day is flagged as lacking one; with no row
        // selected it is an entry.
        t.sentido = data && data->data(PapelSemSaida).toBool() ? TipoMarcacao::Saida : TipoMarcacao::Entrada;
        break;
    }
    case TipoTratamento::Desconsideracao:
        // A cell that holds no mark has no PapelNsr, which reads as 0, the same as no current
        // cell. So 0 stands for nothing chosen that can be disregarded.
        t.nsr = celula ? celula->data(PapelNsr).toLongLong() : 0;
        if (t.nsr == 0) {
            Msg().Aviso(QStringLiteral("Escolha, nos dias tratados, a marcação feita que será desconsiderada."));
            return std::nullopt;
        }
        break;
    case TipoTratamento::PreAssinalacao:
        t.momento = QDateTime(dia, QTime(12, 0));
        t.fim = QDateTime(dia, QTime(13, 0));
        break;
    case TipoTratamento::Ausencia: t.data = dia; break;
    case TipoTratamento::Cancelamento:
        if (Cancelaveis().isEmpty()) {
            Msg().Aviso(QStringLiteral("Não há tratamento em vigor no período para cancelar."));
            return std::nullopt;
        }
        if (const QTableWidgetItem* numero = tbTratamentos->item(tbTratamentos->currentRow(), Numero))
            t.cancelado = numero->data(Qt::UserRole).toLongLong();
        break;
    }
    return t;
}

void PainelTratamentos::Trata(TipoTratamento tipo, const QString& titulo) {
    const std::optional<Tratamento> sugestao = Sugestao(tipo);
    if (!sugestao) return;
    DialogoTratamento dialogo(banco_.conexao(), responsavel_, *sugestao, Cancelaveis(), this);
    dialogo.setWindowTitle(titulo);
    if (dialogo.exec() != QDialog::Accepted) return;
    // Read before Recarrega, which removes the rows and the current cell with them; -1, for no
    // current column, becomes 0.
    const int coluna = std::max(0, tbDias->currentColumn());
    Recarrega();
    // The day treated in view, for what it now shows and the next treatment.
    for (int linha = 0; linha < tbDias->rowCount(); ++linha)
        if (tbDias->item(linha, 0)->data(PapelData).toDate() == dialogo.Gravado().data) tbDias->setCurrentCell(linha, coluna);
}
