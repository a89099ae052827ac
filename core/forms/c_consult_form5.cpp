/*
 * Extends the single screen with the tools of a query screen and wires only the search button. The
 * base constructor must already have made ToolBar1 and B_Sair, which are used at once.
 */
#include "core/forms/c_consult_form5.hpp"

#include "core/forms/controle_ativo.hpp"
#include "core/forms/ordenacao_titulo.hpp"

namespace formularios {

TF_Consult_Form5::TF_Consult_Form5(forms::TComponent* owner) : TF_Single_Form5(owner) {
    BorderIcons += forms::biMaximize;
    B_Sair->Hint = "Fechar a janela";
    B_Localiza = CriaBotaoBarra(*this, *ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
    b_detalhe = CriaBotaoBarra(*this, *ToolBar1, "b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado");
    b_imprime = CriaBotaoBarra(*this, *ToolBar1, "b_imprime", "&Imprime", "Imprimir os dados da consulta");
    b_grafico = CriaBotaoBarra(*this, *ToolBar1, "b_grafico", "&Gráfico", "Exibir o gráfico da consulta");
    // Created all the same, so a descendant with a chart only has to show it.
    b_grafico->SetVisible(false);
    ToolButton1 = CriaBotaoBarra(*this, *ToolBar1, "ToolButton1", "");
    // Owned by the form, which frees it.
    PrintDialog1 = new forms::TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    B_Localiza->OnClick = forms::Bind(this, &TF_Consult_Form5::B_LocalizaClick);
}

// The sender is not used, so descendants may pass anything.
void TF_Consult_Form5::B_LocalizaClick(forms::TObject*) { SaiDoControleAtivo(*this); }

void TF_Consult_Form5::CliqueTitulo(forms::TObject* Sender, const forms::TColumn& Column) {
    OrdenaPeloTitulo(Sender, Column);
}

}  // namespace formularios
