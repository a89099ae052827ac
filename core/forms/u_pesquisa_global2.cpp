/*
 * Adapts TF_PesquisaGlobal5 entirely in the constructor: the base first builds the screen with its
 * own defaults, then the search button and the variant are replaced.
 */
#include "core/forms/u_pesquisa_global2.hpp"

#include "core/forms/componente.hpp"

namespace formularios {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(forms::TComponent* owner) : TF_PesquisaGlobal5(owner) {
    // This dialog's search button is its own: B_Localiza stays hidden.
    B_Localiza->SetVisible(false);
    B_Pesquisa = Componente<forms::TButton>(this, Panel2, "B_Pesquisa");
    B_Pesquisa->SetCaption("&Pesquisar");
    B_Pesquisa->SetEnabled(false);
    B_Pesquisa->OnClick = [this](forms::TObject* sender) { B_LocalizaClick(sender); };
    // From here on the base shows, hides and enables B_Pesquisa; otherwise its Open would make
    // B_Localiza visible again.
    SetBotaoPesquisa(B_Pesquisa);
    // Open's DefaultOperator counts into this list, so 1 means Contendo here and Iniciado in the
    // base.
    AplicaVariante(Variante{{TOperadorPesquisa::Contendo, TOperadorPesquisa::Iniciado, TOperadorPesquisa::Finalizado,
                             TOperadorPesquisa::Igual, TOperadorPesquisa::Menor, TOperadorPesquisa::MenorIgual,
                             TOperadorPesquisa::Maior, TOperadorPesquisa::MaiorIgual, TOperadorPesquisa::Diferente},
                            false, false});
}

}  // namespace formularios
