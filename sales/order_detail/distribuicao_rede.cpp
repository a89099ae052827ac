/*
 * Spreads the quantity of each order item over numbered store columns in an editable grid.
 * PreparaDistribuicaoRede wires the query and its events, MontaGradeDistribuicao builds the view
 * with its store columns hidden, and ConfiguraColunasDistribuicao creates missing rows, reopens
 * the query and reveals the columns that hold a store. The total is tested in the cell, with the
 * value just typed, and again before the row is posted; after the post the cached change is
 * applied at once. Both setup functions must run before the handlers, which use the view and its
 * columns without null tests.
 */
#include "sales/order_detail/distribuicao_rede.hpp"

#include <cmath>
#include <exception>

#include "core/forms/libera_ao_sair.hpp"
#include "platform/data/dataset_state.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"
#include "platform/rtl/utf8.hpp"
#include "sales/order_detail/sql_distribuicao_rede.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhes_rede_lojas.hpp"

namespace pedidos {

namespace sqlr = sql_distribuicao_rede;
using sqlr::kColunasLoja;

namespace {

// Sum of the widths in kColunasItem: 60 + 170 + 55 + 70 + 40 + 136 = 531. A change to one of them
// has to be carried over here.
constexpr int kLarguraBandaItem = 531;
constexpr int kLarguraPorLoja = 80;
constexpr std::size_t kCaracteresFantasia = 11;

struct ColunaItem {
    const char* campo;
    const char* titulo;
    int largura;
};

// Band 0, left to right; read-only.
const ColunaItem kColunasItem[] = {
    {"CODIGO_PRODUTO", "Produto", 60},    {"DESCRICAO", "Descrição", 170}, {"QUANTIDADE_ITEM", "Qtde", 55},
    {"PESO_ITEM", "Peso", 70},            {"TIPO_UNIDADE_MEDIDA", "Und.", 40},
    {"TOTAL_DISTRIBUIDO", "Total   Distribuido", 136},
};

// Builds the numeric suffix of the QUANTIDADE_n, CODIGO_CLIENTE_n and NOME_FANTASIA_n fields.
std::string N(int n) { return std::to_string(n); }

// A store left blank is null in the row and adds 0 to the sums.
double Numero(const data::TField& campo) { return campo.IsNull() ? 0.0 : campo.AsFloat(); }

double Arredonda3(double valor) { return std::round(valor * 1000.0) / 1000.0; }

// Opens the grid's rows for the header's order.
void AbreItens(TF_DigitacaoPedidoDetalhe& tela) {
    // Closed first so that Open runs again with the new order number; the display formats are then
    // set again by the AfterOpen event.
    tela.Q_ItemDistribuicaoRede.Close();
    tela.Q_ItemDistribuicaoRede.ParamByName("SEQUENCIAL_PEDIDO")
        .Value(tela.MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    tela.Q_ItemDistribuicaoRede.Open();
}

double SomaQuantidades(const data::TDataSet& linha) {
    double soma = 0;
    for (int n = 1; n <= kColunasLoja; ++n) soma += Numero(linha.FieldByName("QUANTIDADE_" + N(n)));
    return soma;
}

// Carries the row's sum, worked out once, so that the rule tests the same number that is later
// stored as the total.
struct LinhaDistribuicao {
    TF_DigitacaoPedidoDetalhe& tela;
    double soma;
};

forms::rules::Outcome TotalNaoUltrapassaQuantidade(LinhaDistribuicao& l) {
    const double quantidade = Numero(l.tela.Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE"));
    // Reaching the quantity exactly is accepted. The limit is the field QUANTIDADE, not the
    // QUANTIDADE_ITEM column shown in the item band.
    if (!Ultrapassa(l.soma, quantidade)) return forms::rules::GoOn();
    return forms::rules::Error(kTotalDistribuidoExcedido);
}

const forms::rules::Chain<LinhaDistribuicao> kAntesDeGravarLinha{
    "Q_ItemDistribuicaoRedeBeforePost", {{"total distribuído", TotalNaoUltrapassaQuantidade}}};

}  // namespace

// The builder and ConfiguraColunasDistribuicao both find a store column by this name, so it has to
// be made in one place.
std::string NomeColunaLoja(int n) { return "cxGridDistribuicaoRedeDBBTVQUANTIDADE_" + N(n); }

// The editor may hand over a number or text. Text is trimmed, so a cell holding only blanks is 0;
// text that is no number makes StrToFloat throw, which calculaTotalDistribuido handles.
double ValorDigitado(const rtl::Variant& valor) {
    if (valor.is_clear()) return 0;
    if (valor.type() != rtl::VarType::String) return valor.as_float();
    const std::string texto = rtl::Trim(valor.as_string());
    return texto.empty() ? 0 : rtl::StrToFloat(texto);
}

// In doubles 0.1 + 0.2 gives 0.30000000000000004, which is above 0.3; rounded to 3 decimals both
// are 0.3 and nothing is exceeded. 10.001 against 10 still counts as an excess.
bool Ultrapassa(double a, double b) { return Arredonda3(a) > Arredonda3(b); }

void PreparaDistribuicaoRede(TF_DigitacaoPedidoDetalhe& tela) {
    tela.Q_ItemDistribuicaoRede.Name = "Q_ItemDistribuicaoRede";
    tela.Q_ItemDistribuicaoRede.SQL.SetText(sqlr::Q_ItemDistribuicaoRede());
    // Just the modify statement is set: rows are changed through this query, while new ones come
    // from GeraLinhasDistribuicaoRede. The view has inserting and deleting switched off to match.
    tela.UPD_ItemDistribuicaoRede.ModifySQL.SetText(sqlr::UPD_ItemDistribuicaoRede_Modify());
    tela.Q_ItemDistribuicaoRede.UpdateObject = &tela.UPD_ItemDistribuicaoRede;
    // A post stays in the cache until Q_ItemDistribuicaoRedeAfterPost applies it, so that event
    // must stay connected or edits would not reach the database.
    tela.Q_ItemDistribuicaoRede.SetCachedUpdates(true);
    // The handlers capture the screen by reference, so it must outlive any event of this query.
    tela.Q_ItemDistribuicaoRede.AfterOpen = [&tela](data::TDataSet& d) { tela.Q_ItemDistribuicaoRedeAfterOpen(d); };
    tela.Q_ItemDistribuicaoRede.BeforePost = [&tela](data::TDataSet& d) { tela.Q_ItemDistribuicaoRedeBeforePost(d); };
    tela.Q_ItemDistribuicaoRede.AfterPost = [&tela](data::TDataSet& d) { tela.Q_ItemDistribuicaoRedeAfterPost(d); };
    tela.DS_ItemDistribuicaoRede.SetDataSet(&tela.Q_ItemDistribuicaoRede);
    tela.Q_LocalizaColuna.Name = "Q_LocalizaColuna";
    tela.Q_LocalizaColuna.SQL.SetText(sqlr::Q_LocalizaColuna());
}

void MontaGradeDistribuicao(TF_DigitacaoPedidoDetalhe& tela) {
    grid::TcxGrid& grade = *tela.cxGridDistribuicaoRede;
    grid::BandedTableView& visao = grade.CreateBandedView("cxGridDistribuicaoRedeDBBTV");
    tela.cxGridDistribuicaoRedeDBBTV = &visao;
    visao.options.header_height = 32;
    visao.options.group_by_box = false;
    visao.options.deleting = false;
    visao.options.inserting = false;
    visao.options.go_to_next_cell_on_enter = true;
    visao.key_field_names = "ID_PEDIDO_DISTRIBUICAO_REDE";

    // The order of the two add_band calls gives the band numbers 0 and 1 that the columns and
    // ConfiguraColunasDistribuicao rely on.
    grid::Band& item = visao.add_band("", kLarguraBandaItem, grid::BandFixed::Left);
    item.moving = false;
    item.sizing = false;
    for (const ColunaItem& c : kColunasItem) {
        grid::Column& coluna = visao.add_column("cxGridDistribuicaoRedeDBBTV" + std::string(c.campo), c.campo, c.titulo);
        coluna.width = c.largura;
        coluna.editing = false;
        coluna.band_index = 0;
    }
    grid::Band& lojas = visao.add_band("Distribuição");
    lojas.visible = false;
    grid::Column& chave = visao.add_column("cxGridDistribuicaoRedeDBBTVID_PEDIDO_DISTRIBUICAO_REDE",
                                           "ID_PEDIDO_DISTRIBUICAO_REDE");
    chave.band_index = 1;
    chave.visible = false;
    chave.editing = false;
    // Columns for the whole range are created once here; later code just changes their caption and
    // visibility.
    for (int n = 1; n <= kColunasLoja; ++n) {
        grid::Column& coluna = visao.add_column(NomeColunaLoja(n), "QUANTIDADE_" + N(n));
        coluna.band_index = 1;
        coluna.visible = false;
        coluna.width = 100;
        coluna.min_width = 100;
        coluna.alignment = grid::Alignment::Center;
        coluna.filtering = false;
        coluna.moving = false;
        coluna.properties.kind = grid::EditorKind::Currency;
        // Three decimals match the rounding used by Ultrapassa, so the cell shows the precision
        // the check works with.
        coluna.properties.decimal_places = 3;
        coluna.properties.display_format = ",0.000";
        coluna.properties.validate_on_enter = false;
        // The number n is captured by value, so each column's validator reports its own store
        // column after the loop has ended.
        coluna.properties.OnValidate = [&tela, n](grid::Column&, rtl::Variant& valor, std::string& erro, bool& falha) {
            tela.cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(n, valor, erro, falha);
        };
    }
    grade.AddLevel("cxGridDistribuicaoRedeLevel1", visao);
    grade.BindView(visao, tela.DS_ItemDistribuicaoRede);
}

// ---------------------------------------------------------------- the screen's handlers

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick(forms::TObject*) {
    if (!ckbDistribuicaoRede->Enabled()) return;
    if (MainTable == nullptr) return;
    const bool ligada = ckbDistribuicaoRede->Checked();
    // The flag is written just when the order is being edited, but the tab and its query follow
    // the box in either case. Switching it off closes the query without deleting rows here.
    if (data::IsEditing(MainTable->State()))
        MainTable->FieldByName("DISTRIBUICAO_REDE").Value(rtl::Variant(ligada ? 1.0 : 0.0));
    if (ligada) {
        tabDistribuicaoRede->TabVisible = true;
        AbreItens(*this);
    } else {
        Q_ItemDistribuicaoRede.Close();
        tabDistribuicaoRede->TabVisible = false;
    }
}

void TF_DigitacaoPedidoDetalhe::btnDestinosClick(forms::TObject*) {
    // The picker writes the chosen stores into the rows of the order's
    // items: the order and its items must be in the database first.
    if (data::IsEditing(MainTable->State())) {
        Grava();
        // Saving came from an order in edit, so it is put back into edit before the picker opens.
        MainTable->Edit();
    }
    // The picker's error is kept aside so that the columns can be rebuilt first. The inner block
    // ends before that, which runs the destructor of libera on both paths.
    std::exception_ptr erro;
    {
        F_DigitacaoPedidoDetalhesRedeLojas = forms::Create<TF_DigitacaoPedidoDetalhesRedeLojas>(this);
        formularios::LiberaAoSair libera(F_DigitacaoPedidoDetalhesRedeLojas);
        try {
            F_DigitacaoPedidoDetalhesRedeLojas->ShowModal();
        } catch (...) {
            erro = std::current_exception();
        }
    }
    // The grid follows what the picker wrote, also when it failed half way
    // (its statements commit one by one); the picker's error is the one
    // that goes on.
    try {
        ConfiguraColunasDistribuicao();
    } catch (...) {
        // When both fail, the error from the columns is dropped and the one from the picker is
        // rethrown below.
        if (!erro) throw;
    }
    if (erro) std::rethrow_exception(erro);
}

void TF_DigitacaoPedidoDetalhe::GeraLinhasDistribuicaoRede() {
    const rtl::Variant pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value();
    {
        // Rows must exist before the stores are written, because GravaColuna is then run for the
        // same order once per column and store pair. Two pairs found by Q_LocalizaColuna mean two
        // statements.
        data::TQuery gera;
        gera.SQL.SetText(sqlr::GeraLinhas());
        gera.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido);
        gera.ExecSQL();
    }
    Q_LocalizaColuna.Close();
    Q_LocalizaColuna.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido);
    Q_LocalizaColuna.Open();
    // Declared before the early return so that its cleanup covers that way out as well.
    formularios::FechaAoSair fecha(Q_LocalizaColuna);
    // A cancelled order gets its missing rows but no stores.
    if (MainTable->FieldByName("SITUACAO").AsString() == "C" || Q_LocalizaColuna.IsEmpty()) return;
    for (Q_LocalizaColuna.First(); !Q_LocalizaColuna.Eof(); Q_LocalizaColuna.Next()) {
        data::TQuery grava;
        grava.SQL.SetText(sqlr::GravaColuna());
        grava.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido);
        grava.ParamByName("COLUNA").Value(Q_LocalizaColuna.FieldByName("COLUNA").Value());
        grava.ParamByName("CODIGO_CLIENTE").Value(Q_LocalizaColuna.FieldByName("CODIGO_CLIENTE").Value());
        grava.ExecSQL();
    }
}

