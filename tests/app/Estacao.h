#pragma once

// A station window on a temporary data folder of one back end: the tables of the server
// system with two shifts and a few users, the settings pointing at the folder, a fixed
// clock, scripted message boxes, and an end of the program that is only recorded.
// Window behaviour runs on the SQLite file alone; both back ends only where the database
// decides (the users read at the start-up, the punches written and read back).

#include "CenarioPonto.h"  // HM
#include "ControlesDaJanela.h"
#include "app/SpinEdit.h"
#include "app/frPonto.h"
#include "settings/uUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

inline TDateTime Segunda() { return EncodeDate(2026, 3, 2); }  // a Monday

// Names of the name list, in the user directory's order: types 1, 2 and 4 only.
inline const QStringList NomesDaLista{QStringLiteral("ANA LIMA"), QStringLiteral("BRUNO COSTA"),
                                      QStringLiteral("ANA LIMA"), QStringLiteral("FABIO MOURA")};

inline TUsuario UsuarioDoTipo(int codigo, const QString& nome, int tipo, int turno) {
    TUsuario usuario = Funcionario(codigo, turno, nome);
    usuario.Tipo = tipo;
    return usuario;
}

// 08:00 to 12:00, Monday to Friday: the afternoon times are left empty.
inline int AdicionaTurnoDaManha(Conexao& conexao) {
    std::array<DiaDoTurno, 7> dias;
    for (int dia = 0; dia < 7; ++dia)
        dias[dia] = dia >= 1 && dia <= 5 ? DiaDoTurno::Trabalho({HoraMs(8, 0), HoraMs(12, 0)}) : DiaDoTurno::Folga();
    return AdicionaTurno(conexao, dias, std::nullopt, std::nullopt, std::nullopt);
}

// The window's controls, found by the object names they carry, as a script of the
// desktop would find them.
class ControlesPonto : public ControlesDe {
public:
    using ControlesDe::ControlesDe;
    CONTROLE(QComboBox, cmbMarcacao);
    CONTROLE(QLineEdit, eCodigo);
    CONTROLE(QComboBox, cmbNome);
    CONTROLE(QFrame, plOpcoes);
    CONTROLE(QCheckBox, ckbAviso);
    CONTROLE(TSpinEdit, seTempo);
    CONTROLE(QCheckBox, ckbResumo);
    CONTROLE(TSpinEdit, seResumo);
    CONTROLE(QLineEdit, eCaminhoDados);
    CONTROLE(QLabel, lbData);
    CONTROLE(QLabel, lbHora);
    CONTROLE(QPushButton, btnRegistrar);
    CONTROLE(QPushButton, btnRelatorio);
    CONTROLE(QPushButton, btnOpcoes);
    CONTROLE(QPushButton, btnSair);
    CONTROLE(QMenu, pmIcone);
    CONTROLE(QAction, pmSair);
};

// An item picked in a list, as a click on it does.
inline void Escolhe(QComboBox& lista, int indice) {
    lista.setCurrentIndex(indice);
    emit lista.activated(indice);
}

// The window alone, as its constructor leaves it, with no data folder and no start-up:
// for what the window decides by itself, its layout.
inline std::unique_ptr<TfrmPonto> JanelaSemInicio(NucleoEstacao& nucleo) {
    return std::make_unique<TfrmPonto>(nucleo, TfrmPonto::Ambiente{[](int) {}, [] { return true; }});
}

class Estacao {
public:
    enum Usuarios { Ana = 1, Bruno = 2, Carla = 3, AnaDeNovo = 4, Eduardo = 5, Fabio = 150 };

    explicit Estacao(MotorTeste motor, bool comUsuarios = true) : base(motor) {
        QFile::remove(qEnvironmentVariable("VOZER_CONFIGURACOES"));
        relogio.Define(Segunda() + HM(7, 0));
        Conexao& conexao = base.conexao();
        CriaTabelasVesk(conexao);
        const int comercial = AdicionaTurnoComercial(conexao);
        const int manha = AdicionaTurnoDaManha(conexao);
        if (comUsuarios) {
            AdicionaUsuario(conexao, UsuarioDoTipo(Ana, QStringLiteral("ANA LIMA"), 1, comercial));
            AdicionaUsuario(conexao, UsuarioDoTipo(Bruno, QStringLiteral("BRUNO COSTA"), 2, manha));
            AdicionaUsuario(conexao, UsuarioDoTipo(Carla, QStringLiteral("CARLA DIAS"), 3, comercial));
            AdicionaUsuario(conexao, UsuarioDoTipo(AnaDeNovo, QStringLiteral("ANA LIMA"), 4, manha));
            AdicionaUsuario(conexao, UsuarioDoTipo(Eduardo, QStringLiteral("EDUARDO REIS"), 0, comercial));
            AdicionaUsuario(conexao, UsuarioDoTipo(Fabio, QStringLiteral("FABIO MOURA"), 1, comercial));
        }
        base.banco().Close();  // the station opens its own
        SalvaParametroTexto(QStringLiteral("BaseDados"), base.pasta());
    }

    // Creates the window and runs the whole start-up.
    TfrmPonto& abre() {
        janela = std::make_unique<TfrmPonto>(nucleo, TfrmPonto::Ambiente{
            [this](int codigo) { finais << codigo; }, [this] { return bandeja; }});
        janela->FormCreate();
        return *janela;
    }

    // The window up, as an employee brings it from the tray, with no box shown yet.
    TfrmPonto& abreNaFrente() {
        abre().MostraJanela();
        caixas.limpa();
        return *janela;
    }

    void escolheNome(int indice) { Escolhe(*ControlesPonto(*janela).cmbNome, indice); }
    void digitaCodigo(const QString& codigo) {
        QLineEdit* campo = ControlesPonto(*janela).eCodigo;
        campo->clear();
        QTest::keyClicks(campo, codigo);
    }
    void escolheMarcacao(int indice) { Escolhe(*ControlesPonto(*janela).cmbMarcacao, indice); }
    // A punch at that time of the fixed day.
    void registraAs(TDateTime hora) {
        relogio.Define(Segunda() + hora);
        janela->btnRegistrarClick();
    }

    // The six options in the settings file, in their order ("-" for a value not there).
    static QStringList configuracoes() {
        QStringList valores;
        for (const OpcaoEstacao& opcao : OpcoesEstacao) {
            const QString nome = QString::fromLatin1(opcao.nome);
            QString texto = QStringLiteral("-");
            int inteiro = 0;
            const bool numero = std::holds_alternative<bool TPontoOpcoes::*>(opcao.campo);
            if (numero && LeParametroInteiro(nome, inteiro)) texto = QString::number(inteiro);
            if (!numero) LeParametroTexto(nome, texto);
            valores << texto;
        }
        return valores;
    }

    BaseTeste base;
    NucleoEstacao nucleo;
    RelogioTeste relogio;
    MensagensRoteiro caixas;
    bool bandeja = true;  // a system tray to hide into
    QList<int> finais;    // exit codes of the ends asked for
    std::unique_ptr<TfrmPonto> janela;
};

#define ESTACAO(nome)          \
    QFETCH(MotorTeste, motor); \
    EXIGE_MOTOR(motor);        \
    Estacao nome(motor)

// Acts on a modal window once its own message loop runs.
inline void QuandoAbrir(std::function<void()> acao) { QTimer::singleShot(0, std::move(acao)); }
