// The order detail's sales team (among the connected user's teams) and the
// customer's commercial section, which brings the order's price table.
#include <set>

#include "core/forms/campo_pesquisa.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/blocks/lookup_field.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "sales/order_detail/sql_campos_comerciais.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

namespace sqlc = sql_campos_comerciais;

// The screen's own table is used when it is assigned, otherwise the header of the order list. The
// methods below go through this helper, so they also work before MainTable is set.
data::TDataSet& Cabecalho(TF_DigitacaoPedidoDetalhe& t) {
    return t.MainTable != nullptr ? *t.MainTable : t.Lista().MainTable;
}

// Reacts to F3 without Shift, Ctrl or Alt. A disabled button is not clicked, so the key cannot
// open a search that the edit rules have locked.
void F3(forms::Word Key, forms::TShiftState Shift, forms::TControl& botao) {
    if (Key == forms::VK_F3 && Shift.empty() && botao.Enabled()) botao.Click();
}

// The dataset enters edit mode before the column is written. Callers use this only after a real
// choice, so cancelling a search leaves the header's state alone.
void Escolhe(data::TDataSet& cab, const char* coluna, const rtl::Variant& valor) {
    cab.Edit();
    cab.FieldByName(coluna).Value(valor);
}

}  // namespace

// ---------------------------------------------------------------- sales team

void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick(forms::TObject* Sender) {
    if (dbEquipeVenda->CanFocus()) dbEquipeVenda->SetFocus();
    const rtl::Variant escolhida =
        formularios::PesquisaGlobal5()(forms::LookupSearch{{sqlc::EquipesDoUsuario(), {}}, 1, 2, 3, true, ""});
    if (escolhida.is_clear()) return;
    Escolhe(Cabecalho(*this), "CODIGO_EQUIPE_VENDA", escolhida);
    // Setting the column from code does not fire the control's exit, so it is called here to check
    // the team and fill its description and id.
    dbEquipeVendaExit(Sender);
}

void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(forms::TObject*) {
    data::TDataSet& cab = Cabecalho(*this);
    // A null team returns before anything is written, so its description and id are not cleared
    // here. An unaltered record is left as it was stored.
    if (cab.FieldByName("CODIGO_EQUIPE_VENDA").IsNull() || !U_ZAVRO::RegistroAlterado(&cab)) return;
    data::TQuery q;
    q.SQL.SetText(sqlc::EquipeDoUsuario());
    q.ParamByName("CODIGO_EQUIPE_VENDA").Value(cab.FieldByName("CODIGO_EQUIPE_VENDA").Value());
    q.Open();
    // The code is checked again against the connected user's teams, as it may have been typed
    // instead of picked. For a team not among them, the description and id are cleared but the
    // code stays visible in the field.
    if (q.IsEmpty()) {
        cab.FieldByName("DESCRICAO_EQUIPE_VENDA").Clear();
        cab.FieldByName("ID_EQUIPE_VENDA").Clear();
        return;
    }
    cab.FieldByName("DESCRICAO_EQUIPE_VENDA").Value(q.FieldByName("DESCRICAO").Value());
    cab.FieldByName("ID_EQUIPE_VENDA").Value(q.FieldByName("ID_EQUIPE_VENDA").Value());
}

void TF_DigitacaoPedidoDetalhe::dbEquipeVendaKeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    F3(Key, Shift, *b_EquipeVenda);
}

// Answers only when the choice is unambiguous. The set drops repeated rows, so rows 3 and 3 return
// "3", while rows 3 and 5, or no rows at all, return an empty string. Callers must read empty as
// "not decided".
std::string TF_DigitacaoPedidoDetalhe::BuscaEquipeVendaRepresentante(double CodigoRepresentante) {
    data::TQuery q;
    q.SQL.SetText(sqlc::EquipesDoRepresentante());
    q.ParamByName("CODIGO_REPRESENTANTE").Value(CodigoRepresentante);
    q.Open();
    std::set<std::string> equipes;
    // The value is taken by position, so the statement has to keep the team code as its first
    // column.
    for (q.First(); !q.Eof(); q.Next()) equipes.insert(q.Fields(0).AsString());
    return equipes.size() == 1 ? *equipes.begin() : std::string();
}

