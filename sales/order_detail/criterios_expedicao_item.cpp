// The item editor's shipping criteria: the kind buttons and the grid of
// the item's criteria, adding, changing and deleting them through the
// criterion dialog, and the checks before a criterion is stored.
#include <cmath>

#include "core/forms/libera_ao_sair.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/regras_criterios_item.hpp"
#include "sales/order_detail/sql_criterios_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item_criterio.hpp"

namespace pedidos {

namespace {

namespace sql = sql_criterios_item;
using campos_item::Numero;
using campos_item::Texto;

// Positions of the grid's columns, by which AjustaColunasCriterio picks what to show. They must
// match the column order of DBGrid1, so a change in one needs the same change in the other.
constexpr int kColunaDataInicial = 0;
constexpr int kColunaDataFinal = 1;
constexpr int kColunaQuantidade = 2;

// A warning the user acknowledges with Yes, then a silent abort.
[[noreturn]] void AvisaEAborta(const std::string& texto) {
    forms::MessageDlg(texto, forms::mtWarning, {forms::mbYes});
    rtl::Abort();
}

// Decides whether the quantity check before a post runs. The comparison is exact: "U" and "UN"
// pass, while "un" or "KG" answer false and skip the check.
bool ItemEmUnidades(const data::TDataSet& item) {
    const std::string tipo = Texto(item, "TIPO_UNIDADE_MEDIDA");
    return tipo == "U" || tipo == "UN";
}

}  // namespace

// The statements and events must be in place before ReabreCriterioExpedicao first opens the query.
// The events capture this form, so the query may not be used after the form is gone.
void TF_DigitacaoPedidoDetalheProduto::PreparaCriteriosItem() {
    Q_CriterioExpedicao.Name = "Q_CriterioExpedicao";
    Q_CriterioExpedicao.SQL.SetText(sql::Q_CriterioExpedicao());
    Upd_CriterioExpedicao.InsertSQL.SetText(sql::Upd_CriterioExpedicao_Insert());
    Upd_CriterioExpedicao.ModifySQL.SetText(sql::Upd_CriterioExpedicao_Modify());
    Upd_CriterioExpedicao.DeleteSQL.SetText(sql::Upd_CriterioExpedicao_Delete());
    Q_CriterioExpedicao.UpdateObject = &Upd_CriterioExpedicao;
    // With cached updates a posted or deleted row stays in memory until the updates are applied,
    // and then goes through the three statements of Upd_CriterioExpedicao.
    Q_CriterioExpedicao.SetCachedUpdates(true);
    Q_CriterioExpedicao.AfterOpen = [this](data::TDataSet& d) { Q_CriterioExpedicaoAfterOpen(d); };
    Q_CriterioExpedicao.AfterInsert = [this](data::TDataSet& d) { Q_CriterioExpedicaoAfterInsert(d); };
    Q_CriterioExpedicao.BeforePost = [this](data::TDataSet& d) { Q_CriterioExpedicaoBeforePost(d); };
    Q_CriterioExpedicao.AfterPost = [this](data::TDataSet& d) { Q_CriterioExpedicaoAfterPost(d); };
    Q_CriterioExpedicao.AfterDelete = [this](data::TDataSet& d) { Q_CriterioExpedicaoAfterDelete(d); };
    DS_CriterioExpedicao.SetDataSet(&Q_CriterioExpedicao);
    Q_Peso.Name = "Q_Peso";
    Q_Peso.SQL.SetText(sql::Q_Peso());
    PreparaExportacaoItem();
    PreparaReservasItem();
}

// Does nothing unless the item is being inserted or edited. Otherwise the item is stored first,
// because LeQuantidadePedido queries the ordered quantity by the item's key instead of taking it
// from the screen, and a criterion carries that same key. Altera is called afterwards, once the
// save is done.
void TF_DigitacaoPedidoDetalheProduto::GravaItemAntesDosFilhos() {
    if (MainTable == nullptr || !data::IsEditing(MainTable->State())) return;
    Grava();
    Altera();
}

void TF_DigitacaoPedidoDetalheProduto::AbreCriteriosExpedicao() {
    ReabreCriterioExpedicao();
    AtualizaDadosReserva();
}

// Closes before setting the key so that the new value takes effect on opening. Rows are read again
// from the database, so the current row is lost, and so are cached changes that were not applied.
void TF_DigitacaoPedidoDetalheProduto::ReabreCriterioExpedicao() {
    Q_CriterioExpedicao.Close();
    Q_CriterioExpedicao.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(*MainTable, "SEQUENCIAL_ITEM_PEDIDO"));
    Q_CriterioExpedicao.Open();
}

