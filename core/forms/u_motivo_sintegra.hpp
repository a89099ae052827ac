#pragma once
// TF_MotivoSintegra: asks the reason for releasing an order. The caller
// shows it modally, then reads ok and the text of Memo1. "&Ok" (and Esc)
// confirms, which needs a reason: an empty memo keeps the dialog open with
// "Informe um Motivo!"; blanks count as a reason. "&Cancelar" leaves ok false.
#include "core/forms/c_form5.hpp"
#include "platform/forms/stdctrls.hpp"

namespace formularios {

class TF_MotivoSintegra : public TF_Single_Form5 {
    FORMS_CLASS(TF_MotivoSintegra, TF_Single_Form5)
public:
    explicit TF_MotivoSintegra(forms::TComponent* owner);

    forms::TMemo* Memo1;
    forms::TToolButton* SpeedButton1;
    bool ok = false;

    void FormShow(forms::TObject* sender);
    void FormClose(forms::TObject* sender, forms::TCloseAction& action);
    void B_SairClick(forms::TObject* sender);
    void SpeedButton1Click(forms::TObject* sender);
};

extern TF_MotivoSintegra* F_MotivoSintegra;

}  // namespace formularios