// ---------------------------------------------------------------- commercial section

void TF_DigitacaoPedidoDetalhe::b_secaoClick(forms::TObject* Sender) {
    if (DBEdit9->CanFocus()) DBEdit9->SetFocus();
    data::TDataSet& cab = Cabecalho(*this);
    // The search is limited to the sections of the header's customer, so the customer has to be
    // filled in before this list can offer the right ones.
    const rtl::Variant escolhida = formularios::PesquisaGlobal5()(forms::LookupSearch{
        {sqlc::SecoesDoCliente(), {{"CODIGO_CLIENTE", cab.FieldByName("CODIGO_CLIENTE").Value()}}}, 2, 1, 3, true, ""});
    if (escolhida.is_clear()) return;
    Escolhe(cab, "ID_SECAO_COMERCIAL", escolhida);
    DBEdit9Exit(Sender);
}

void TF_DigitacaoPedidoDetalhe::DBEdit9Exit(forms::TObject*) {
    data::TDataSet& cab = Cabecalho(*this);
    // Only a section that is filled in on an altered order is looked up. This keeps an order
    // opened for viewing from having its stored price table replaced.
    if (cab.FieldByName("ID_SECAO_COMERCIAL").IsNull() || !U_ZAVRO::RegistroAlterado(&cab)) return;
    data::TQuery q;
    q.SQL.SetText(sqlc::SecaoDoCliente());
    q.ParamByName("CODIGO_CLIENTE").Value(cab.FieldByName("CODIGO_CLIENTE").Value());
    q.ParamByName("ID_SECAO_COMERCIAL").Value(cab.FieldByName("ID_SECAO_COMERCIAL").Value());
    q.Open();
    // A section that does not belong to the customer changes nothing: the price table and both
    // flags keep their earlier values.
    if (q.IsEmpty()) return;
    cab.FieldByName("DESCRICAO_SECAO_COMERCIAL").Value(q.FieldByName("DESCRICAO").Value());
    // The section brings its price table along, so code and description are overwritten together,
    // and the table is marked as settled along with the section.
    cab.FieldByName("NUMERO_TABELA").Value(q.FieldByName("NUMERO_TABELA").Value());
    cab.FieldByName("DESCRICAO_TABELA_PRECO").Value(q.FieldByName("DESCRICAO_TABELA").Value());
    Secao_OK = true;
    TabelaPreco_OK = true;
}

void TF_DigitacaoPedidoDetalhe::DBEdit9KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    F3(Key, Shift, *b_secao);
}

// ---------------------------------------------------------------- sales region and representative

