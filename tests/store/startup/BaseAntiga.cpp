#include "BaseAntiga.h"

#include "Cadastros.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioPontos.h"
#include "data/RepositorioTurnos.h"
#include "data/RepositorioUsuarios.h"
#include "store/Conexao.h"

#include <QFile>
#include <QTest>
#include <algorithm>

namespace {

qint64 HoraMs(int hora, int minuto) { return (hora * 60 + minuto) * qint64{60000}; }

QList<TPontoConf> TurnosDoTeste() {
    TPontoConf sabado = TPontoConf::Comercial(HoraMs(0, 5), HoraMs(0, 3));
    sabado.Dias[6] = DiaDoTurno::Trabalho({HoraMs(8, 0), HoraMs(12, 0)});
    sabado.ToleraAcima.reset();
    sabado.ToleraAbaixo.reset();
    sabado.Feriados = false;
    return {TPontoConf::Comercial(HoraMs(0, 10), HoraMs(0, 5)), sabado, TPontoConf{}};
}

// A day row of shift 2 (where PONTOS has TURNO), the other columns NULL.
DiaPonto Dia(int usuario, const QDate& data) {
    DiaPonto dia;
    dia.CodUsuario = usuario;
    dia.Turno = 2;
    dia.Data = data;
    dia.DiaSemana = DayOfWeek(data);
    return dia;
}

Linhas LeTabela(TDatabase& banco, const QString& tabela) {
    const auto resultado = banco.conexao().Consulta(QStringLiteral("SELECT * FROM ") + tabela);
    Linhas linhas;
    for (int l = 0; l < resultado->linhas; ++l) {
        Linha linha;
        for (int c = 0; c < static_cast<int>(resultado->colunas.size()); ++c)
            linha.insert(resultado->colunas[static_cast<size_t>(c)].nome.toUpper(),
                         resultado->Valor(l, c)->isValid() ? TextoDoValor(*resultado, l, c) : QStringLiteral("NULL"));
        linhas << linha;
    }
    return linhas;
}

void OrdenaPor(Linhas& linhas, const QStringList& colunas) {
    const auto chave = [&](const Linha& linha) {
        QString texto;
        for (const QString& coluna : colunas) texto += linha.value(coluna).rightJustified(12, QLatin1Char(' ')) + QLatin1Char('|');
        return texto;
    };
    std::stable_sort(linhas.begin(), linhas.end(), [&](const Linha& a, const Linha& b) { return chave(a) < chave(b); });
}

QString Logico(bool valor) { return valor ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

void PreencheBaseAntiga(TDatabase& banco, const LayoutVesk& layout) {
    Conexao& conexao = banco.conexao();
    CriaTabelasVesk(conexao, layout);
    for (const TPontoConf& turno : TurnosDoTeste()) RepositorioTurnos(conexao, layout).Insere(turno);
    if (layout.pontoconfComDiasUteis)
        conexao.Executa(QStringLiteral("UPDATE PONTOCONF SET SEGUNDA = NULL, QUARTA = NULL, FERIADOS = NULL WHERE TOTAL_SEGUNDA IS NULL"));

    for (int tipo = 0; tipo <= 4; ++tipo) {
        TUsuario usuario;
        usuario.Codigo = 10 + tipo;
        usuario.Login = QStringLiteral("usuario%1").arg(tipo);
        usuario.Nome = QStringLiteral("USUÁRIO DO TIPO %1").arg(tipo);
        usuario.Categoria = 0;
        usuario.Tipo = tipo;
        if (tipo % 2 == 0) usuario.Turno = 2;
        RepositorioUsuarios(conexao, layout).Insere(usuario);
    }

    const RepositorioPontos pontos(conexao, layout);
    const QDate segunda(2024, 3, 4);
    for (int usuario = 11; usuario <= 14; ++usuario) {
        DiaPonto dia = Dia(usuario, segunda);
        dia.Marcacao(MarcacaoDoDia::Entrada1) = HoraMs(8, usuario);
        dia.Marcacao(MarcacaoDoDia::Saida1) = HoraMs(12, 0);
        dia.Atrasado = usuario % 2 == 0;
        pontos.Insere(dia);
        DiaPonto seguinte = Dia(usuario, segunda.addDays(1));
        seguinte.Marcacao(MarcacaoDoDia::Entrada1) = HoraMs(7, 55);
        pontos.Insere(seguinte);
    }
    AdicionaFeriado(conexao, QDate(2024, 1, 1), QStringLiteral("Confraternização"));
    AdicionaFeriado(conexao, QDate(2024, 12, 25), QStringLiteral("Natal"));
}

Retrato TiraRetrato(TDatabase& banco) {
    Retrato retrato{LeTabela(banco, QStringLiteral("PONTOCONF")), LeTabela(banco, QStringLiteral("PONTOS")),
                    LeTabela(banco, QStringLiteral("USUARIOS"))};
    if (!retrato.pontoconf.isEmpty() && retrato.pontoconf.first().contains(QStringLiteral("TURNO")))
        OrdenaPor(retrato.pontoconf, {QStringLiteral("TURNO")});
    OrdenaPor(retrato.pontos, {QStringLiteral("COD_USUARIO"), QStringLiteral("DATA")});
    OrdenaPor(retrato.usuarios, {QStringLiteral("CODIGO")});
    return retrato;
}

LayoutVesk LayoutAposPassos(LayoutVesk layout, int passos) {
    if (passos >= 1) layout.pontoconfComDiasUteis = true;
    if (passos >= 2) layout.pontosComTurno = true;
    if (passos >= 3) layout.pontoconfComTurno = true;
    if (passos >= 4) layout.usuariosComTurno = true;
    return layout;
}

Retrato RetratoAposPassos(Retrato retrato, const LayoutVesk& layout, int passos) {
    if (passos >= 1 && !layout.pontoconfComDiasUteis) {
        for (Linha& linha : retrato.pontoconf) {
            for (int dia = 0; dia < 7; ++dia) {
                const QString total = linha.value(QStringLiteral("TOTAL_") + DiaColuna(dia));
                linha.insert(DiaColuna(dia), Logico(total != QLatin1String("NULL") && total != QLatin1String("00:00:00")));
            }
            linha.insert(QStringLiteral("FERIADOS"), Logico(true));
        }
    }
    if (passos >= 2 && !layout.pontosComTurno)
        for (Linha& linha : retrato.pontos) linha.insert(QStringLiteral("TURNO"), QStringLiteral("1"));
    if (passos >= 3 && !layout.pontoconfComTurno)
        for (int i = 0; i < retrato.pontoconf.size(); ++i) retrato.pontoconf[i].insert(QStringLiteral("TURNO"), QString::number(i + 1));
    if (passos >= 4 && !layout.usuariosComTurno)
        for (Linha& linha : retrato.usuarios) {
            const bool daEstacao = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}.contains(linha.value(QStringLiteral("TIPO")));
            linha.insert(QStringLiteral("TURNO"), daEstacao ? QStringLiteral("1") : QStringLiteral("NULL"));
        }
    return retrato;
}

QList<LayoutVesk> TodosOsLayouts() {
    QList<LayoutVesk> layouts;
    for (int bits = 0; bits < 16; ++bits) layouts << LayoutVesk{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    return layouts;
}

QString DescreveLayout(const LayoutVesk& layout) {
    QStringList faltam;
    if (!layout.pontoconfComDiasUteis) faltam << QStringLiteral("PONTOCONF sem dias úteis");
    if (!layout.pontoconfComTurno) faltam << QStringLiteral("PONTOCONF sem TURNO");
    if (!layout.pontosComTurno) faltam << QStringLiteral("PONTOS sem TURNO");
    if (!layout.usuariosComTurno) faltam << QStringLiteral("USUARIOS sem TURNO");
    return faltam.isEmpty() ? QStringLiteral("atual") : faltam.join(QStringLiteral(", "));
}

QStringList EsquemaEsperado(MotorTeste motor, const LayoutVesk& layout) {
    QFile arquivo(QStringLiteral(VOZER_DADOS_ESQUEMA "/esquema_%1.txt").arg(NomeDoMotor(motor)));
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) return {QStringLiteral("sem ") + arquivo.fileName()};
    const QString titulo = QStringLiteral("## ") + DescreveLayout(layout);
    QStringList linhas;
    bool dele = false;
    for (const QString& linha : QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (linha.startsWith(QStringLiteral("## "))) dele = linha == titulo;
        else if (dele) linhas << linha;
    }
    return linhas;
}

char* toString(const Linha& linha) {
    QStringList partes;
    for (auto it = linha.cbegin(); it != linha.cend(); ++it) partes << it.key() + QLatin1Char('=') + it.value();
    return QTest::toString(partes.join(QStringLiteral(", ")));
}
