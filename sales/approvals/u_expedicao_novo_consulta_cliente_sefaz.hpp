#pragma once
// TF_ExpedicaoNovoConsultaClienteSefaz ("Consulta Cliente Sefaz"): the
// expedition registry check of one load list, on screen. The load-list forms
// create it for one sending, call gerenciaConsultaClienteSefaz and read
// bloqueado, sMsg and qtdeNaoConsultado; when orders could not be looked up,
// validarPedidosSemConsulta asks for the right and a password again.
//
// The check (VerificacaoExpedicao) runs once per showing, when the shown
// dialog first becomes active, through the dialog's own hidden registry
// lookup form. The hidden lookup processes no window messages; the dialog
// shows each report line and progress step as it comes and lets the window
// repaint once an order is done, before the next lookup.
#include <memory>
#include <string>

#include "core/forms/c_form5.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "sales/approvals/u_sefaz.hpp"
#include "sales/approvals/verificacao_expedicao.hpp"

namespace aprovacoes {

class TF_ExpedicaoNovoConsultaClienteSefaz : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_ExpedicaoNovoConsultaClienteSefaz, formularios::TF_Single_Form5)
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(forms::TComponent* owner);

    // Results of the last check, kept until the dialog is released.
    bool bloqueado = false;
    double romaneioConsulta = 0;
    double qtdeNaoConsultado = 0;
    std::string sMsg;  // codes of the blocked customers, joined by "\r"

    forms::TPanel* pnlTop = nullptr;
    forms::TLabel* lblConsultandoRomaneio = nullptr;
    forms::TProgressBar* barraProgressoConsulta = nullptr;
    forms::TPanel* pnlCenter = nullptr;
    forms::TRichEdit* redtResultado = nullptr;

    // The registry lookup of the check, made and freed with the dialog.
    TF_SEFAZ* F_SEFAZ = nullptr;

    // Shows the dialog (the check runs as it becomes active) when the load
    // list needs the check; otherwise nothing is blocked or left unconsulted.
    void gerenciaConsultaClienteSefaz(double romaneio);
    // The right of the session user, then the password re-check: true when
    // it passed. Without the right: the warning, then a silent abort.
    bool validarPedidosSemConsulta();
    void executaConsultaSefaz();

    void FormCreate(forms::TObject* Sender);
    void FormDestroy(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void FormActivate(forms::TObject* Sender);

private:
    void LimpaResultado();
    // Puts what the check has so far on the controls.
    void MostraAndamento();
    void Repinta();

    std::unique_ptr<VerificacaoExpedicao> verificacao_;
    bool consultou_ = false;  // the check of this showing already ran
};

}  // namespace aprovacoes