void TF_DigitacaoPedidoDetalhe::BuscaRepresentanteCliente() {
    data::TDataSet& cab = Cabecalho(*this);
    // An empty customer field, an unaltered order or a screen being left each stop the search
    // before a query is opened.
    if (DBEdit4->Text().empty() || !U_ZAVRO::RegistroAlterado(&cab) || sair) return;
    Q_Cliente.Close();
    Q_Cliente.ParamByName("CODIGO_ENTIDADE").Value(cab.FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
    Q_Cliente.ParamByName("CODIGO_EMPRESA").Value(cab.FieldByName("CODIGO_EMPRESA").Value());
    Q_Cliente.Open();
    // The customer code has to be written first, because the region lookup and the
    // representatives' query below both read it back from the header.
    cab.FieldByName("CODIGO_CLIENTE").Value(Q_Cliente.FieldByName("CODIGO_CLIENTE").Value());
    cab.FieldByName("NOME_CLIENTE").Value(Q_Cliente.FieldByName("NOME").Value());
    vUf_Cliente = Q_Cliente.FieldByName("UF").AsString();

    const rtl::Variant regiao = U_ZAVRO::BuscaCampo("ZAVRO_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE",
                                                    cab.FieldByName("CODIGO_CLIENTE").Value());
    if (regiao.is_clear())
        forms::rules::Enforce(forms::rules::Information(" Este cliente não tem uma região de venda cadastrada.\r"
                                                        " Cadastre uma região para o cliente ou informe uma região \r"
                                                        " na tela de seleção de pedidos."),
                              "BuscaRepresentanteCliente", "região de venda");
    // The region's code and name are replaced as a pair, so the header never shows the name of one
    // region with the code of another.
    cab.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value(regiao);
    cab.FieldByName("REGIAO_VENDA")
        .Value(U_ZAVRO::BuscaCampo("ZAVRO_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", regiao));

    data::TQuery q;
    q.SQL.SetText(sqlc::RepresentantesDaRegiao());
    q.ParamByName("CODIGO_CLIENTE").Value(cab.FieldByName("CODIGO_CLIENTE").Value());
    q.ParamByName("SEQUENCIAL_REGIAO_VENDA").Value(regiao);
    q.Open();
    if (q.IsEmpty())
        forms::rules::Enforce(forms::rules::Warning("Não existe Representante relacionado com este cliente!")
                                  .Focus(DBEdit4)
                                  .Focus(Panel_AgenteCliente),
                              "BuscaRepresentanteCliente", "representante");
    // The representative is replaced only when the query reports exactly one agent and the field
    // already holds some text. With a count of 2, for example, the current representative stays
    // for the user to decide.
    if (DBEdit1->Text().empty() || q.FieldByName("QTDE_AGENTE").AsFloat() != 1) return;
    cab.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").Value(q.FieldByName("ENTIDADE_REPRESENTANTE").Value());
    // The representative's exit comes first because the customer's exit depends on the
    // representative. b_representanteClick calls them in the same order.
    DBEdit1Exit(DBEdit1);
    DBEdit4Exit(DBEdit4);
}

// ---------------------------------------------------------------- customer and category records

void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen(data::TDataSet& DataSet) {
    const data::TDataSet& cab = Cabecalho(*this);
    if (data::IsEditing(cab.State())) {
        // An empty dataset, a missing column, a null and a count of 0 all mean that the customer
        // has no sections, so the panel is hidden without an error.
        const data::TField* secoes = DataSet.IsEmpty() ? nullptr : DataSet.FindField("TEM_SECAO");
        const bool tem_secao = secoes != nullptr && !secoes->IsNull() && secoes->AsFloat() > 0;
        Panel_Secao->SetVisible(tem_secao);
        // Sections decide a new order's price table, so they lock it; without
        // sections the customer entry has already freed or locked the table
        // by the customer's tables, and a later reopen of the customer (the
        // credit figures reopen it) must not free a table it locked.
        if (cab.State() == data::DataSetState::Insert && tem_secao) {
            DBEdit5->SetEnabled(false);
            DBEdit5->Color = forms::clMenu;
            B_TabelaPreco->SetEnabled(false);
        }
    }
    // Read outside the editing test, so the flag is set for orders that are only shown too. A
    // customer without the value resets it to 0 instead of inheriting the previous customer's
    // setting.
    const data::TField* exige = DataSet.IsEmpty() ? nullptr : DataSet.FindField("EXIGE_INF_PEDIDO_COMPRA_XML");
    vExigeInfPedidoCompraXML = exige == nullptr || exige->IsNull() ? 0 : static_cast<int>(exige->AsFloat());
}

void TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen(data::TDataSet& DataSet) {
    const bool tem = !DataSet.IsEmpty();
    const data::TField* aux = tem ? DataSet.FindField("INFORMAR_QTDE_AUX_MOV_ESTOQUE") : nullptr;
    // The category's setting counts only under the "METODO_M" calculation. In every other case the
    // flag goes back to 0, so nothing remains from the category opened before.
    vExigeInfQtdeAuxiliar = aux != nullptr && !aux->IsNull() && Lista().vCalculoFaturamento == "METODO_M"
                                ? static_cast<int>(aux->AsFloat())
                                : 0;
    const data::TField* cota = tem ? DataSet.FindField("UTILIZA_COTA_ESTOQUE") : nullptr;
    // Only a stored 1 turns the quota check on; a null, a missing column or an empty dataset turns
    // it off.
    vValidarCotaEstoqueComercial = cota != nullptr && !cota->IsNull() && cota->AsFloat() == 1;
}

}  // namespace pedidos