// Brings the kind buttons in line with the stored criteria. The first row speaks for all of them:
// its CRITERIO, together with the present state of both buttons, goes to TipoDoCriterio, which
// answers what to check and whether the user may still choose.
void TF_DigitacaoPedidoDetalheProduto::AtualizaTipoCriterio() {
    const bool tem = Q_CriterioExpedicao.Active() && Q_CriterioExpedicao.RecordCount() > 0;
    std::string primeiro;
    if (tem) {
        // The row is addressed by number, so the answer does not depend on which row the user has
        // selected.
        const rtl::Variant valor = Q_CriterioExpedicao.ValueAt(1, Q_CriterioExpedicao.FieldByName("CRITERIO"));
        // A null kind leaves the text empty while tem stays true, so the rule can tell it from an
        // item without criteria.
        if (!valor.is_clear()) primeiro = valor.as_string();
    }
    const criterios_item::TipoCriterio tipo =
        criterios_item::TipoDoCriterio(tem, primeiro, RBDataProducao->Checked(), RbDataValidade->Checked());
    // Unchecking fires nothing; checking unchecks the other button.
    if (tipo.producao != RBDataProducao->Checked()) RBDataProducao->SetChecked(tipo.producao);
    if (tipo.validade != RbDataValidade->Checked()) RbDataValidade->SetChecked(tipo.validade);
    RBDataProducao->SetEnabled(tipo.habilitados);
    RbDataValidade->SetEnabled(tipo.habilitados);
    // Called directly because unchecking a button fires no click; without it the columns would
    // keep the former kind when both buttons end up unchecked.
    AjustaColunasCriterio();
}

// Date kinds and quantity exclude each other in the grid. With either button checked, columns 0
// and 1 show and 2 is hidden; with neither, only column 2 of the three shows.
void TF_DigitacaoPedidoDetalheProduto::AjustaColunasCriterio() {
    const bool datas = RBDataProducao->Checked() || RbDataValidade->Checked();
    for (const int indice : {kColunaDataInicial, kColunaDataFinal, kColunaQuantidade}) {
        // This is a copy of the column, so the changed visibility reaches the grid only through
        // SetColumn.
        forms::TColumn coluna = DBGrid1->Columns().at(static_cast<std::size_t>(indice));
        coluna.Visible = indice == kColunaQuantidade ? !datas : datas;
        DBGrid1->SetColumn(indice, coluna);
    }
}

void TF_DigitacaoPedidoDetalheProduto::RBDataProducaoClick(forms::TObject*) { AjustaColunasCriterio(); }

void TF_DigitacaoPedidoDetalheProduto::RbDataValidadeClick(forms::TObject*) { AjustaColunasCriterio(); }

// Runs the query afresh on each call, so it sees an item saved just before. An item without a row
// counts as 0.
double TF_DigitacaoPedidoDetalheProduto::LeQuantidadePedido() {
    Q_Peso.Close();
    Q_Peso.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(*MainTable, "SEQUENCIAL_ITEM_PEDIDO"));
    Q_Peso.Open();
    return Q_Peso.IsEmpty() ? 0 : Numero(Q_Peso, "QUANTIDADE_PEDIDO");
}

// The campaign test comes first, so a refused click neither saves the item nor creates the dialog.
void TF_DigitacaoPedidoDetalheProduto::b_adicionaClick(forms::TObject*) {
    if (Numero(*MainTable, "ID_CAMPANHA_FIFO") != 0)
        AvisaEAborta("Para a campanha FIFO o critério de Expedição será incluido automaticamente!");
    // The dialog goes into the shared pointer because the BeforePost event reads its date edits
    // from there while the record is being stored.
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = forms::Create<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(this);
    formularios::LiberaAoSair libera(F_DigitacaoPedidoDetalheProdutoCriterioExpedicao);
    GravaItemAntesDosFilhos();
    // 0 marks an addition and 1 a change. BeforePost reads this mark and quantidade_pedido, so
    // both must be set before the dialog opens.
    situacao_alteracao = 0;
    quantidade_pedido = LeQuantidadePedido();
    if (!Q_CriterioExpedicao.Active()) ReabreCriterioExpedicao();
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao->NovoRegistro(Q_CriterioExpedicao);
    ReabreCriterioExpedicao();
}

void TF_DigitacaoPedidoDetalheProduto::b_alteraClick(forms::TObject*) {
    if (!Q_CriterioExpedicao.Active() || Q_CriterioExpedicao.IsEmpty()) return;
    // Criteria flagged as automatic are refused before the item is saved or the dialog created.
    if (Numero(Q_CriterioExpedicao, "AUTOMATICO") == 1)
        AvisaEAborta("Critério de Expedição incluido automaticamente, não será possível Alterar !");
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = forms::Create<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(this);
    formularios::LiberaAoSair libera(F_DigitacaoPedidoDetalheProdutoCriterioExpedicao);
    // Saving the item may move the criteria's cursor: the row to change is
    // found again by its key.
    const rtl::Variant chave = Q_CriterioExpedicao.FieldByName("ID_CRITERIO_EXPEDICAO").Value();
    // The key was taken before this save and the row is located after it; reading the key later
    // could pick another row.
    GravaItemAntesDosFilhos();
    if (!Q_CriterioExpedicao.Active()) ReabreCriterioExpedicao();
    Q_CriterioExpedicao.Locate("ID_CRITERIO_EXPEDICAO", chave);
    // The former quantity is kept as a whole number. Under the default rounding mode ties go to
    // the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    peso_anterior = static_cast<int>(std::nearbyint(Numero(Q_CriterioExpedicao, "QUANTIDADE")));
    situacao_alteracao = 1;
    quantidade_pedido = LeQuantidadePedido();
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao->AlteraRegistro(Q_CriterioExpedicao);
}

