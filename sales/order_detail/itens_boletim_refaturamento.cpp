/*
 * Puts the products of a return bulletin into the order that re-invoices them. The button handler
 * saves a header under edit, calls geraRomaneioRefaturamento, checks the customer's registry
 * situation and then walks the bulletin's rows, leaving out products the order has or with nothing
 * left to re-invoice. Each remaining row is posted to an insert-only query, whose BeforePost
 * checks the limits and raises the order total and whose AfterPost sends the insert at once.
 * PreparaItensBoletim has to bind the statements and handlers before the first click.
 */
#include "sales/order_detail/itens_boletim_refaturamento.hpp"

#include <cfenv>
#include <cmath>
#include <exception>

#include "core/shared/u_zavro.hpp"
#include "platform/data/dataset_state.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/order_detail/limites_valor_pendente.hpp"
#include "sales/order_detail/sql_itens_boletim.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/refaturamento_boletim.hpp"
#include "sales/orders/telas_boletim_ocorrencia.hpp"

namespace pedidos {

namespace sqlb = sql_itens_boletim;

namespace {

// Null counts as zero, so an empty column can take part in the sums and comparisons below.
double Numero(const data::TField& campo) { return campo.IsNull() ? 0.0 : campo.AsFloat(); }

// The registry situation of the order: blocked refuses, not consulted asks.
void ConfereSituacaoSintegra(TF_DigitacaoPedidoDetalhe& tela) {
    data::TDataSet& cabecalho = *tela.MainTable;
    const std::string situacao = cabecalho.FieldByName("SITUACAO_SINTEGRA").AsString();
    if (situacao == "B")
        forms::rules::Enforce(forms::rules::Error(kClienteBloqueadoSefaz), "B_AdicionaItensClick", "sintegra");
    if (situacao != "N") return;
    if (forms::Application().MessageBox(kClienteNaoConsultadoSefaz, "", forms::MB_YESNO | forms::MB_ICONQUESTION) !=
        forms::IDYES)
        throw rtl::EAbort();
    // The accepted risk is kept as F, and since only N asks, the question is not repeated while
    // that value stands. The header is left in edit here, not posted.
    cabecalho.Edit();
    cabecalho.FieldByName("SITUACAO_SINTEGRA").AsString("F");
}

// What remains to be re-invoiced of one product. A zero count or weight makes the click handler
// skip the product.
struct Refaturar {
    double quantidade = 0, peso = 0, pesoBruto = 0;
};

Refaturar QuantidadeRefaturar(TF_DigitacaoPedidoDetalhe& tela, const rtl::Variant& boletim,
                              const rtl::Variant& produto, const rtl::Variant& destino) {
    data::TQuery& sp = tela.spQuantidadeRefaturar;
    // One query serves the whole loop, so it is closed before the parameters change and closed
    // again once the values are copied into the result.
    sp.Close();
    sp.SQL.SetText(sqlb::spQuantidadeRefaturar());
    sp.ParamByName("P_ID_BOLETIM_OCORRENCIA").Value(boletim);
    sp.ParamByName("P_SEQUENCIAL_PRODUTO").Value(produto);
    sp.ParamByName("P_SEQUENCIAL_PEDIDO_REFATURA").AsFloat(0);
    sp.ParamByName("P_CLIENTE_DESTINO").Value(destino);
    sp.Open();
    Refaturar r{Numero(sp.FieldByName("P_QUANTIDADE_REFATURAR")), Numero(sp.FieldByName("P_PESO_REFATURAR")),
                Numero(sp.FieldByName("P_QTDE_PESO_BRUTO_REFATURA"))};
    sp.Close();
    return r;
}

// One bulletin row added as a new item of the order (posting checks the
// limits and applies the insert).
void IncluiItem(TF_DigitacaoPedidoDetalhe& tela, data::TDataSet& linha, const Refaturar& r,
                const rtl::Variant& permite) {
    const rtl::Variant pedido = tela.MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value();
    const double chave = U_ZAVRO::ProximoSequencial("ZAVRO_VEN.SQ_ITEM_PEDIDO");
    data::TQuery& item = tela.Q_IncluirItemRefaturamento;
    // Opened for the first item and kept open for the next ones. The order number is bound only
    // here, which holds because the click handler closes the query when it ends.
    if (!item.Active()) {
        item.ParamByName("P_SEQUENCIAL_PEDIDO").Value(pedido);
        item.Open();
    }
    if (item.State() != data::DataSetState::Insert) item.Append();
    const auto define = [&item](const char* campo, const rtl::Variant& valor) { item.FieldByName(campo).Value(valor); };
    const auto copia = [&](const char* campo) { define(campo, linha.FieldByName(campo).Value()); };
    define("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(chave));
    define("SEQUENCIAL_PEDIDO", pedido);
    copia("SEQUENCIAL_PRODUTO");
    const bool peso = linha.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "P";
    // An item measured by weight carries its weight as the quantity: with 10 pieces weighing 52.5,
    // type P gives 52.5 and the other types give 10.
    define("QUANTIDADE", rtl::Variant(peso ? r.peso : r.quantidade));
    define("QUANTIDADE_PESO_BRUTO", rtl::Variant(r.pesoBruto));
    for (const char* campo : {"VALOR_UNITARIO", "TIPO_UNIDADE_MEDIDA", "VALOR_UNITARIO_TABELA",
                              "UNIDADE_MEDIDA_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO",
                              "SEQUENCIAL_PRODUTO_FATURAMENTO"})
        copia(campo);
    define("PERMITE_CARREGAR_PRODUCAO_DIA", permite);
    // A null on the bulletin stays null. Otherwise this column only says that a value is wanted:
    // the value itself comes from PESO_BO when the unit is KG and from QUANTIDADE_BO for other
    // units.
    if (linha.FieldByName("QUANTIDADE_FATURAMENTO").IsNull())
        item.FieldByName("QUANTIDADE_FATURAMENTO").Clear();
    else
        define("QUANTIDADE_FATURAMENTO",
               linha.FieldByName(linha.FieldByName("CODIGO_UNIDADE_MEDIDA_BO").AsString() != "KG" ? "QUANTIDADE_BO"
                                                                                                 : "PESO_BO")
                   .Value());
    // Both conditions are needed. Traceability 1 with mode L gives mode L, a locked quantity and
    // nothing shipped yet; traceability 1 with mode B, or traceability 0, gives mode B, no lock
    // and the full count and weight as already shipped.
    const bool rastreado = Numero(linha.FieldByName("RASTREABILIDADE_REFATURAMENTO")) != 0 &&
                           linha.FieldByName("MODO_EMBARQUE").AsString() != "B";
    define("MODO_EMBARQUE", rtl::Variant(std::string(rastreado ? "L" : "B")));
    define("TRAVA_QTDE_ITEM_REFATURADO", rtl::Variant(rastreado ? 1.0 : 0.0));
    define("QUANTIDADE_EXPEDIDO", rtl::Variant(rastreado ? 0.0 : r.quantidade));
    define("QUANTIDADE_PESO", rtl::Variant(rastreado ? 0.0 : r.peso));
    item.Post();
}

}  // namespace

double ValorItemRefaturado(double valorUnitario, double quantidade) {
    // The rounding mode belongs to the whole thread, so it is put back after the calculation. With
    // ties to even, 0.375 x 1 becomes 37.5, then 38, giving 0.38, while 0.625 x 1 becomes 62.5,
    // then 62, giving 0.62.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double valor = std::nearbyint(valorUnitario * quantidade * 100.0) / 100.0;
    std::fesetround(modo);
    return valor;
}

void PreparaItensBoletim(TF_DigitacaoPedidoDetalhe& tela) {
    tela.Q_boletim_ocorrencia_dev_item.SQL.SetText(sqlb::Q_boletim_ocorrencia_dev_item());
    tela.Q_boletim_ocorrencia_dev_item.SetCachedUpdates(true);
    tela.Q_IncluirItemRefaturamento.SQL.SetText(sqlb::Q_IncluirItemRefaturamento());
    tela.UpdQ_Item_Refaturado.InsertSQL.SetText(sqlb::UpdQ_Item_Refaturado_Insert());
    // With cached updates a Post only stores the row locally; the AfterPost handler bound below is
    // what sends it through the insert statement.
    tela.Q_IncluirItemRefaturamento.SetCachedUpdates(true);
    tela.Q_IncluirItemRefaturamento.BeforePost = [&tela](data::TDataSet& d) {
        tela.Q_IncluirItemRefaturamentoBeforePost(d);
    };
    tela.Q_IncluirItemRefaturamento.AfterPost = [&tela](data::TDataSet& d) {
        tela.Q_IncluirItemRefaturamentoAfterPost(d);
    };
}

void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoBeforePost(data::TDataSet& DataSet) {
    const double valor =
        ValorItemRefaturado(Numero(DataSet.FieldByName("VALOR_UNITARIO")), Numero(DataSet.FieldByName("QUANTIDADE")));
    // The limit check comes before the total is touched, so a refusal raised here leaves
    // VALOR_TOTAL as it was. Items worth zero skip the check.
    if (DataSet.State() == data::DataSetState::Insert && valor > 0) {
        Q_Credito_Cliente.Close();
        VerificaLimitesValorPendente(*this, valor, "Q_IncluirItemRefaturamentoBeforePost");
    }
    data::TDataSet& cabecalho = *MainTable;
    // A field can be assigned only while the header is being edited. The new total stays in that
    // edit; nothing here posts it.
    if (cabecalho.State() == data::DataSetState::Browse) cabecalho.Edit();
    if (data::TField* total = cabecalho.FindField("VALOR_TOTAL")) total->AsFloat(Numero(*total) + valor);
}

void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoAfterPost(data::TDataSet& DataSet) {
    if (!DataSet.UpdatesPending()) return;
    // Applying sends the row and committing empties the cache, so the next item starts with
    // nothing pending and is not sent together with this one.
    DataSet.ApplyUpdates();
    DataSet.CommitUpdates();
}

void TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick(forms::TObject*) {
    if (F_BoletimOcorrencia == nullptr || F_BoletimOcorrenciaDetalhe == nullptr)
        throw rtl::Exception("As telas do boletim de ocorrência não estão abertas.");
    const rtl::Variant boletim = F_BoletimOcorrencia->MainTable().FieldByName("ID_BOLETIM_OCORRENCIA_DEV").Value();
    const bool habilitado = B_AdicionaItens->Enabled();
    data::TDataSet& cabecalho = *MainTable;
    if (habilitado && data::IsEditing(cabecalho.State())) {
        try {
            Grava();
        } catch (const std::exception&) {
            // A failed save stops the click with an abort, which the framework treats as silent,
            // in place of the original error.
            throw rtl::EAbort();
        }
        F_BoletimOcorrenciaDetalhe->PedidoRefaturamento = &cabecalho;
        // The save took the header out of edit; it goes back before the order number is read and
        // passed on.
        cabecalho.Edit();
        const double pedido = cabecalho.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        try {
            geraRomaneioRefaturamento(*F_BoletimOcorrenciaDetalhe, boletim.as_float(), pedido);
        } catch (const std::exception& e) {
            // The order is already saved at this point, so a failure has to undo it explicitly
            // before the message is shown.
            desfazPedidoRefaturamento(*F_BoletimOcorrenciaDetalhe, pedido);
            forms::MessageDlg(std::string(kPedidoNaoIncluido) + "\r" + e.what(), forms::mtError, {forms::mbOK});
            throw rtl::EAbort();
        }
    }
    // Comes before the test of the button, so a blocked customer is refused even when the button
    // is disabled.
    ConfereSituacaoSintegra(*this);
    if (!habilitado) return;

    const rtl::Variant pedido = cabecalho.FieldByName("SEQUENCIAL_PEDIDO").Value();
    data::TQuery& linhas = Q_boletim_ocorrencia_dev_item;
    linhas.Close();
    linhas.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").Value(boletim);
    linhas.ParamByName("CLIENTE_REFATURAMENTO").Value(cabecalho.FieldByName("CODIGO_CLIENTE").Value());
    linhas.Open();
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const rtl::Variant produto = linhas.FieldByName("SEQUENCIAL_PRODUTO").Value();
        const rtl::Variant permite =
            U_ZAVRO::BuscaCampo("ZAVRO_VEN.PRODUTO", "PERMITE_CARREGAR_PRODUCAO_DIA", "SEQUENCIAL_PRODUTO", produto);
        // A product already in the order, however it came there, is not
        // added again; a failed look-up counts as not there.
        rtl::Variant existente;
        try {
            existente = U_ZAVRO::BuscaCampo("ZAVRO_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO",
                                            produto, "SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                            {{"SEQUENCIAL_PEDIDO", pedido}});
        } catch (const std::exception&) {
        }
        if (!existente.is_clear()) continue;
        const Refaturar r =
            QuantidadeRefaturar(*this, boletim, produto, linhas.FieldByName("CLIENTE_DESTINO_REFATURAMENTO").Value());
        // Both must be positive: 5 pieces with weight 0 are skipped just like a product fully
        // re-invoiced.
        if (r.quantidade <= 0 || r.peso <= 0) continue;
        try {
            IncluiItem(*this, linhas, r, permite);
        } catch (const std::exception&) {
            // A refused limit told the user already; the products added
            // before it stay, the rest are not added.
            if (Q_IncluirItemRefaturamento.State() == data::DataSetState::Insert) Q_IncluirItemRefaturamento.Cancel();
            ReabreItens();
            break;
        }
    }
    if (!linhas.IsEmpty()) {
        linhas.First();
        // The first row decides for the whole order. This also runs when the loop stopped early or
        // added no item.
        if (Numero(linhas.FieldByName("RASTREABILIDADE_REFATURAMENTO")) == 0) {
            data::TQuery expedido;
            expedido.SQL.SetText(sqlb::PedidoExpedido());
            expedido.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido);
            expedido.ExecSQL();
        }
    }
    // Closing makes the next click bind its own order number, as IncluiItem sets the parameter
    // only on a closed query.
    Q_IncluirItemRefaturamento.Close();
    ReabreItens();
    Q_Peso.Close();
    Q_Peso.ParamByName("Sequencial_pedido").Value(pedido);
    Q_Peso.Open();
}

}  // namespace pedidos
