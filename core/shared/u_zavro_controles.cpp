// Enabling and disabling of entry controls.
#include <array>
#include <string_view>

#include "core/shared/u_zavro.hpp"
#include "platform/forms/stdctrls.hpp"

namespace U_ZAVRO {
namespace {

// Edit boxes: they turn read-only and stay enabled, so their text can still
// be selected and copied.
constexpr std::array<std::string_view, 2> kSomenteLeitura = {"TEdit", "TDBEdit"};

// Controls that are enabled and disabled. The edit family (TCustomEdit)
// covers mask edits, memos, spin and date edits. The grid kit's radio group,
// grid and data-aware check box join this list when that kit has controls.
constexpr std::array<std::string_view, 11> kHabilitaveis = {
    "TCustomEdit", "TButton",       "TSpeedButton", "TRadioGroup", "TCheckBox",
    "TDBCheckBox", "TDBRadioGroup", "TDateEdit",    "TDBDateEdit", "TDBLookupComboBox",
    "TcxGrid"};

bool PertenceA(const forms::TControl& controle, const auto& classes) {
    for (std::string_view classe : classes)
        if (controle.InheritsFrom(classe)) return true;
    return false;
}

}  // namespace

void HabilitaControles(forms::TControl& Container, bool Habilita) {
    // A copy: a handler run by a state change may add or remove children.
    const std::vector<forms::TControl*> filhos = Container.Controls();
    for (forms::TControl* filho : filhos) {
        if (filho->IsWindowed() && !filho->Controls().empty()) HabilitaControles(*filho, Habilita);
        if (PertenceA(*filho, kSomenteLeitura)) {
            if (auto* edit = dynamic_cast<forms::TCustomEdit*>(filho)) edit->ReadOnly = !Habilita;
        } else if (PertenceA(*filho, kHabilitaveis)) {
            filho->SetEnabled(Habilita);
        }
    }
}

}  // namespace U_ZAVRO