void TF_DigitacaoPedidoDetalheProduto::DBGrid1DblClick(forms::TObject* Sender) { b_alteraClick(Sender); }

void TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick(forms::TObject*) {
    if (!Q_CriterioExpedicao.Active() || Q_CriterioExpedicao.IsEmpty()) return;
    if (Numero(Q_CriterioExpedicao, "AUTOMATICO") == 1)
        AvisaEAborta("Critério de Expedição incluido automaticamente, não será possível Excluir !");
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = forms::Create<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(this);
    formularios::LiberaAoSair libera(F_DigitacaoPedidoDetalheProdutoCriterioExpedicao);
    // On failure the criteria are read again so the grid shows what is stored, not a half-done
    // deletion, and the same exception then goes on to the caller.
    try {
        F_DigitacaoPedidoDetalheProdutoCriterioExpedicao->ExcluiRegistro(Q_CriterioExpedicao, true, 0);
    } catch (...) {
        ReabreCriterioExpedicao();
        throw;
    }
    ReabreCriterioExpedicao();
}

// ---------------------------------------------------------------- the criteria's events

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterOpen(data::TDataSet&) {}

// The key is drawn as soon as the row is inserted, so an abandoned insertion can leave a number
// unused. The second field ties the criterion to the item on screen.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterInsert(data::TDataSet& criterio) {
    criterio.FieldByName("ID_CRITERIO_EXPEDICAO").AsFloat(U_ZAVRO::ProximoSequencial("Zavro_Ven.SQ_Criterio_Expedicao"));
    criterio.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(*MainTable, "SEQUENCIAL_ITEM_PEDIDO"));
}

// Completes the record in a fixed order: the dialog's dates are copied, what does not belong to
// the chosen kind is cleared, and only then is the quantity checked.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost(data::TDataSet& criterio) {
    criterio.FieldByName("USUARIO_CRIACAO").AsString(U_ZAVRO::UsuarioAtual());
    if (auto* dialogo = F_DigitacaoPedidoDetalheProdutoCriterioExpedicao) {
        const auto copia = [&criterio](forms::TDBDateEdit& edit, const char* campo) {
            // A date of 0 means an empty edit and is stored as null, not as a real day.
            if (edit.Date() == 0)
                criterio.FieldByName(campo).Clear();
            else
                criterio.FieldByName(campo).AsDateTime(edit.Date());
        };
        copia(*dialogo->AdrockDBDateTimeEdit1, "DATA_INICIAL");
        copia(*dialogo->AdrockDBDateTimeEdit2, "DATA_FINAL");
    }
    // Must follow the copying of the dates: with neither button checked, dates still in the dialog
    // would otherwise be stored. A date kind drops the lot number instead.
    const bool producao = RBDataProducao->Checked();
    const bool validade = RbDataValidade->Checked();
    if (producao || validade) {
        criterio.FieldByName("NUMERO_LOTE").Clear();
    } else {
        criterio.FieldByName("DATA_INICIAL").Clear();
        criterio.FieldByName("DATA_FINAL").Clear();
    }
    criterio.FieldByName("CRITERIO").AsString(criterios_item::CriterioDe(producao, validade));

    const bool em_unidades = ItemEmUnidades(*MainTable);
    if (!em_unidades) return;
    // The stored total comes from its own query. On a change it may already count this row, which
    // is why the row's former quantity goes along with the new one.
    data::TQuery gravados;
    gravados.SQL.SetText(sql::QuantidadeCriterios());
    gravados.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(*MainTable, "SEQUENCIAL_ITEM_PEDIDO"));
    gravados.Open();
    const std::string excesso = criterios_item::ExcessoCriterio({.item_em_unidades = em_unidades,
                                                                 .gravado = Numero(gravados, "QUANTIDADE"),
                                                                 .alterando = situacao_alteracao == 1,
                                                                 .peso_anterior = peso_anterior,
                                                                 .quantidade = Numero(criterio, "QUANTIDADE"),
                                                                 .quantidade_pedido = quantidade_pedido});
    // An empty text means the quantity fits; any other text is the warning to enforce.
    if (!excesso.empty()) forms::rules::Enforce(forms::rules::Warning(excesso), "Q_CriterioExpedicaoBeforePost", "quantidade");
}

// A first criterion settles the kind for the item, so the buttons are brought up to date after
// each post.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterPost(data::TDataSet&) { AtualizaTipoCriterio(); }

// Removing a row can change which one is first, or leave none, so the kind is worked out again.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterDelete(data::TDataSet&) { AtualizaTipoCriterio(); }

}  // namespace pedidos
