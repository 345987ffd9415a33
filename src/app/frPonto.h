#pragma once

// The station's main window: punch entry, the clock, the tray icon, the pre-shift
// warning and the options panel, and the start-up that runs when it is created.

#include "app/NucleoEstacao.h"

#include <QWidget>
#include <functional>
#include <optional>

class EnvioFila;
class VigiaRelogio;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class TSpinEdit;

class TfrmPonto : public QWidget {
    Q_OBJECT
public:
    // What the window needs of its surroundings; tests replace both.
    struct Ambiente {
        // Ends the program with an exit code: the real one ends the message loops, so
        // that the main block returns through its cleanup. The window has already saved
        // its options and left the tray; the code that asked for the end returns right
        // after, and a start-up stops at its next step.
        std::function<void(int codigo)> Finaliza;
        std::function<bool()> BandejaDisponivel;  // is there a system tray to hide into
        static Ambiente Real();
    };

    // Creates the controls, the tray icon and the clock; FormCreate then runs the start-up
    // of nucleo, which outlives the window.
    explicit TfrmPonto(NucleoEstacao& nucleo, Ambiente ambiente = Ambiente::Real(), QWidget* parent = nullptr);
    ~TfrmPonto() override;

    // Start-up and lifecycle
    void FormCreate();
    void IniciaRecursosBaseDados();
    void FormDestroy();
    bool FormCloseQuery();
    void tmPontoTimer();
    void Esconde();
    void EscondeJanela();
    void MostraJanela();
    void tiIconeClick();
    void pmSobreClick();
    void pmRestaurarClick();
    void pmSairClick();
    void btnSairClick();
    void WMQueryEndSession();  // the session ends or the system asks the station to stop
    void Encerra(int codigo = 0);  // ends the program, saving the options
    bool Encerrado() const { return encerrado_; }
    int CodigoFim() const { return codigoFim_; }  // the exit code the end asked for
    NucleoEstacao& Nucleo() { return nucleo_; }
    EnvioFila& Envio() { return *envio_; }  // the punches that waited off-line

    // Punch entry
    bool IniciaNomes(QString& texto);
    void cmbNomeChange();
    void eCodigoChange();
    bool VerificaCamposCompletos();
    enum class Registro { Gravado, Incompleto, NaoGravado };
    Registro RegistraPonto();
    void btnRegistrarClick();
    void btnRelatorioClick();

    // Pre-shift warning
    bool VerificaAviso();
    // The employee whose shifts the warning follows: the last one chosen, still after the
    // window has hidden and no employee is current any more; null before any.
    const TUsuario* UsuarioDoAviso() const;

    // Options panel
    void MostraOpcoes();
    void SalvaOpcoes();
    void btnOpcoesClick();
    void eCaminhoDadosExit();
    void bbtnBaseDadosClick();
    void VerificaCaminhoDados();

signals:
    void avisou();  // the pre-shift warning is due: the window is asked for right after

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CriaCampos();
    void CriaOpcoes();
    void CriaBotoes();
    void CriaBandeja();
    void LigaEventos();
    template <typename Emissor, typename Sinal>
    void Liga(Emissor* emissor, Sinal sinal, void (TfrmPonto::*tratador)());
    bool FiltraTeclaCodigo(QEvent* evento);
    void DefineAtual(TUsuario* usuario);
    void HabilitaBotoesDe(const TUsuario& usuario);
    void EsqueceUsuario();
    void AtualizaDica();  // the tray's tooltip: the title, the punches waiting, the clock's warning
    void AvisaRelogio(const QString& aviso);

    // The controls, by the names they carry as object names (tests find them so).
    QFrame* plCampos;
    QFrame* plMarcacao;
    QLabel* Label1;
    QComboBox* cmbMarcacao;
    QLabel* Label3;
    QLineEdit* eCodigo;
    QLabel* Label2;
    QComboBox* cmbNome;
    QFrame* plOpcoes;
    QCheckBox* ckbAviso;
    TSpinEdit* seTempo;
    QLabel* lTempo;
    QCheckBox* ckbResumo;
    TSpinEdit* seResumo;
    QLabel* lCaminhoDados;
    QLineEdit* eCaminhoDados;
    QPushButton* bbtnBaseDados;
    QFrame* plData;
    QLabel* lbData;
    QLabel* lbHora;
    QFrame* plBotoes;
    QPushButton* btnRegistrar;
    QPushButton* btnRelatorio;
    QPushButton* btnOpcoes;
    QPushButton* btnSair;
    QSystemTrayIcon* tiIcone;
    QMenu* pmIcone;
    QAction* pmSobre;
    QAction* pmRestaurar;
    QAction* pmSair;
    QTimer* tmPonto;
    EnvioFila* envio_;
    VigiaRelogio* vigiaRelogio_;

    NucleoEstacao& nucleo_;
    Ambiente ambiente_;
    std::optional<int> codigoDoAviso_;
    std::optional<int> codigoQueRegistrou_;  // the employee of the last punch stored here
    bool destruido_ = false;
    bool encerrado_ = false;
    int codigoFim_ = 0;
};
