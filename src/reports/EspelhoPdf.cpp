/*
 * Draws an employee's timesheet as a PDF, either into memory or as one file per employee in a
 * folder. Both ways go through Pdf, which prepares writer and painter, and DesenhaEspelho, which
 * sets the order of the page: identification, schedule, table, legend, treatments, signatures. The
 * drawing goes through one Desenho, whose vertical position moves down with each block and returns
 * to the top margin on a new page. The minutes come ready from the treated month; the text helpers
 * only format them, apart from the total with the reduced hour, which is summed here.
 */
#include "reports/EspelhoPdf.h"

#include "record/Documentos.h"
#include "reports/ArquivoAssinado.h"
#include "reports/TextosEspelho.h"
#include "settings/Erro.h"
#include "store/ArquivoPrivado.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// In points on A4 landscape (842 x 595), from the page's top left corner.
constexpr int Resolucao = 72, Margem = 28, Largura = 842 - 2 * Margem, Base = 595 - Margem;
// The table's heading takes the height of two rows, as its longer titles wrap within narrow
// columns.
constexpr int AlturaLinha = 11, AlturaCabecalhoTabela = 22;

QFont Fonte(int tamanho, bool negrito = false, bool riscada = false) {
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPointSize(tamanho);
    fonte.setBold(negrito);
    fonte.setStrikeOut(riscada);
    return fonte;
}

// A column of the table: its title in UTF-8 and its width in points, including the 2 points left
// blank before the next column. The ten fixed widths in Colunas add up to 670, and the last column
// takes the rest of the 786 usable points, 116. A change to any width must change that 670 as
// well.
struct Coluna {
    const char* titulo;
    int largura;
};

// Day, marks, worked (clock), worked with the reduced hour, night clock, night reduced,
// extra, missing, suppressed break, rest shortfall, occurrences.
const Coluna Colunas[] = {{"Dia", 50},
                          {"Marcações", 250},
                          {"Trabalhado", 45},
                          {"Trabalhado com hora reduzida", 50},
                          {"Noturno relógio", 45},
                          {"Noturno reduzido", 45},
                          {"Extra", 40},
                          {"Falta", 40},
                          {"Intervalo suprimido", 50},
                          {"Interjornada faltante", 55},
                          {"Ocorrências", Largura - 670}};

// Only type 2 is shown as a CPF; any other value is formatted as a CNPJ.
QString Documento(int tipo, const QString& numero) {
    return tipo == 2 ? QStringLiteral("CPF ") + CpfFormatado(numero) : QStringLiteral("CNPJ ") + CnpjFormatado(numero);
}

