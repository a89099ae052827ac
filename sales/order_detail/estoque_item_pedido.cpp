// The item editor's two stock boxes, shown only: the commercial stock of
// the product in the company's default warehouse up to the shipping day, and
// what is left of the sales quota of the order's region and sector. Which
// box shows is decided when the editor opens; the limits themselves are the
// detail's item checks'.
#include <cmath>

#include "core/shared/u_zavro.hpp"
#include "platform/data/params.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

using campos_item::Numero;
using campos_item::Texto;
using campos_item::Valor;

// A figure of a stock box as the box shows it ("" without a row).
std::string Figura(data::TDataSet& d, const char* campo) {
    // An empty result gives "", so a missing row shows as a blank box, while a row holding zero
    // shows as 0 with three decimals.
    if (d.IsEmpty()) return {};
    data::TField& f = d.FieldByName(campo);
    // The format is set on the field itself and must come before DisplayText, which renders with
    // it: three fixed decimals and grouped thousands.
    f.DisplayFormat = ",0.000";
    return f.DisplayText();
}

// Turns a numeric code into text for a string parameter. The optional decimals drop out, so a code
// held as 12.0 is bound as "12", without a separator or trailing zeros.
std::string NumeroComoTexto(double v) { return rtl::FormatFloat("0.##########", v); }

}  // namespace

// Looks up the stock of one product for the shipping day. It only binds and opens the query; the
// labels are filled by Q_Estoque_vendaAfterOpen, which Open triggers. A hidden box costs no query.
void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(const std::string& CodigoProduto) {
    if (!gbEstoqueVirtual->Visible()) return;
    const data::TDataSet& cab = Cabecalho();
    // Zero stands for "no date yet": the loop replaces it with the first filled header date,
    // DATA_EMBARQUE before DATA_ENTREGA.
    rtl::TDateTime embarque = 0;
    for (const char* campo : {"DATA_EMBARQUE", "DATA_ENTREGA"}) {
        // A closed header, an absent column and a null value are all treated alike, and the next
        // candidate is tried.
        if (const data::TField* f = cab.Active() ? cab.FindField(campo) : nullptr; f != nullptr && !f->IsNull()) {
            embarque = f->AsDateTime();
            break;
        }
    }
    // Without a header date the stock is taken for today by the server's clock. The list form's
    // own clock function is used when it is set, otherwise the shared one. floor drops the time of
    // day: 45000.75 becomes 45000.
    if (embarque == 0)
        embarque = std::floor(Lista().DataHoraServidor ? Lista().DataHoraServidor() : U_ZAVRO::DataHoraServidor());
    // The query has to be closed and opened again for the new parameters to take effect.
    Q_Estoque_venda.Close();
    Q_Estoque_venda.ParamByName("CODIGO_EMPRESA").AsString(NumeroComoTexto(Numero(cab, "CODIGO_EMPRESA")));
    Q_Estoque_venda.ParamByName("CODIGO_ALMOXARIFADO").AsString(NumeroComoTexto(Codigo_Almoxarifado));
    Q_Estoque_venda.ParamByName("CODIGO_PRODUTO").AsString(CodigoProduto);
    Q_Estoque_venda.ParamByName("DATA_EMBARQUE").AsDateTime(embarque);
    Q_Estoque_venda.Open();
}

// Closes the query first, so a blank product code leaves it closed and no lookup is made.
void TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick(forms::TObject*) {
    Q_Estoque_venda.Close();
    const std::string codigo = rtl::Trim(Codigo_Produto->Text());
    if (!codigo.empty()) Estoque_Vendas(codigo);
}

// Fills the three labels from a single row; without a row all of them go blank together, so no
// unit is left standing beside an empty figure.
void TF_DigitacaoPedidoDetalheProduto::Q_Estoque_vendaAfterOpen(data::TDataSet& DataSet) {
    lbEstoqueCaixa->SetCaption(Figura(DataSet, "DISPONIVEL_CAIXA"));
    lbEstoquePeso->SetCaption(Figura(DataSet, "DISPONIVEL_PESO"));
    lbEstoqueUnidade->SetCaption(DataSet.IsEmpty() ? std::string() : Texto(DataSet, "UNIDADE_MEDIDA"));
}

// Opens the quota query from the order header and the current item; its AfterOpen handler then
// fills the labels. The date bound is the order's issue date, unlike Estoque_Vendas, which works
// with the shipping day.
void TF_DigitacaoPedidoDetalheProduto::AbreDisponibilidade() {
    const data::TDataSet& cab = Cabecalho();
    const data::TDataSet& item = *MainTable;
    // An item that has no product stored yet falls back on the product the editor holds in
    // sequencial_produto.
    const double produto = campos_item::Nulo(item, "SEQUENCIAL_PRODUTO") ? sequencial_produto
                                                                          : Numero(item, "SEQUENCIAL_PRODUTO");
    Q_Disponibilidade.Close();
    Q_Disponibilidade.ParamByName("p_codigo_empresa").Value(Valor(cab, "CODIGO_EMPRESA"));
    Q_Disponibilidade.ParamByName("p_sequencial_produto").AsFloat(produto);
    Q_Disponibilidade.ParamByName("p_sequencial_regiao_venda").Value(Valor(cab, "SEQUENCIAL_REGIAO_VENDA"));
    Q_Disponibilidade.ParamByName("p_sequencial_setor_venda").Value(Valor(cab, "SEQUENCIAL_SETOR_VENDA"));
    Q_Disponibilidade.ParamByName("p_data").Value(Valor(cab, "DATA_EMISSAO"));
    Q_Disponibilidade.ParamByName("p_id_campanha_fifo").AsFloat(Numero(item, "ID_CAMPANHA_FIFO"));
    Q_Disponibilidade.Open();
}

void TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click(forms::TObject*) { AbreDisponibilidade(); }

// Same pattern as the stock box: the figures and their unit come from one row, and all three
// captions are blank when there is none.
void TF_DigitacaoPedidoDetalheProduto::Q_DisponibilidadeAfterOpen(data::TDataSet& DataSet) {
    lbDisponivel->SetCaption(Figura(DataSet, "DISPONIVEL"));
    lbDisponivelPeso->SetCaption(Figura(DataSet, "DISPONIVEL_PESO"));
    lbDisponivelUnidade->SetCaption(DataSet.IsEmpty() ? std::string() : Texto(DataSet, "UNIDADE_MEDIDA"));
}

}  // namespace pedidos
