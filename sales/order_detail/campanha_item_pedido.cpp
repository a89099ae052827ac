// The item's FIFO campaign: whether one applies to the product, its lookup,
// and leaving its field (the campaign must exist and be valid on the order's
// emission day; its price and quota follow).
#include "core/forms/campo_pesquisa.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/sql_digitacao_pedido_item.hpp"
#include "sales/order_detail/sql_preco_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace pedidos {

namespace {

namespace rules = forms::rules;
namespace sql = sql_preco_item;
using campos_item::Numero;
using campos_item::Texto;
using campos_item::Valor;


}  // namespace

// Only asks whether the query returns a row for the order's company, emission date, price table
// and representative; which campaign it is does not matter here.
bool TF_DigitacaoPedidoDetalheProduto::ExisteCampanhaFIFO() {
    const data::TDataSet& cab = Cabecalho();
    const data::TDataSet& item = *MainTable;
    data::TQuery q;
    q.SQL.SetText(sql::ExisteCampanha());
    q.ParamByName("CODIGO_EMPRESA").Value(Valor(cab, "CODIGO_EMPRESA"));
    q.ParamByName("DATA_EMISSAO").Value(Valor(cab, "DATA_EMISSAO"));
    // While the item has no product key yet, the form's own sequencial_produto stands in for it,
    // so the question can be asked before the field is filled.
    q.ParamByName("SEQUENCIAL_PRODUTO")
        .AsFloat(campos_item::Nulo(item, "SEQUENCIAL_PRODUTO") ? sequencial_produto : Numero(item, "SEQUENCIAL_PRODUTO"));
    q.ParamByName("NUMERO_TABELA").Value(Valor(cab, "NUMERO_TABELA"));
    q.ParamByName("CODIGO_ENTIDADE_REPRESENTANTE").Value(Valor(cab, "CODIGO_ENTIDADE_REPRESENTANTE"));
    q.Open();
    return !q.IsEmpty();
}

// Tests the campaign already written in the item, so ID_CAMPANHA_FIFO must be set before the call;
// the product comes from the argument. The date compared is the order's emission date, not
// today's.
bool TF_DigitacaoPedidoDetalheProduto::CampanhaVigente(const std::string& CodigoProduto) {
    const data::TDataSet& cab = Cabecalho();
    data::TQuery q;
    q.SQL.SetText(sql::CampanhaVigente());
    q.ParamByName("CODIGO_EMPRESA").Value(Valor(cab, "CODIGO_EMPRESA"));
    q.ParamByName("DATA_EMISSAO").Value(Valor(cab, "DATA_EMISSAO"));
    q.ParamByName("CODIGO_PRODUTO").AsString(CodigoProduto);
    q.ParamByName("ID_CAMPANHA_FIFO").AsFloat(Numero(*MainTable, "ID_CAMPANHA_FIFO"));
    q.Open();
    return !q.IsEmpty();
}

void TF_DigitacaoPedidoDetalheProduto::RecalculaPrecoCampanha() {
    data::TDataSet& item = *MainTable;
    // The item must be in edit before its price is written; on a dataset already in edit the call
    // changes nothing.
    item.Edit();
    item.FieldByName("VALOR_UNITARIO").AsFloat(CalculaPrecoUnitario(Texto(item, "CODIGO_PRODUTO")));
}

