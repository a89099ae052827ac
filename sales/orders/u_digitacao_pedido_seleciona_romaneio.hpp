#pragma once
// Load-list picker ("Selecione o Romaneio"): asks for the number of an open
// load list and hands it to the load-list form that opened it.
//
// The load-list form creates it with itself as owner into
// F_DigitacaoPedidoSelecionaRomaneio, copies its own vFiltro_digitacao_pedido
// into vFiltroDigitacaoPedido and shows it modally. Afterwards it stops
// silently when cancela is true; otherwise the picker has written the number
// into its sequencial_romaneio (and existe_romaneio), chosen as the order
// list chose the form (the company's utiliza_ordem_carregamento).
//
// A load list is offered while it has no seal number and its day is at most
// 90 days before the server's day, and only to the regions ("R") or teams
// (any other filter) its seeing user belongs to. cancela stays true unless
// "&Ok" found the number: closing the window any other way never lets the
// load-list form go on with a number it had before.
#include <string>

#include "core/forms/c_form5.hpp"
#include "core/forms/num_edit.hpp"
#include "platform/forms/stdctrls.hpp"

namespace pedidos {

class TF_DigitacaoPedidoSelecionaRomaneio : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_DigitacaoPedidoSelecionaRomaneio, formularios::TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoSelecionaRomaneio(forms::TComponent* owner);

    std::string vFiltroDigitacaoPedido;  // "R" by sales region, otherwise by sales team
    bool cancela = true;                 // false only once "&Ok" found the load list

    forms::TLabel* Label1 = nullptr;
    formularios::TNumEdit* NumEdit1 = nullptr;
    forms::TSpeedButton* SpeedButton1 = nullptr;  // lookup
    forms::TToolButton* SpeedButton3 = nullptr;   // "&Cancel"

    void FormCreate(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void SpeedButton1Click(forms::TObject* Sender);
    void B_SairClick(forms::TObject* Sender);
    void SpeedButton3Click(forms::TObject* Sender);

    // The load lists offered for vFiltroDigitacaoPedido; with the number's
    // condition when confirming (its value bound as :sequencial_romaneio).
    static std::string SelecaoRomaneios(const std::string& filtro, bool confirmando);
};

extern TF_DigitacaoPedidoSelecionaRomaneio* F_DigitacaoPedidoSelecionaRomaneio;

}  // namespace pedidos
