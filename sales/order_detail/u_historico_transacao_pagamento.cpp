/*
 * Shows the payment transaction history of one order in a read-only grid. The constructor binds
 * the query to a grid built from a column table, but reads nothing. The caller hands over the
 * order key before showing the form, and FormShow binds that key and opens the query; the amount's
 * format is applied once it is open.
 */
#include "sales/order_detail/u_historico_transacao_pagamento.hpp"

#include <string>

#include "core/forms/tela_declarada.hpp"
#include "integration/payment_links/historico_transacao_pagamento.hpp"
#include "platform/data/field.hpp"

namespace pedidos {

TF_HistoricoTransacaoPagamento* F_HistoricoTransacaoPagamento = nullptr;

namespace {

// Thousands separators and two decimals: 1234.5 shows as 1,234.50 where the comma separates
// thousands.
constexpr const char* kFormatoValor = ",0.00";
// Minutes are written nn because mm already stands for the month.
constexpr const char* kFormatoData = "dd/mm/yyyy hh:nn";

// The toolbar of the base on top, the grid filling the rest.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_HistoricoTransacaoPagamento;
    // Built once and shared by later instances; the form's own state must stay out of it.
    static const Screen tela{
        .form = {.name = "F_HistoricoTransacaoPagamento",
                 .caption = {"Histórico Transação Pagamento"},
                 .at = {0, 0, 886, 314},
                 .on = {{Show, "FormShow"}}},
        .items = {
            {.is = Member(&T::cxGridTransacao), .name = "cxGridTransacao", .align = forms::alClient, .tab = 0},
        }};
    return tela;
}

const forms::layout::Methods<TF_HistoricoTransacaoPagamento>& Metodos() {
    using T = TF_HistoricoTransacaoPagamento;
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
    };
    return metodos;
}

struct ColunaHistorico {
    // A pointer to member, so that the loop in MontaGrade can store each created column in the
    // form's matching field.
    grid::Column* TF_HistoricoTransacaoPagamento::*membro;
    const char* campo;
    const char* titulo;
    int largura;
    const char* formato;
};

// In display order. The columns share the window's 886 pixels, room left
// for the vertical scroll bar of a long history: every operation, status,
// amount and date shows whole (dates to the minute), and the reason has
// what is left.
constexpr ColunaHistorico kColunas[] = {
    {&TF_HistoricoTransacaoPagamento::cxGridTransacaoDBTVOPERACAO, "OPERACAO", "Operação", 158, ""},
    {&TF_HistoricoTransacaoPagamento::cxGridTransacaoDBTVDATA, "DATA", "Data", 100, kFormatoData},
    {&TF_HistoricoTransacaoPagamento::cxGridTransacaoDBTVDATA_EVENTO, "DATA_EVENTO", "Data Evento", 100,
     kFormatoData},
    {&TF_HistoricoTransacaoPagamento::cxGridTransacaoDBTVVIGENCIA_AUTORIZACAO, "VIGENCIA_AUTORIZACAO", "Vigência",
     100, kFormatoData},
    {&TF_HistoricoTransacaoPagamento::cxGridTransacaoDBTVVALOR, "VALOR", "Valor", 80, kFormatoValor},
    {&TF_HistoricoTransacaoPagamento::cxGridTransacaoDBTVSTATUS, "STATUS", "Status", 95, ""},
    {&TF_HistoricoTransacaoPagamento::cxGridTransacaoDBTVMOTIVO, "MOTIVO", "Motivo", 235, ""},
};

}  // namespace

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(forms::TComponent* owner)
    : TF_Single_Form5(owner) {
    Q_HistoricoTransacaoPagamento.Name = "Q_HistoricoTransacaoPagamento";
    Q_HistoricoTransacaoPagamento.SQL.SetText(links_pagamento::kSqlHistoricoTransacaoPagamento);
    Q_HistoricoTransacaoPagamento.AfterOpen = [this](data::TDataSet& dados) {
        Q_HistoricoTransacaoPagamentoAfterOpen(dados);
    };
    DS_HistoricoTransacaoPagamento.SetDataSet(&Q_HistoricoTransacaoPagamento);
    // Creates cxGridTransacao, which MontaGrade uses straight away, so the two calls cannot be
    // swapped.
    formularios::MontaTela(*this, Declaracao(), Metodos());
    MontaGrade();
}

TF_HistoricoTransacaoPagamento::~TF_HistoricoTransacaoPagamento() {
    // Unhooks the query while it is still alive, since the members are destroyed after this body.
    DS_HistoricoTransacaoPagamento.SetDataSet(nullptr);
}

void TF_HistoricoTransacaoPagamento::MontaGrade() {
    grid::TableView& vista = cxGridTransacao->CreateView("cxGridTransacaoDBTV");
    cxGridTransacaoDBTV = &vista;
    vista.options.editing = false;
    vista.options.inserting = false;
    vista.options.deleting = false;
    vista.options.group_by_box = false;
    // Widths adapt to the grid, so the table's values act as proportions. They add up to 868 of
    // the window's 886 pixels, leaving 18 for the scroll bar.
    vista.options.column_auto_width = true;
    for (const ColunaHistorico& c : kColunas) {
        grid::Column& coluna = vista.add_column("cxGridTransacaoDBTV" + std::string(c.campo), c.campo, c.titulo);
        coluna.width = c.largura;
        coluna.display_format = c.formato;
        coluna.editing = false;
        this->*c.membro = &coluna;
    }
    // Has to follow the loop, as the member is null until its column has been created. The memo
    // editor suits a reason longer than one line.
    cxGridTransacaoDBTVMOTIVO->properties.kind = grid::EditorKind::Memo;
    cxGridTransacaoDBTVMOTIVO->properties.read_only = true;
    cxGridTransacaoLevel1 = &cxGridTransacao->AddLevel("cxGridTransacaoLevel1", vista);
    cxGridTransacao->BindView(vista, DS_HistoricoTransacaoPagamento);
}

// Only stores the key; a list already on screen does not change until FormShow runs again.
void TF_HistoricoTransacaoPagamento::SetSequencialPedido(double ASequencialPedido) {
    VSequencialPedido = ASequencialPedido;
}

void TF_HistoricoTransacaoPagamento::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Closed before the parameter changes, so a second showing reads the new order's rows and not
    // the old result.
    Q_HistoricoTransacaoPagamento.Close();
    Q_HistoricoTransacaoPagamento.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(VSequencialPedido);
    Q_HistoricoTransacaoPagamento.Open();
}

void TF_HistoricoTransacaoPagamento::Q_HistoricoTransacaoPagamentoAfterOpen(data::TDataSet& DataSet) {
    // Done after opening, when the query's fields are there to be formatted.
    DataSet.FieldByName("VALOR").DisplayFormat = kFormatoValor;
}

}  // namespace pedidos