void TF_DigitacaoPedidoDetalhe::ConfiguraColunasDistribuicao() {
    GeraLinhasDistribuicaoRede();
    AbreItens(*this);
    grid::BandedTableView& visao = *cxGridDistribuicaoRedeDBBTV;
    visao.BeginUpdate();
    // Everything is hidden first; otherwise a store taken out of the order would keep its column
    // from the previous call.
    for (int n = 1; n <= kColunasLoja; ++n) visao.find_column(NomeColunaLoja(n))->visible = false;
    visao.band(0).width = kLarguraBandaItem;
    visao.band(1).visible = false;
    int lojas = 0;
    // Every row holds the same stores: the first row stands for the order.
    if (Q_ItemDistribuicaoRede.Active() && !Q_ItemDistribuicaoRede.IsEmpty()) {
        Q_ItemDistribuicaoRede.First();
        for (int n = 1; n <= kColunasLoja; ++n) {
            const data::TField& loja = Q_ItemDistribuicaoRede.FieldByName("CODIGO_CLIENTE_" + N(n));
            // Gaps are allowed: with stores in columns 1 and 4, those two are shown and band 1
            // gets a width of 80 * 2 = 160.
            if (loja.IsNull()) continue;
            grid::Column& coluna = *visao.find_column(NomeColunaLoja(n));
            coluna.caption =
                loja.AsString() + "\r" +
                rtl::utf8::left(Q_ItemDistribuicaoRede.FieldByName("NOME_FANTASIA_" + N(n)).AsString(),
                                    kCaracteresFantasia);
            coluna.visible = true;
            ++lojas;
        }
    }
    if (lojas > 0) {
        visao.band(1).visible = true;
        visao.options.column_auto_width = false;
        visao.band(1).width = kLarguraPorLoja * lojas;
    }
    visao.EndUpdate();
}

