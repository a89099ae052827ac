#include "core/forms/u_relatorio_default5.hpp"

#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/u_preview.hpp"
#include "core/shared/u_zavro.hpp"

namespace formularios {

TF_Relatorio_Default5::TF_Relatorio_Default5(forms::TComponent* owner) : forms::TForm(owner) {
    SetName("F_Relatorio_Default5");
    QuickRep1.logoSource = [] {
        auto logo = U_ZAVRO::LogotipoEmpresa();
        return logo ? logo->bytes : std::string();
    };
}

void TF_Relatorio_Default5::Preview() {
    auto* visualizacao = forms::Create<TF_Preview>(this);
    LiberaAoSair libera(visualizacao);
    visualizacao->Execute(Relatorio());
}

}  // namespace formularios
