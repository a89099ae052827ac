// The delivery, logistics and remittance fields of the order detail.
#include "sales/order_detail/campos_entrega.hpp"

#include "core/forms/campo_pesquisa.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/sql_campos_entrega.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace sql = sql_campos_entrega;
namespace rules = forms::rules;

// ---------------------------------------------------------------- decisions

namespace entrega {

// No modality chosen yet counts as chargeable, so the box stays available. Codes 0 and 3 can be
// charged; any other, such as 1, cannot.
bool FreteCobravel(const rtl::Variant& modalidade) {
    if (modalidade.is_clear()) return true;
    const double codigo = modalidade.as_float();
    return codigo == 0 || codigo == 3;
}

// Without a category both tabs are off, even for a customer in "EX". With one, either "EXP" or
// "EX" is enough for export, while remittance depends on its own flag: ("EXP", "SP", 0) shows
// export alone.
AbasCategoria VisibilidadeAbas(bool temCategoria, const std::string& subOperacao, const std::string& ufCliente,
                               double gerarNotaRemessa) {
    if (!temCategoria) return {};
    return {.exportacao = subOperacao == "EXP" || ufCliente == "EX", .remessa = gerarNotaRemessa == 1};
}

// An empty result tells the caller to leave the panel as it is, which differs from false, which
// hides it.
std::optional<bool> NumeracaoReservadaVisivel(double codigoPais, double utilizaNumeracaoReservada) {
    if (codigoPais != 5860) return std::nullopt;
    return utilizaNumeracaoReservada == 1;
}

// Parsed in 64 bits so that the range is checked before narrowing: " 12 " gives 12, while "",
// "abc", "-1" and "2147483648" give 0. The statements built from it therefore receive a plain
// number and no typed text.
int RepresentanteInteiro(const std::string& texto) {
    std::int64_t numero = 0;
    if (!rtl::TryStrToInt(rtl::Trim(texto), numero) || numero < 0 || numero > 2147483647) return 0;
    return static_cast<int>(numero);
}

// Tests the nine flags alone. Whether the order is new is checked by AdicionaSeCompleto, so this
// can be asked of an order in any state.
bool CabecalhoCompleto(const TF_DigitacaoPedidoDetalhe& t) {
    return t.Agente_OK && t.Cliente_OK && t.Categoria_OK && t.DataEntrega_OK && t.TabelaPreco_OK &&
           t.CondicaoPagamento_OK && t.EspeciePagamento_OK && t.NotaDevolucao_Ok && t.QuantidadePrevista_OK;
}

}  // namespace entrega

// ---------------------------------------------------------------- the screen