// The dataset does not hold the typed value yet, so it takes the place of its column in the sum.
// With 5, 3 and 2 stored and 4 typed in column 2, the total is 5 + 4 + 2 = 11.
double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const rtl::Variant& novoValor, int coluna) {
    if (!Q_ItemDistribuicaoRede.Active() || Q_ItemDistribuicaoRede.IsEmpty()) return 0;
    double novo = 0;
    try {
        novo = ValorDigitado(novoValor);
    } catch (const rtl::EConvertError&) {
        // Not a number: the cell's own conversion refuses it.
    }
    double total = 0;
    for (int n = 1; n <= kColunasLoja; ++n)
        total += n == coluna ? novo : Numero(Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE_" + N(n)));
    return total;
}

void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(int coluna,
                                                                                         rtl::Variant& DisplayValue,
                                                                                         std::string& ErrorText,
                                                                                         bool& Error) {
    const double total = calculaTotalDistribuido(DisplayValue, coluna);
    // Error is set for an excess and otherwise left as it came, so a refusal made earlier is not
    // undone.
    if (Ultrapassa(total, Numero(Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE")))) {
        ErrorText = kTotalDistribuidoExcedido;
        Error = true;
    }
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterOpen(data::TDataSet& DataSet) {
    DataSet.FieldByName("TOTAL_DISTRIBUIDO").DisplayFormat = "###,###0.000";
    DataSet.FieldByName("PESO_ITEM").DisplayFormat = "###,###0.000";
    DataSet.FieldByName("QUANTIDADE_ITEM").DisplayFormat = "###,##0.#";
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost(data::TDataSet& DataSet) {
    LinhaDistribuicao linha{*this, SomaQuantidades(DataSet)};
    // A refused row stays in edit on its record: moving the focus away would
    // post it again.
    kAntesDeGravarLinha.Run(linha);
    // Written inside BeforePost so that the total is saved by the same post as the quantities it
    // sums.
    DataSet.FieldByName("TOTAL_DISTRIBUIDO").Value(rtl::Variant(linha.soma));
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterPost(data::TDataSet& DataSet) {
    // Applying sends the cached row to the database; committing then clears it from the cache, so
    // it must come second.
    DataSet.ApplyUpdates();
    DataSet.CommitUpdates();
}

void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit(forms::TObject*) {
    // A row still in edit when the focus leaves the grid is posted here and passes through the
    // total check and the cache handling.
    if (Q_ItemDistribuicaoRede.State() == data::DataSetState::Edit) Q_ItemDistribuicaoRede.Post();
}

}  // namespace pedidos