// Starts on Sunday because Qt numbers the weekdays from 1 (Monday) to 7 (Sunday), and 7 % 7 is 0.
const char* const DiasDaSemana[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

QString DiaDaSemana(const QDate& data) { return QString::fromUtf8(DiasDaSemana[data.dayOfWeek() % 7]); }

QString Periodos(const HorarioContratual& h) {
    QStringList periodos;
    for (const auto& [entrada, saida] : h.periodos)
        periodos << entrada.toString(QStringLiteral("HH:mm")) + QStringLiteral(" às ") + saida.toString(QStringLiteral("HH:mm"));
    return periodos.join(QStringLiteral(", "));
}

// The shift's schedules, each with the weekdays it holds, Monday first: "seg, ter, qua,
// qui, sex: 08:00 às 12:00, 14:00 às 18:00 (jornada de 08:00)".
QStringList LinhasDoHorario(const EmpregadoDoMes& e) {
    QStringList textos;  // in the order met
    QList<QStringList> semanas;
    for (int dia = 1; dia <= 7; ++dia) {
        // semana counts from 0 for Monday, while dia follows Qt's numbering from 1.
        const auto& horario = e.semana[dia - 1];
        const QString texto = horario ? QStringLiteral("%1 (jornada de %2)").arg(Periodos(*horario), TextoMinutos(horario->Duracao()))
                                      : QStringLiteral("folga");
        // textos and semanas run in parallel: a new text opens an empty list of weekdays at the
        // same index. When Saturday and Sunday both have no schedule, "folga" enters once and the
        // line reads "sáb, dom: folga".
        if (!textos.contains(texto)) {
            textos << texto;
            semanas << QStringList();
        }
        semanas[textos.indexOf(texto)] << QString::fromUtf8(DiasDaSemana[dia % 7]);
    }
    QStringList linhas;
    for (qsizetype i = 0; i < textos.size(); ++i) linhas << semanas[i].join(QStringLiteral(", ")) + QStringLiteral(": ") + textos[i];
    return linhas;
}

// What the day's line says besides its numbers: the treatment's absences, a journey
// without exit, a day off (a holiday when the shift works that weekday).
QString Ocorrencias(const EmpregadoDoMes& e, const DiaApurado& dia) {
    QStringList textos;
    if (!dia.ausencias.isEmpty()) textos << TextoAusencias(dia.ausencias);
    if (dia.semSaida) textos << QStringLiteral("sem saída");
    // A day without a schedule is a holiday only if the week has one for that weekday: a Wednesday
    // with semana[2] filled gives "feriado", a Sunday with semana[6] empty gives "folga". An
    // absence on the day replaces either word.
    if (!dia.horario && dia.ausencias.isEmpty())
        textos << (e.semana[dia.data.dayOfWeek() - 1] ? QStringLiteral("feriado") : QStringLiteral("folga"));
    return textos.join(QStringLiteral(", "));
}

// The type is looked at before the source, so an included mark later disregarded reads
// "desconsiderada". Whatever is not included falls to "pré-assinalada", so an original mark still
// in force must not be passed here; LinhasDosTratamentos skips those.
QString Tratamento(const MarcacaoTratada& m) {
    if (m.tipo == TipoMarcacao::Desconsiderada) return QStringLiteral("desconsiderada");
    return m.fonte == FonteMarcacao::Incluida ? QStringLiteral("incluída") : QStringLiteral("pré-assinalada");
}

// The treated marks with their reasons: "01/12/2026 07:56 desconsiderada: Marcação em duplicidade".
QStringList LinhasDosTratamentos(const EmpregadoDoMes& e) {
    QStringList linhas;
    for (const DiaApurado& dia : e.apuracao.dias)
        for (const MarcacaoTratada& m : MarcacoesDoDia(dia)) {
            if (m.fonte == FonteMarcacao::Original && m.tipo != TipoMarcacao::Desconsiderada) continue;
            QString linha = m.momento.toString(QStringLiteral("dd/MM/yyyy HH:mm ")) + Tratamento(m);
            if (!m.motivo.isEmpty()) linha += QStringLiteral(": ") + m.motivo;
            linhas << linha;
        }
    // A second pass over the days, so the absences come after the treated marks of the whole
    // period, not mixed with them day by day.
    for (const DiaApurado& dia : e.apuracao.dias)
        for (const AusenciaTratada& a : dia.ausencias)
            linhas << dia.data.toString(QStringLiteral("dd/MM/yyyy ")) + TextoAusencia(a) +
                          (a.motivo.isEmpty() ? QString() : QStringLiteral(": ") + a.motivo);
    return linhas;
}

// Places blocks one under the other. y_ is the top of the next block, measured from the top of the
// page, and each drawing method leaves it below what it drew. The writer and the painter are held
// by reference and must outlive this object.
class Desenho {
public:
    Desenho(QPdfWriter& pdf, QPainter& pintor) : pdf_(pdf), pintor_(pintor) {}

    void Texto(const QString& texto, int tamanho = 8, bool negrito = false) {
        pintor_.setFont(Fonte(tamanho, negrito));
        // The tall area serves only to measure the wrapped text. Reserva may then change the page
        // and y_, so the rectangle for drawing is built anew: a block 30 high at y_ 540 would end
        // at 570, past Base (567), and is drawn at 28 on the next page.
        const QRect area(Margem, y_, Largura, 842);
        const QRect usada = pintor_.boundingRect(area, Qt::TextWordWrap, texto);
        Reserva(usada.height());
        pintor_.drawText(QRect(Margem, y_, Largura, usada.height()), Qt::TextWordWrap, texto);
        y_ += usada.height() + 2;
    }

    // Does not check the foot of the page; the next block's own check does.
    void Espaco(int altura) { y_ += altura; }

    void CabecalhoTabela() {
        Reserva(AlturaCabecalhoTabela + AlturaLinha);
        pintor_.setFont(Fonte(6, true));
        int x = Margem;
        for (const Coluna& c : Colunas) {
            // Aligned to the bottom so that titles of one line and of several all end just above
            // the rule.
            pintor_.drawText(QRect(x, y_, c.largura - 2, AlturaCabecalhoTabela), Qt::TextWordWrap | Qt::AlignBottom,
                             QString::fromUtf8(c.titulo));
            x += c.largura;
        }
        y_ += AlturaCabecalhoTabela;
        pintor_.drawLine(Margem, y_ + 1, Margem + Largura, y_ + 1);
        y_ += 2;
    }

    // One line of the table; the marks drawn one by one, a disregarded one struck.
    void LinhaTabela(const QStringList& celulas, const QList<MarcacaoTratada>& marcacoes, const QDate& dia, bool negrito) {
        // Tests the room itself instead of calling Reserva, because a page begun in the middle of
        // the table needs the heading again before the row.
        if (y_ + AlturaLinha > Base) {
            NovaPagina();
            CabecalhoTabela();
        }
        int x = Margem;
        for (qsizetype i = 0; i < celulas.size(); ++i) {
            // Cells and columns are matched by index with no check, so celulas must not have more
            // entries than Colunas.
            const QRect area(x, y_, Colunas[i].largura - 2, AlturaLinha);
            pintor_.setFont(Fonte(7, negrito));
            // The second column ignores its cell and draws the marks from their list. Columns 2 to
            // 9 hold hours and go to the right; the day and the occurrences go to the left.
            if (i == 1) DesenhaMarcacoes(area, marcacoes, dia);
            else pintor_.drawText(area, Qt::AlignVCenter | (i >= 2 && i < 10 ? Qt::AlignRight : Qt::AlignLeft), celulas[i]);
            x += Colunas[i].largura;
        }
        y_ += AlturaLinha;
    }

    void Assinaturas(const QString& empregado, const QString& empregador) {
        // Asked for once for both signatures, so that they stay side by side on the same page.
        Reserva(50);
        y_ += 30;
        // metade is 393: the lines start at 28 and 431 and each is 373 long, which leaves 30
        // between them.
        const int metade = Largura / 2;
        pintor_.setFont(Fonte(8));
        for (const auto& [x, nome] : {QPair<int, QString>{Margem, empregado}, QPair<int, QString>{Margem + metade + 10, empregador}}) {
            pintor_.drawLine(x, y_, x + metade - 20, y_);
            pintor_.drawText(QRect(x, y_ + 2, metade - 20, 2 * AlturaLinha), Qt::TextWordWrap, nome);
        }
        y_ += 2 * AlturaLinha + 4;
    }

private:
    // Must be called before a block's coordinates are taken from y_, since it may move to a new
    // page. A block that ends exactly at Base still fits.
    void Reserva(int altura) {
        if (y_ + altura > Base) NovaPagina();
    }
    void NovaPagina() {
        pdf_.newPage();
        y_ = Margem;
    }
    void DesenhaMarcacoes(const QRect& area, const QList<MarcacaoTratada>& marcacoes, const QDate& dia) {
        int x = area.left();
        for (const MarcacaoTratada& m : marcacoes) {
            const QFont fonte = Fonte(7, false, m.tipo == TipoMarcacao::Desconsiderada);
            pintor_.setFont(fonte);
            const QString texto = TextoMarcacao(m, dia);
            pintor_.drawText(QRect(x, area.top(), area.right() - x, area.height()), Qt::AlignVCenter | Qt::AlignLeft, texto);
            // The two spaces are measured but not drawn, so the strike through a disregarded mark
            // ends with its text and does not run on to the next.
            x += QFontMetrics(fonte).horizontalAdvance(texto + QStringLiteral("  "));
        }
    }

    QPdfWriter& pdf_;
    QPainter& pintor_;
    int y_ = Margem;
};

// One text per entry of Colunas, in the same order. The second is empty because LinhaTabela draws
// the marks themselves.
QStringList CelulasDoDia(const EmpregadoDoMes& e, const DiaApurado& dia) {
    return {dia.data.toString(QStringLiteral("dd/MM ")) + DiaDaSemana(dia.data), QString(), TextoMinutos(dia.saldo.trabalhado),
            TextoMinutos(TrabalhadoComHoraReduzida(dia)), TextoMinutos(NoturnoRelogio(dia.noturno)),
            TextoMinutos(dia.noturno.Contado()), TextoMinutos(dia.saldo.extra), TextoMinutos(dia.saldo.falta),
            TextoMinutos(dia.intervaloSuprimido), TextoMinutos(dia.descansoFaltante), Ocorrencias(e, dia)};
}

QStringList CelulasDoTotal(const EmpregadoDoMes& e) {
    const TotaisPeriodo& t = e.apuracao.totais;
    int comReducao = 0;
    // Added up from the same daily values the column shows, so the total agrees with the rows
    // above it.
    for (const DiaApurado& dia : e.apuracao.dias) comReducao += TrabalhadoComHoraReduzida(dia);
    return {QStringLiteral("Totais"), QString(), TextoMinutos(t.trabalhado), TextoMinutos(comReducao),
            TextoMinutos(NoturnoRelogio(t.noturno)), TextoMinutos(t.noturno.Contado()), TextoMinutos(t.extra),
            TextoMinutos(t.falta), TextoMinutos(t.intervaloSuprimido), TextoMinutos(t.descansoFaltante),
            t.faltas > 0 ? QStringLiteral("%1 falta(s)").arg(t.faltas) : QString()};
}

void DesenhaEspelho(Desenho& d, const MesApurado& mes, const EmpregadoDoMes& e, const QDateTime& emissao) {
    const Empregador& patrao = mes.empregador;
    d.Texto(QStringLiteral("Espelho de Ponto"), 14, true);
    // The three values go in through one arg call, which replaces the markers together: a "%2"
    // inside the employer's name stays as typed.
    d.Texto(QStringLiteral("Empregador: %1 - %2 - CNO/CAEPF: %3")
                .arg(patrao.nome, Documento(patrao.tipoDocumento, patrao.documento),
                     patrao.cnoCaepf.isEmpty() ? QStringLiteral("não há") : patrao.cnoCaepf));
    d.Texto(QStringLiteral("Empregado: %1 (código %2) - CPF %3 - Admissão: %4 - Cargo: %5")
                .arg(e.nome)
                .arg(e.codigo)
                .arg(e.documentos.cpf.isEmpty() ? QStringLiteral("não cadastrado") : CpfFormatado(e.documentos.cpf),
                     e.documentos.admissao.isValid() ? e.documentos.admissao.toString(QStringLiteral("dd/MM/yyyy"))
                                                     : QStringLiteral("não informada"),
                     e.documentos.cargo.isEmpty() ? QStringLiteral("não informado") : e.documentos.cargo));
    d.Texto(QStringLiteral("Período: %1 a %2 - Emissão: %3")
                .arg(mes.inicio.toString(QStringLiteral("dd/MM/yyyy")), mes.fim.toString(QStringLiteral("dd/MM/yyyy")),
                     emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    d.Texto(QStringLiteral("Horário contratual (turno %1):").arg(e.turno), 8, true);
    for (const QString& linha : LinhasDoHorario(e)) d.Texto(linha);
    d.Espaco(4);
    d.CabecalhoTabela();
    for (const DiaApurado& dia : e.apuracao.dias) d.LinhaTabela(CelulasDoDia(e, dia), MarcacoesDoDia(dia), dia.data, false);
    // The total has neither marks nor a date of its own: the empty list leaves the marks column
    // blank, and the null date is then not used.
    d.LinhaTabela(CelulasDoTotal(e), {}, {}, true);
    d.Espaco(4);
    d.Texto(QStringLiteral("Marcações: (I) incluída, (P) pré-assinalada, (D) desconsiderada (riscada), (+1) feita no dia "
                           "seguinte; as demais, como registradas. Colunas, em horas: Trabalhado (pelo relógio); Trabalhado "
                           "com hora reduzida (a hora noturna de 52 minutos e 30 segundos, art. 73 da CLT); Noturno relógio; "
                           "Noturno reduzido; Extra; Falta; Intervalo suprimido; Interjornada faltante (o descanso entre "
                           "jornadas que faltou); Ocorrências."),
            7);
    const QStringList tratamentos = LinhasDosTratamentos(e);
    // The title is drawn only when something follows it; a month without treatments goes straight
    // from the legend to the signatures.
    if (!tratamentos.isEmpty()) {
        d.Texto(QStringLiteral("Tratamentos e seus motivos:"), 8, true);
        for (const QString& linha : tratamentos) d.Texto(linha, 7);
    }
    d.Assinaturas(QStringLiteral("Assinatura do empregado: %1").arg(e.nome),
                  QStringLiteral("Assinatura do empregador: %1").arg(patrao.nome));
}

void Pdf(QIODevice& saida, const MesApurado& mes, const EmpregadoDoMes& e, const QDateTime& emissao) {
    QPdfWriter pdf(&saida);
    // At 72 dots per inch one unit is one point, so positions and font sizes share the same
    // measure.
    pdf.setResolution(Resolucao);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    // Without margins of the writer's own, the origin is the corner of the sheet, and Margem alone
    // sets the distance from the edges.
    pdf.setPageMargins(QMarginsF());
    pdf.setTitle(QStringLiteral("Espelho de Ponto - %1").arg(e.nome));
    pdf.setCreator(QStringLiteral("Vozer"));
    QPainter pintor;
    if (!pintor.begin(&pdf)) throw Erro(QStringLiteral("não foi possível iniciar a impressão"));
    Desenho desenho(pdf, pintor);
    DesenhaEspelho(desenho, mes, e, emissao);
    // Ended here and not left to the destructor, so that the PDF is complete, and a failure known,
    // before the caller reads the buffer or commits the file.
    if (!pintor.end()) throw Erro(QStringLiteral("não foi possível gravar o PDF"));
}

}  // namespace

QByteArray PdfEspelho(const MesApurado& mes, const EmpregadoDoMes& empregado, const QDateTime& emissao) {
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    Pdf(saida, mes, empregado, emissao);
    return saida.data();
}

// The employee's code keeps apart the names of files for the same period in one folder.
QString NomeArquivoEspelho(const MesApurado& mes, const EmpregadoDoMes& empregado) {
    return QStringLiteral("Espelho_%1_%2.pdf").arg(empregado.codigo).arg(PeriodoNoNome(mes));
}

// Writes one PDF per employee and calls Conclui only after the last has been committed. avanco
// hears how many are done before each employee, and once more at the end with an empty name: for
// three employees 0, 1, 2, then 3. When it answers false the function returns an empty list
// without concluding; a failure leaves by exception, also before Conclui.
QStringList GravaEspelhosPdf(const MesApurado& mes, const QString& pasta, const QDateTime& emissao,
                             const AvancoPorEmpregado& avanco) {
    GravacaoAParte gravacao(pasta);
    int feitos = 0;
    for (const EmpregadoDoMes& e : mes.empregados) {
        if (avanco && !avanco(feitos++, e.nome)) return {};
        QSaveFile arquivo(gravacao.Caminho(NomeArquivoEspelho(mes, e)));
        if (!AbrePrivado(arquivo)) FalhaAoGravar(arquivo);
        Pdf(arquivo, mes, e, emissao);
        // Pdf has already ended the painter, so the whole document is in the file when it is
        // committed.
        if (!arquivo.commit()) FalhaAoGravar(arquivo);
    }
    if (avanco && !avanco(feitos, QString())) return {};
    return gravacao.Conclui();
}
