/*
 * Builds a dialog that takes a free-text reason in Memo1 and reports through ok whether one was
 * given. The buttons record the choice in ok and call Close; whether the dialog may go is decided
 * in FormClose, so ok must be set before Close is called.
 */
#include "core/forms/u_motivo_sintegra.hpp"

#include "core/forms/componente.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"

namespace formularios {

TF_MotivoSintegra* F_MotivoSintegra = nullptr;

TF_MotivoSintegra::TF_MotivoSintegra(forms::TComponent* owner) : TF_Single_Form5(owner) {
    SetName("F_MotivoSintegra");
    SetCaption("Motivo para Liberação do Pedido");
    B_Sair->SetCaption("&Ok");
    B_Sair->Hint = "Ok e Fechar a tela";
    B_Sair->OnClick = forms::Bind(this, &TF_MotivoSintegra::B_SairClick);
    SpeedButton1 = CriaBotaoBarra(*this, *ToolBar1, "SpeedButton1", "&Cancelar", "Cancelar");
    SpeedButton1->OnClick = forms::Bind(this, &TF_MotivoSintegra::SpeedButton1Click);

    Memo1 = Componente<forms::TMemo>(this, this, "Memo1");
    Memo1->Align = forms::alClient;

    OnShow = forms::Bind(this, &TF_MotivoSintegra::FormShow);
    OnClose = forms::Bind(this, &TF_MotivoSintegra::FormClose);
}

void TF_MotivoSintegra::FormShow(forms::TObject* sender) {
    TF_Single_Form5::FormShow(sender);
    // A second showing of the same instance would otherwise start with the ok of the previous one.
    ok = false;
}

void TF_MotivoSintegra::B_SairClick(forms::TObject* sender) {
    TF_Single_Form5::B_SairClick(sender);
    ok = true;
    Close();
}

void TF_MotivoSintegra::SpeedButton1Click(forms::TObject*) {
    ok = false;
    Close();
}

void TF_MotivoSintegra::FormClose(forms::TObject*, forms::TCloseAction&) {
    // Cancelling has already put ok at false, so an empty memo is refused only on the confirming
    // path; Abort raises and so stops the close.
    if (ok && Memo1->Text().empty()) {
        forms::MessageDlg("Informe um Motivo!", forms::mtWarning, {forms::mbOK});
        ok = false;
        rtl::Abort();
    }
}

}  // namespace formularios