void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick(forms::TObject*) {
    if (edtI_CamanhaFIFO->CanFocus()) edtI_CamanhaFIFO->SetFocus();
    const data::TDataSet& cab = Cabecalho();
    const forms::LookupSearch pesquisa{{sql::PesquisaCampanha(),
                                        {{"CODIGO_EMPRESA", Valor(cab, "CODIGO_EMPRESA")},
                                         {"DATA_EMISSAO", Valor(cab, "DATA_EMISSAO")},
                                         {"CODIGO_PRODUTO", Texto(*MainTable, "CODIGO_PRODUTO")}}},
                                       1, 2, 3, true, {}};
    rtl::Variant escolhida;
    {
        // The shared dialog carries this lookup's caption for this call only.
        struct Titulo {
            Titulo() { Poe("Pesquisa Campanha FIFO"); }
            // Being a destructor, this puts the usual caption back even when the search ends in an
            // exception, so the next lookup does not show this one's title.
            ~Titulo() { Poe("Pesquisa"); }
            static void Poe(const std::string& texto) {
                if (formularios::F_PesquisaGlobal5 != nullptr) formularios::F_PesquisaGlobal5->SetCaption(texto);
            }
        } titulo;
        escolhida = formularios::PesquisaGlobal5()(pesquisa);
    }
    // Nothing was chosen: the item is left as it was and is not even put into edit.
    if (escolhida.is_clear()) return;
    data::TDataSet& item = *MainTable;
    item.Edit();
    item.FieldByName("ID_CAMPANHA_FIFO").Value(escolhida);
    // Writing the field from code does not fire the editor's exit event, so the handler is called
    // directly and a picked campaign gets the same checks, description and price as a typed one.
    edtI_CamanhaFIFOExit(edtI_CamanhaFIFO);
}

void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOKeyDown(forms::TObject*, forms::Word& Key,
                                                              forms::TShiftState Shift) {
    if (Key == forms::VK_F3 && Shift.empty()) B_Campanha->Click();
}

// Looks up the product key, checks the campaign, fills in its description and price, and then
// refreshes the availability. The existence check comes before the date check, so an unknown
// number gets its own message and not the one about dates.
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit(forms::TObject*) {
    data::TDataSet& item = *MainTable;
    const std::string codigo = Texto(item, "CODIGO_PRODUTO");
    double produto = 0;
    {
        data::TQuery q;
        q.SQL.SetText(sql_digitacao_pedido_item::ChaveProduto());
        q.ParamByName("CODIGO_PRODUTO").AsString(codigo);
        q.Open();
        // An unknown product code leaves the key at 0, which skips the availability step at the
        // end.
        if (!q.IsEmpty()) produto = Numero(q, "SEQUENCIAL_PRODUTO");
    }
    const double campanha = Numero(item, "ID_CAMPANHA_FIFO");
    if (campanha != 0) {
        const rtl::Variant descricao =
            U_ZAVRO::BuscaCampo("ZAVRO_VEN.CAMPANHA_FIFO", "DESCRICAO", "ID_CAMPANHA_FIFO", campanha);
        if (descricao.is_clear()) {
            // When the campaign field cannot take the focus, an unknown campaign ends the handler
            // silently: no message, no change to the item and no availability refresh.
            if (!edtI_CamanhaFIFO->CanFocus()) return;
            rules::Enforce(rules::Warning("Não foi localizado Campanha. Por favor verifique.")
                               .Then([&item] {
                                   // The description of a previously entered campaign is cleared,
                                   // so it does not stay beside a number that was not found.
                                   item.Edit();
                                   item.FieldByName("DESCRICAO_CAMPANHA").Clear();
                               })
                               .Focus(edtI_CamanhaFIFO),
                           "edtI_CamanhaFIFOExit", "campanha");
        }
        if (!CampanhaVigente(codigo))
            rules::Enforce(rules::Warning("Data de vigência da campanha " + rtl::VarToStr(Valor(item, "ID_CAMPANHA_FIFO")) +
                                          " está fora da data de emissão deste pedido!")
                               .Focus(edtI_CamanhaFIFO),
                           "edtI_CamanhaFIFOExit", "vigência");
        item.Edit();
        item.FieldByName("DESCRICAO_CAMPANHA").Value(descricao);
        // Priced only once the campaign has been found and is valid on the emission day; a refused
        // campaign must not change the item's price.
        item.FieldByName("VALOR_UNITARIO").AsFloat(CalculaPrecoUnitario(codigo));
    } else {
        // With no campaign only the description is emptied; the unit price stays as it is.
        item.Edit();
        item.FieldByName("DESCRICAO_CAMPANHA").AsString("");
    }
    // Runs with or without a campaign, but needs both a code in the product box and a key found
    // for it. The key is stored in the form before the availability is opened, and
    // ExisteCampanhaFIFO falls back on that same member.
    if (!rtl::Trim(Codigo_Produto->Text()).empty() && produto != 0) {
        sequencial_produto = produto;
        AbreDisponibilidade();
    }
}

}  // namespace pedidos
