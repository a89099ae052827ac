/*
 * Builds a window with nine rows, each a caption and a text bound to one field of the customer
 * query. Linha appends the two components of a row to the item list, Declaracao collects the rows
 * into one screen description, and the constructor prepares the query and its data source before
 * MontaTela creates the components from that description.
 */
#include "stock_query/u_consulta_pedidos_detalhe_cliente.hpp"

#include "core/forms/tela_declarada.hpp"
#include "stock_query/consultas_estoque.hpp"

namespace consulta_estoque {

TF_ConsultaPedidosDetalheCliente* F_ConsultaPedidosDetalheCliente = nullptr;

namespace {

using namespace forms::layout;
using T = TF_ConsultaPedidosDetalheCliente;

// One line: the right-aligned label and the field beside it.
void Linha(std::vector<Item>& itens, int linha, const char* rotulo, Texts texto, forms::TDBText* T::*membro,
           const char* campo) {
    // Rows are 22 pixels apart from 44 down: row 0 sits at 44 and row 8 at 44 + 8 * 22 = 220,
    // which still fits the form height of 260.
    const int top = 44 + linha * 22;
    itens.push_back({.is = Of<forms::TLabel>(), .name = std::string("Label") + rotulo, .at = {8, top, 70, 13},
                     .caption = texto, .set = Set<forms::TLabel>([](forms::TLabel& l) {
                         // Without this the label would shrink to its text, and right alignment
                         // would have no spare width to work in.
                         l.AutoSize = false;
                         l.Alignment = forms::taRightJustify;
                     })});
    itens.push_back({.is = Member(membro), .name = std::string("DBText") + rotulo, .at = {84, top, 330, 13},
                     .source = "DS_Cliente", .field = campo});
}

const Screen& Declaracao() {
    static const Screen tela = [] {
        Screen s{.form = {.name = "F_ConsultaPedidosDetalheCliente",
                          .caption = {"Detalhes do Cliente", "Detalles del Cliente", "Customer Details"},
                          .at = {0, 0, 430, 260},
                          .position = forms::poScreenCenter},
                 .translation = {.name = "siLang_F_ConsultaPedidosDetalheCliente"}};
        Linha(s.items, 0, "Contato", {"Contato", "Contacto", "Contact"}, &T::DBTextContato, "CONTATO");
        Linha(s.items, 1, "Email", {"Email", "Email", "E-mail"}, &T::DBTextEmail, "E_MAIL");
        Linha(s.items, 2, "Endereco", {"Endereço", "Dirección", "Address"}, &T::DBTextEndereco, "ENDERECO");
        Linha(s.items, 3, "Bairro", {"Bairro", "Barrio", "District"}, &T::DBTextBairro, "BAIRRO");
        Linha(s.items, 4, "Cidade", {"Cidade", "Ciudad", "City"}, &T::DBTextCidade, "CIDADE");
        Linha(s.items, 5, "UF", {"UF", "UF", "State"}, &T::DBTextUF, "UF");
        Linha(s.items, 6, "Cep", {"Cep", "Código Postal", "Postcode"}, &T::DBTextCep, "CEP");
        Linha(s.items, 7, "Fone", {"Fone", "Teléfono", "Phone"}, &T::DBTextFone, "FONE");
        Linha(s.items, 8, "Fax", {"Fax", "Fax", "Fax"}, &T::DBTextFax, "FAX");
        return s;
    }();
    return tela;
}

}  // namespace

TF_ConsultaPedidosDetalheCliente::TF_ConsultaPedidosDetalheCliente(forms::TComponent* owner)
    : TF_Single_Form5(owner) {
    Q_Cliente.Name = "Q_Cliente";
    DefineSql(Q_Cliente, kSqlCliente);
    DS_Cliente.SetDataSet(&Q_Cliente);
    // The key "DS_Cliente" must equal the source name that Linha writes into each field item,
    // since the items refer to the data source by that text.
    formularios::MontaTela(*this, Declaracao(), Methods<T>{}, {{"DS_Cliente", &DS_Cliente}});
}

}  // namespace consulta_estoque
