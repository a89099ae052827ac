/*
 * Gives the report a callback that fetches the logo on demand, and shows the report in a modal
 * preview made for each call.
 */
#include "core/forms/u_relatorio_default5.hpp"

#include "core/forms/u_preview.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/forms/blocks/scopes.hpp"

namespace formularios {

TF_Relatorio_Default5::TF_Relatorio_Default5(forms::TComponent* owner) : forms::TForm(owner) {
    SetName("F_Relatorio_Default5");
    QuickRep1.logoSource = [] {
        auto logo = U_ZAVRO::LogotipoEmpresa();
        // Without a logo the report receives an empty string.
        return logo ? logo->bytes : std::string();
    };
}

void TF_Relatorio_Default5::Preview() {
    auto visualizacao = forms::CreateOwned<TF_Preview>(this);
    visualizacao->Execute(Relatorio());
}

}  // namespace formularios