namespace {

// The screen's own dataset when it is set, otherwise the order list's.
data::TDataSet& Cabecalho(TF_DigitacaoPedidoDetalhe& tela) {
    if (tela.MainTable != nullptr) return *tela.MainTable;
    return tela.Lista().MainTable;
}

bool Editando(const data::TDataSet& d) { return data::IsEditing(d.State()); }
// Narrower than Editando: defaults and the automatic first item are meant for new orders, not for
// changes to existing ones.
bool Inserindo(const data::TDataSet& d) { return d.State() == data::DataSetState::Insert; }

// A column of the current row; 0 for a null, a missing column or a closed
// dataset.
double Numero(const data::TDataSet& d, const char* coluna) {
    if (!d.Active()) return 0;
    const data::TField* campo = d.FindField(coluna);
    return campo == nullptr || campo->IsNull() ? 0.0 : campo->AsFloat();
}

// A closed dataset or a missing column gives an empty text, so labels can be filled without
// checking the query first.
std::string Texto(const data::TDataSet& d, const char* coluna) {
    if (!d.Active()) return {};
    const data::TField* campo = d.FindField(coluna);
    return campo == nullptr ? std::string() : campo->AsString();
}

// A setting or lookup that returned nothing counts as 0.
double NumeroDe(const rtl::Variant& v) { return v.is_clear() ? 0 : v.as_float(); }

// The header's columns change only while it is edited, and only when the
// value differs: a show that changes nothing leaves the order unmodified.
void Limpa(data::TDataSet& d, const char* coluna) {
    if (!Editando(d)) return;
    data::TField& campo = d.FieldByName(coluna);
    if (!campo.IsNull()) campo.Clear();
}

void DefineNumero(data::TDataSet& d, const char* coluna, double valor) {
    if (!Editando(d)) return;
    data::TField& campo = d.FieldByName(coluna);
    // Null and 0 are different here: writing 0 over a null does change the column, while writing 0
    // over 0 leaves the record unmodified.
    if (!campo.IsNull() && campo.AsFloat() == valor) return;
    campo.AsFloat(valor);
}

// A null clears the column instead of storing 0, so a default without a modality stays without
// one.
void Define(data::TDataSet& d, const char* coluna, const rtl::Variant& valor) {
    if (valor.is_clear()) {
        Limpa(d, coluna);
        return;
    }
    DefineNumero(d, coluna, valor.as_float());
}

// ---- delivery place

void LimpaRotulosLocal(TF_DigitacaoPedidoDetalhe& t) {
    for (forms::TLabel* rotulo :
         {t.lb_bairro_local_entrega, t.lb_cidade_local_entrega, t.lb_cep_local_entrega, t.lb_uf_local_entrega})
        rotulo->SetCaption("");
}

// Shows whichever row the list stands on, so the caller has to position it first.
void MostraLocalAtual(TF_DigitacaoPedidoDetalhe& t) {
    const data::TQuery& q = t.Q_LocalEntrega;
    t.lb_bairro_local_entrega->SetCaption(Texto(q, "BAIRRO_LOCAL_ENTREGA"));
    t.lb_cidade_local_entrega->SetCaption(Texto(q, "CIDADE_LOCAL_ENTREGA"));
    t.lb_cep_local_entrega->SetCaption(Texto(q, "CEP_LOCAL_ENTREGA"));
    t.lb_uf_local_entrega->SetCaption(Texto(q, "UF_LOCAL_ENTREGA"));
}

// The labels of the header's place (the list positioned on it); cleared
// without a place or when the list does not hold it.
void MostraLocalEscolhido(TF_DigitacaoPedidoDetalhe& t) {
    const data::TField& local = Cabecalho(t).FieldByName("SEQUENCIAL_LOCAL_ENTREGA");
    data::TQuery& q = t.Q_LocalEntrega;
    // The tests run from left to right: Locate is reached only with a place to look for and an
    // open list. It also moves the list to that place, which is the row MostraLocalAtual reads.
    if (local.IsNull() || !q.Active() || !q.Locate("SEQUENCIAL_LOCAL_ENTREGA", local.Value())) {
        LimpaRotulosLocal(t);
        return;
    }
    MostraLocalAtual(t);
}

// A null place is bound as 0. The last argument separates the two boxes: 1 when another place is
// used, 0 for the main address.
void ReabreLocalEntrega(TF_DigitacaoPedidoDetalhe& t, const rtl::Variant& sequencial, int localEntrega) {
    data::TQuery& q = t.Q_LocalEntrega;
    // Closed before the parameters change, so that opening it runs the statement again with the
    // new customer and place.
    q.Close();
    q.ParamByName("CODIGO_CLIENTE").Value(Cabecalho(t).FieldByName("CODIGO_CLIENTE").Value());
    q.ParamByName("SEQUENCIAL_LOCAL_ENTREGA").AsFloat(NumeroDe(sequencial));
    q.ParamByName("LOCAL_ENTREGA").AsFloat(localEntrega);
    q.Open();
}

// After either box: the customer's places again, and the labels of the
// header's place.
void ReabreLocaisDoCliente(TF_DigitacaoPedidoDetalhe& t, int localEntrega) {
    // Place 0 stands for no particular place, which reloads the customer's list.
    ReabreLocalEntrega(t, rtl::Variant(0), localEntrega);
    if (t.Q_LocalEntrega.IsEmpty()) {
        LimpaRotulosLocal(t);
        return;
    }
    // A header without a place leaves the labels alone; the branches that drop the place have
    // already cleared them through SemLocal.
    if (!Cabecalho(t).FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull()) MostraLocalEscolhido(t);
}

// The labels, the combo and the header's column are emptied together so that none still shows the
// place that was dropped. The column is touched only while the header is being edited.
void SemLocal(TF_DigitacaoPedidoDetalhe& t) {
    LimpaRotulosLocal(t);
    t.DBLookupComboBox2->SetKeyValue(rtl::Variant::Null());
    Limpa(Cabecalho(t), "SEQUENCIAL_LOCAL_ENTREGA");
}

// ---- category

void ReabreCategoria(TF_DigitacaoPedidoDetalhe& t) {
    // Reopened from the header's current category. ConfiguraAbasCategoria calls this first, so it
    // does not judge the tabs by an earlier category.
    t.Q_Categoria.Close();
    t.Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .Value(Cabecalho(t).FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    t.Q_Categoria.Open();
}

void LimpaObservacaoRemessa(TF_DigitacaoPedidoDetalhe& t) {
    data::TQuery& obs = t.Lista().Q_Observacoes;
    if (!obs.Active() || obs.IsEmpty()) return;
    data::TField* campo = obs.FindField("OBSERVACAO_NOTA_REMESSA");
    // A blank note is left alone, which avoids putting the notes dataset into edit mode for
    // nothing.
    if (campo == nullptr || rtl::Trim(campo->AsString()).empty()) return;
    if (!Editando(obs)) obs.Edit();
    campo->Clear();
}

// ---- lookups

int RepresentanteDoCabecalho(TF_DigitacaoPedidoDetalhe& t) {
    // A missing or invalid representative becomes 0, so the lookups still receive a number.
    return entrega::RepresentanteInteiro(Cabecalho(t).FieldByName("CODIGO_REPRESENTANTE").AsString());
}

// The first item opens by itself once a new order's header is complete.
void AdicionaSeCompleto(TF_DigitacaoPedidoDetalhe& t) {
    // Clicks the same button the user would. Its callers raise their own flag first, otherwise the
    // entry completed last would not be counted.
    if (Inserindo(Cabecalho(t)) && entrega::CabecalhoCompleto(t)) t.B_Adiciona->Click();
}

// A derived order's date change is saved at once; this keeps the save's own
// changes from saving again.
bool gravando_data_entrega = false;

}  // namespace

// Connects the lookups and events to the screen. It has to run before the search and exit handlers
// further down, which only forward to these lookups. The handlers hold a reference to the screen,
// so they must not outlive it.
void LigaCamposEntrega(TF_DigitacaoPedidoDetalhe& tela) {
    // The statement must be in place before BuscaModalidadeFretePadrao binds its parameters and
    // opens the query.
    tela.Q_ModalidadePadrao.SQL.SetText(sql::Q_ModalidadePadrao());
    tela.Q_HistoricoReentrega.BeforeOpen = [&tela](data::TDataSet& d) { tela.Q_HistoricoReentregaBeforeOpen(d); };
    tela.DBLookupComboBox2->OnCloseUp = [&tela](forms::TObject* s) { tela.DBLookupComboBox2CloseUp(s); };
    tela.dblkModalidadeFrete->OnCloseUp = [&tela](forms::TObject* s) { tela.dblkModalidadeFreteCloseUp(s); };

    // An unknown port code raises no message: not_found lets the exit go on.
    tela.PesquisaPorto.Attach({.name = "Porto",
                               .code = tela.DBEdit14,
                               .button = tela.b_porto,
                               .dialog = formularios::PesquisaGlobal5(),
                               .search = [] { return sql::Portos(); },
                               .describe = [](const std::string& codigo) { return sql::DescricaoPorto(codigo); },
                               .description_field = "DESCRICAO_PORTO",
                               .not_found = [](const std::string&) { return rules::GoOn(); }});

    tela.PesquisaClienteRemessa.Attach(
        {.name = "Cliente Remessa",
         .code = tela.DBEdit15,
         .button = tela.SpeedButton4,
         .dialog = formularios::PesquisaGlobal5(),
         .search = [&tela] { return sql::ClientesRemessa(RepresentanteDoCabecalho(tela)); },
         .describe =
             [&tela](const std::string& codigo) {
                 // The name is looked up under the same representative as the search, so a typed
                 // code is held to the list that the button offers.
                 return sql::NomeClienteRemessa(codigo, RepresentanteDoCabecalho(tela));
             },
         .description_field = "RAZAO_CLIENTE_REMESSA",
         .not_found =
             [&tela](const std::string&) {
                 // The refused code is removed along with its name, so the header does not keep a
                 // remittance customer that was not found. Limpa does nothing when the header is
                 // not being edited.
                 return rules::Error(entrega::kClienteNaoEncontrado).Then([&tela] {
                     Limpa(Cabecalho(tela), "RAZAO_CLIENTE_REMESSA");
                     Limpa(Cabecalho(tela), "CODIGO_CLIENTE_REMESSA");
                 });
             }});

    // These two are copied into the lambdas below, but each holds a reference to the screen, so a
    // call reads the header's current company and customer.
    const auto empresa = [&tela] { return Cabecalho(tela).FieldByName("CODIGO_EMPRESA").Value(); };
    const auto cliente = [&tela] { return Cabecalho(tela).FieldByName("CODIGO_CLIENTE").Value(); };
    tela.PesquisaNotaDevolucao.Attach(
        {.name = "Nota de Devolução",
         .code = tela.DBNotaDevolucao,
         .button = tela.b_nota_dev,
         .dialog = formularios::PesquisaGlobal5(),
         .search = [=] { return sql::NotasDevolucao(empresa(), cliente()); },
         .describe = [=](const std::string& chave) { return sql::DescricaoNotaDevolucao(chave, empresa(), cliente()); },
         .description_field = "DESC_ENTRADA_DEV",
         .not_found =
             [&tela](const std::string& chave) {
                 // A key 0 names no invoice, and a header not being edited is
                 // not checked.
                 double numero = 0;
                 // A text that is not a number fails the conversion and is therefore refused,
                 // while "0" and "0,00"-like zeros that convert are accepted as no invoice.
                 if (!Editando(Cabecalho(tela)) || (rtl::TryStrToFloat(chave, numero) && numero == 0))
                     return rules::GoOn();
                 // Lowered so that a refused invoice keeps a new order's header incomplete and the
                 // first item does not open.
                 tela.NotaDevolucao_Ok = false;
                 return rules::Error(entrega::kNotaDevolucaoRecusada);
             },
         .found =
             [&tela](const std::string&) {
                 data::TDataSet& c = Cabecalho(tela);
                 if (!Editando(c)) return rules::GoOn();
                 // The lookup works with the entry's key; the invoice number is a separate column
                 // and is fetched from that key.
                 c.FieldByName("NRO_NOTA_DEV")
                     .Value(U_ZAVRO::BuscaCampo("ZAVRO_MAT.NOTA_ENTRADA", "NR_NF", "SEQUENCIAL_NOTA_ENTRADA",
                                                c.FieldByName("NOTA_DEVOLUCAO").Value()));
                 // Raised before the completeness test, which reads it.
                 tela.NotaDevolucao_Ok = true;
                 AdicionaSeCompleto(tela);
                 return rules::GoOn();
             }});
}

// ---- delivery date

void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega() {
    // The box governs the date: without it the edit is disabled and greyed, and the stored date is
    // cleared while the header is being edited.
    const bool data = CheckBox1->Checked();
    AdrockDBDateTimeEdit1->SetEnabled(data);
    AdrockDBDateTimeEdit1->Color = data ? forms::clWindow : forms::clMenu;
    if (!data) Limpa(Cabecalho(*this), "DATA_ENTREGA");
}

// The credit figures show due dates counted from the delivery date.
void TF_DigitacaoPedidoDetalhe::CheckBox1Click(forms::TObject*) {
    // The date is settled first, because the credit figures are calculated from it.
    HabilitaDataEntrega();
    CarregaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Enter(forms::TObject*) {
    // Reaching the edit with the box unticked locks it again and drops a leftover date.
    if (CheckBox1->Checked()) return;
    AdrockDBDateTimeEdit1->SetEnabled(false);
    Limpa(Cabecalho(*this), "DATA_ENTREGA");
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Exit(forms::TObject*) {
    CarregaCreditoCliente();
    // The flag follows the stored field, so emptying the date makes the header incomplete again.
    // It is set before AdicionaSeCompleto reads it.
    DataEntrega_OK = !Cabecalho(*this).FieldByName("DATA_ENTREGA").IsNull();
    AdicionaSeCompleto(*this);
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1PropertiesChange(forms::TObject*) {
    // The second test stops the recursion: a change of the date made during Grava would come back
    // here and save again.
    if (MainTable == nullptr || gravando_data_entrega) return;
    data::TDataSet& c = *MainTable;
    // Orders without an origin order leave at this point and are saved in the usual way, not on
    // each date change.
    if (!c.Active() || c.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) return;
    // While the close button is enabled, or the header is not being edited, a date change is not
    // saved from here.
    if (B_FecharPedido->Enabled() || !Editando(c)) return;
    // The date shown is what is saved, before the field is left.
    const rtl::TDateTime data = AdrockDBDateTimeEdit1->Date();
    data::TField& campo = c.FieldByName("DATA_ENTREGA");
    // A date of 0 is taken as no date and becomes null. An equal date is not written, so the
    // record stays unmodified.
    if (data == 0)
        Limpa(c, "DATA_ENTREGA");
    else if (campo.IsNull() || campo.AsDateTime() != data)
        campo.AsDateTime(data);
    // Without a real change there is nothing to save, so redisplaying the same date does not reach
    // Grava.
    if (!c.Modified()) return;
    gravando_data_entrega = true;
    // The destructor lowers the mark even if Grava throws; left raised, it would block all later
    // date changes.
    struct Fim {
        ~Fim() { gravando_data_entrega = false; }
    } fim;
    Grava();
    // If the save ended the edit, it is started again so that the user can carry on with the
    // header.
    if (!Editando(c)) c.Edit();
}

// ---- delivery place

void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick(forms::TObject*) {
    // The two boxes exclude each other, and local records the outcome for the query: 0 when the
    // main address is ticked, 1 when another place is used.
    int local = 1;
    if (check_enderecoprincipal->Checked()) {
        check_outro->SetEnabled(false);
        check_outro->SetChecked(false);
        B_Local_Entrega->SetEnabled(false);
        local = 0;
        // Runs before the list is reopened: with the header's place gone, ReabreLocaisDoCliente
        // has none to show again.
        SemLocal(*this);
    } else {
        check_outro->SetEnabled(true);
        check_outro->SetChecked(true);
        B_Local_Entrega->SetEnabled(true);
    }
    ReabreLocaisDoCliente(*this, local);
}

// The mirror of the main address box: ticking it enables the combo and passes 1, unticking it
// returns to the main address, drops the place and passes 0.
void TF_DigitacaoPedidoDetalhe::check_outroClick(forms::TObject*) {
    int local = 0;
    if (check_outro->Checked()) {
        DBLookupComboBox2->SetEnabled(true);
        check_enderecoprincipal->SetEnabled(false);
        check_enderecoprincipal->SetChecked(false);
        local = 1;
    } else {
        DBLookupComboBox2->SetEnabled(false);
        check_enderecoprincipal->SetEnabled(true);
        check_enderecoprincipal->SetChecked(true);
        SemLocal(*this);
    }
    // Reopened once both boxes and the header's place are settled, since the labels are drawn from
    // that state.
    ReabreLocaisDoCliente(*this, local);
}

void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp(forms::TObject*) { MostraLocalEscolhido(*this); }

void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit(forms::TObject*) { MostraLocalEscolhido(*this); }

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick(forms::TObject*) {
    data::TDataSet& c = Cabecalho(*this);
    const rtl::Variant cliente = c.FieldByName("CODIGO_CLIENTE").Value();
    // The places belong to a customer, so without one the search has no basis. Everything below
    // counts on a customer being present.
    if (cliente.is_clear())
        rules::Enforce(rules::Warning(entrega::kInformeCliente).Focus(DBEdit4).Focus(Panel_AgenteCliente),
                       "B_Local_EntregaClick", "cliente");
    if (DBLookupComboBox2->CanFocus()) DBLookupComboBox2->SetFocus();
    const rtl::Variant local = formularios::PesquisaGlobal5()(sql::LocaisEntrega(cliente));
    // A cancelled search leaves before Edit, so the header is not touched.
    if (local.is_clear()) return;
    if (!Editando(c)) c.Edit();
    c.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Value(local);
    // The list is reopened for the chosen place before the exit is called, because the exit
    // locates that place in the list to fill the labels.
    ReabreLocalEntrega(*this, local, 1);
    DBLookupComboBox2Exit(DBLookupComboBox2);
}

void TF_DigitacaoPedidoDetalhe::Q_HistoricoReentregaBeforeOpen(data::TDataSet&) {
    // Bound at each opening, so the history follows the order now in the header without its
    // callers setting the parameter.
    Q_HistoricoReentrega.ParamByName("sequencial_pedido").Value(Cabecalho(*this).FieldByName("SEQUENCIAL_PEDIDO").Value());
}

// ---- export and remittance tabs, reserved numbering

void TF_DigitacaoPedidoDetalhe::ConfiguraAbasCategoria() {
    ReabreCategoria(*this);
    data::TDataSet& c = Cabecalho(*this);
    // An order without a category still reaches the export part below, which hides that tab and
    // clears the port.
    const bool categoria = !Q_Categoria.IsEmpty();
    const entrega::AbasCategoria abas = entrega::VisibilidadeAbas(
        categoria, Texto(Q_Categoria, "SUB_OPERACAO"), vUf_Cliente, Numero(Q_Categoria, "GERAR_NOTA_REMESSA"));
    // The page itself too: the customer's state may have hidden it.
    Tab_Exp->TabVisible = abas.exportacao;
    Tab_Exp->SetVisible(abas.exportacao);
    // A hidden tab must not leave a port in the order that the user can no longer see.
    if (!abas.exportacao) Limpa(c, "SEQUENCIAL_PORTO");
    // Without a category the remittance tab and its data stay as they are; only a category that
    // does not generate the remittance note hides and clears them.
    if (!categoria) return;
    tabRemessaContaOrdem->TabVisible = abas.remessa;
    if (abas.remessa) return;
    // The customer and the note belong to the hidden tab, so both go. The note is kept in another
    // dataset, which has its own editing state.
    Limpa(c, "CODIGO_CLIENTE_REMESSA");
    LimpaObservacaoRemessa(*this);
}

void TF_DigitacaoPedidoDetalhe::ConfiguraNumeracaoReservada() {
    const double pais = NumeroDe(U_ZAVRO::LeConfiguracao("codigo_pais_empresa"));
    // Other countries leave before the category lookup, and the panel keeps its visibility.
    if (pais != 5860) return;
    const rtl::Variant utiliza =
        U_ZAVRO::BuscaCampo("ZAVRO_VEN.CATEGORIA_PEDIDO", "UTILIZA_NUMERACAO_NF_RESERVADA",
                            "SEQUENCIAL_CATEGORIA_PEDIDO", Cabecalho(*this).FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    // A category without the setting yields 0, which hides the panel.
    if (const std::optional<bool> visivel = entrega::NumeracaoReservadaVisivel(pais, NumeroDe(utiliza)))
        pnlNumeroReservado->SetVisible(*visivel);
}

// ---- port, remittance customer, return invoice

void TF_DigitacaoPedidoDetalhe::b_portoClick(forms::TObject*) { PesquisaPorto.Search(); }
void TF_DigitacaoPedidoDetalhe::DBEdit14Exit(forms::TObject*) { PesquisaPorto.Check(); }
void TF_DigitacaoPedidoDetalhe::SpeedButton4Click(forms::TObject*) { PesquisaClienteRemessa.Search(); }
void TF_DigitacaoPedidoDetalhe::DBEdit15Exit(forms::TObject*) { PesquisaClienteRemessa.Check(); }
void TF_DigitacaoPedidoDetalhe::b_nota_devClick(forms::TObject*) { PesquisaNotaDevolucao.Search(); }
void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit(forms::TObject*) { PesquisaNotaDevolucao.Check(); }

// ---- freight

void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp(forms::TObject*) {
    data::TDataSet& c = Cabecalho(*this);
    // A modality that cannot be charged, such as 1, unticks the box, stores 0 and disables it. A
    // chargeable one enables the box again, but leaves it unticked for the user to decide.
    if (!entrega::FreteCobravel(c.FieldByName("CODIGO_MODALIDADE_FRETE").Value())) {
        chkCobrarFrete->SetChecked(false);
        DefineNumero(c, "COBRAR_FRETE_VENDA", 0);
        chkCobrarFrete->SetEnabled(false);
    } else if (Numero(c, "FECHADO") == 0) {
        chkCobrarFrete->SetEnabled(true);
    }
    // Called directly so that the freight value's edit follows the box even when its state did not
    // change.
    cxDBCheckBox1PropertiesChange(chkCobrarFrete);
}

// The box's state is the charge: the box changes before its field does.
void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange(forms::TObject*) {
    data::TDataSet& c = Cabecalho(*this);
    if (!chkCobrarFrete->Checked()) {
        edtValorFrete->ReadOnly = true;
        edtValorFrete->Color = forms::clBtnFace;
        // An uncharged freight must not keep a value in the order. A null reads as 0 here and
        // therefore stays null.
        if (Editando(c) && Numero(c, "VALOR_FRETE") > 0) c.FieldByName("VALOR_FRETE").AsFloat(0);
    } else if (Numero(c, "FECHADO") == 0) {
        edtValorFrete->ReadOnly = false;
        edtValorFrete->Color = forms::clWhite;
    }
}

void TF_DigitacaoPedidoDetalhe::BuscaModalidadeFretePadrao() {
    data::TDataSet& c = Cabecalho(*this);
    data::TQuery& q = Q_ModalidadePadrao;
    q.Close();
    q.ParamByName("CODIGO_CLIENTE").Value(c.FieldByName("CODIGO_CLIENTE").Value());
    q.ParamByName("CODIGO_EMPRESA").Value(c.FieldByName("CODIGO_EMPRESA").Value());
    q.Open();
    // The customer's default is applied to new orders only; an existing order keeps the modality
    // it was saved with.
    if (q.IsEmpty() || !Inserindo(c)) return;
    q.First();
    const rtl::Variant modalidade = q.FieldByName("CODIGO_MODALIDADE_FRETE").Value();
    const bool cobrar = q.FieldByName("COBRAR_FRETE_VENDA").AsFloat() == 1;
    dblkModalidadeFrete->SetKeyValue(modalidade);
    // The column is written before the close-up handler is called, because that handler reads the
    // modality from the header and not from the combo.
    Define(c, "CODIGO_MODALIDADE_FRETE", modalidade);
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    // A box that is both disabled and read-only is left as the handler above set it.
    if (!chkCobrarFrete->Enabled() && chkCobrarFrete->ReadOnly) return;
    // A modality that cannot be charged stays uncharged, whatever the
    // customer's own setting.
    const bool marca = cobrar && entrega::FreteCobravel(modalidade);
    // With a customer set to charge and modality 1, marca is false and 0 is stored; with modality
    // 0 or 3 it is true and 1 is stored. The column and the box get the same value.
    DefineNumero(c, "COBRAR_FRETE_VENDA", marca ? 1 : 0);
    chkCobrarFrete->SetChecked(marca);
}

}  // namespace pedidos
