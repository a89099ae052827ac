/*
 * Prepares the order screen for display by running sixty small steps in a fixed order. The steps
 * share one PreparacaoPedido, which holds the screen, the order list, the header dataset and
 * whether the order is new. Many steps depend on earlier ones: company settings decide who may
 * change the representative, and the opened items decide the item buttons. Some controls are set
 * more than once, and then the later step wins. Moving a step can therefore change the screen
 * without any error.
 */
#include "sales/order_detail/preparacao_tela_pedido.hpp"

#include <exception>
#include <optional>
#include <string>

#include "core/shared/u_zavro.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/grid/column.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/grade_itens_pedido.hpp"
#include "sales/order_detail/sql_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

namespace sql = sql_digitacao_pedido_detalhe;
using P = PreparacaoPedido;

// ---------------------------------------------------------------- reading

const data::TField& Campo(const P& p, const char* nome) { return p.pedido.FieldByName(nome); }
bool Nulo(const P& p, const char* nome) { return Campo(p, nome).IsNull(); }
std::string Texto(const P& p, const char* nome) { return Campo(p, nome).AsString(); }
// Null reads as 0, so a test such as "== 1" is simply false for a field without a value.
double Numero(const P& p, const char* nome) { return Nulo(p, nome) ? 0 : Campo(p, nome).AsFloat(); }

double NumeroDe(const rtl::Variant& v) { return v.is_clear() ? 0 : v.as_float(); }
std::string TextoDe(const rtl::Variant& v) { return rtl::VarToStr(v); }

// A column of the list's sales parameters of the company.
rtl::Variant Parametro(const P& p, const char* coluna) {
    // A closed or empty parameter query gives Null, which NumeroDe turns into 0. A switch tested
    // for 1 or for nonzero is then off, not an error.
    const data::TQuery& q = p.lista.Q_Parametros;
    if (!q.Active() || q.IsEmpty()) return rtl::Variant::Null();
    return q.FieldByName(coluna).Value();
}

// A column of ZAVRO_VEN.PARAMETROS of the header's company.
rtl::Variant ParametroEmpresa(const P& p, const char* coluna) {
    return U_ZAVRO::BuscaCampo("ZAVRO_VEN.PARAMETROS", coluna, "CODIGO_EMPRESA", Campo(p, "CODIGO_EMPRESA").Value());
}

rtl::Variant Configuracao(const char* coluna) { return U_ZAVRO::LeConfiguracao(coluna); }

void Habilita(forms::TControl* controle, bool habilitado) { controle->SetEnabled(habilitado); }

// Changes the colour and nothing else; steps that lock a field must also set Enabled or ReadOnly.
void Colore(forms::TControl* controle, bool janela) { controle->Color = janela ? forms::clWindow : forms::clMenu; }

void ColunaVisivel(P& p, const char* campo, bool visivel) {
    // A column the grid does not have is passed over.
    if (grid::Column* coluna = ColunaItem(p.tela, campo)) coluna->visible = visivel;
}

// ---------------------------------------------------------------- steps

void P01_MostraBase(P& p) { p.tela.TF_DetailGrid5::FormShow(&p.tela); }

void P02_GanchoGravacao(P& p) {
    TF_DigitacaoPedidoDetalhe& tela = p.tela;
    // Captures the screen and not p, because p is a local of PreparaTelaPedido and is gone when
    // the hook runs. The hook is stored in the screen it refers to.
    tela.OnCommit = [&tela](bool exclusao) { tela.GravaObservacoesPedido(exclusao); };
}

void P03_ColunasTabelaPreco(P& p) {
    const bool multi = NumeroDe(Configuracao("MULTI_TABELA_APP_PEDIDO")) == 1;
    ColunaVisivel(p, "NUMERO_TABELA", multi);
    ColunaVisivel(p, "DESCRICAO_TABELA", multi);
    // The two price table columns and the automatic width exclude each other: showing the columns
    // turns the width fitting off.
    p.tela.cxGridItensDBTV->options.column_auto_width = !multi;
}

// The names differ by one underscore: the text goes from Q_CreditoCliente into Q_Credito_Cliente.
// Step 27 loads the credit later.
void P04_SqlCredito(P& p) { p.tela.Q_Credito_Cliente.SQL.SetText(p.tela.Q_CreditoCliente.SQL.Text()); }

void P05_Observacoes(P& p) {
    data::TQuery& obs = p.lista.Q_Observacoes;
    // Closed first so that the new key takes effect; the notes are then left in edit state for the
    // user.
    obs.Close();
    obs.ParamByName("SEQUENCIAL_PEDIDO").Value(Campo(p, "SEQUENCIAL_PEDIDO").Value());
    obs.Open();
    obs.Edit();
}

void P06_IndiceDolar(P& p) { p.tela.ValidaIndiceDolar(); }

void P07_EstadoGravacao(P& p) {
    // Only a starting value: step 25 replaces vExigeInfQtdeAuxiliar for an existing order, while a
    // new one keeps 0.
    p.tela.vExigeInfPedidoCompraXML = 0;
    p.tela.vExigeInfQtdeAuxiliar = 0;
    p.tela.GravandoPedido = false;
    p.tela.permiteFechar = true;
    p.tela.exibeMensagem = true;
}

void P08_QuantidadeNegociada(P& p) {
    const std::string tipo = Texto(p, "TIPO_QTDE_NEGOCIADA");
    const bool variacao = Numero(p, "VARIACAO_UNIDADE_VENDIDA") == 1;
    // At most one of the flags is true, and neither without the variation. Type "P" with variation
    // 1 sets the first, "I" with 1 the second. Both are always written, so nothing remains from
    // the order shown before. The item editor's price calculation reads the first one.
    p.lista.vExibirQtdeNegociadaMixProduto = tipo == "P" && variacao;
    p.lista.vQtdeNegociadaPorItem = tipo == "I" && variacao;
}

// The customer's state of an existing order, by the header's customer code
// (the customer field shows the entity code).
void P09_UfClienteExistente(P& p) {
    if (p.novo) return;
    p.tela.vUf_Cliente =
        TextoDe(U_ZAVRO::BuscaCampo("ZAVRO_FIN.CLIENTE", "uf", "codigo_cliente", Campo(p, "CODIGO_CLIENTE").Value()));
    // The export tab shows only for the state code "EX"; for a new order this step leaves both the
    // code and the tab alone.
    p.tela.Tab_Exp->SetVisible(p.tela.vUf_Cliente == "EX");
}

void P10_AbasCategoria(P& p) { p.tela.ConfiguraAbasCategoria(); }

void P11_GuardaAtualizacaoItem(P& p) {
    // The text must be saved before it is blanked, since step 14 puts it back from
    // vUpdateItemPedido. Between the two steps the item update has no statement.
    p.tela.vUpdateItemPedido = p.tela.UpdQ_Item_Pedido.ModifySQL.Text();
    p.tela.UpdQ_Item_Pedido.ModifySQL.SetText("");
}

void P12_Cortes(P& p) {
    // Any nonzero value turns the cuts on, for the two buttons and the two menu entries alike.
    const bool cortes = NumeroDe(Parametro(p, "corte_automatico_pedido")) != 0;
    for (forms::TControl* botao : {static_cast<forms::TControl*>(p.tela.btnListaCortesProdutos),
                                   static_cast<forms::TControl*>(p.tela.btnCortarProdutoPedido)}) {
        botao->SetEnabled(cortes);
        botao->SetVisible(cortes);
    }
    p.tela.ListadeCortesdeProdutos1->Visible = cortes;
    p.tela.CortarProduto1->Visible = cortes;
}

void P13_CaixasObservacao(P& p) {
    const int corpo = static_cast<int>(NumeroDe(Parametro(p, "PED_EXIBIR_OBS_CORPO")));
    const int faturamento = static_cast<int>(NumeroDe(Parametro(p, "PED_EXIBIR_OBS_FATURAMENTO")));
    p.tela.gbObservacaoCorpoNota->SetVisible(corpo == 1);
    p.tela.gbObservacaoFaturamento->SetVisible(faturamento == 1);
    // Two boxes always share the panel and each optional one adds a part. At 900 pixels that gives
    // 450 with neither, 300 with one and 225 with both. The sum relies on the parameters being 0
    // or 1. Hidden boxes get the width too.
    const int largura = p.tela.pnObervacao->Width() / (corpo + faturamento + 2);
    for (forms::TControl* caixa : {static_cast<forms::TControl*>(p.tela.gbObservacaoPedido),
                                   static_cast<forms::TControl*>(p.tela.gbObservacaoExpedicao),
                                   static_cast<forms::TControl*>(p.tela.gbObservacaoCorpoNota),
                                   static_cast<forms::TControl*>(p.tela.gbObservacaoFaturamento)})
        caixa->SetWidth(largura);
}

void P14_AtualizacaoItem(P& p) {
    const bool comissao = NumeroDe(Parametro(p, "altera_comissao_item_pedido")) != 0;
    // Either the statement of Q_UpdateItemPedido, when the commission may be changed per item, or
    // the one saved in step 11.
    p.tela.UpdQ_Item_Pedido.ModifySQL.SetText(comissao ? p.tela.Q_UpdateItemPedido.SQL.Text()
                                                       : p.tela.vUpdateItemPedido);
}

void P15_ParametrosEmpresa(P& p) {
    // Read from the header's company, not from the list's parameter query. Steps 16, 35 and 37
    // test vFiltro_digitacao_pedido, so this has to run before them.
    p.tela.vFiltroCategoriaVenda = static_cast<int>(NumeroDe(ParametroEmpresa(p, "FILTRO_CATEGORIA_PEDIDO")));
    p.tela.vFiltro_digitacao_pedido = TextoDe(ParametroEmpresa(p, "FILTRO_DIGITACAO_PEDIDO"));
    p.tela.vCota_Estoque_Segmentar = TextoDe(ParametroEmpresa(p, "COTA_ESTOQUE_SEGMENTAR"));
}

void P16_EquipeVenda(P& p) {
    const bool equipe = p.tela.vFiltro_digitacao_pedido == "E";
    p.tela.Panel_EquipeVenda->SetVisible(equipe);
    forms::TControl* primeiro = equipe ? static_cast<forms::TControl*>(p.tela.dbEquipeVenda) : p.tela.DBEdit1;
    // Asked after the panel was shown or hidden, because visibility affects whether a control can
    // take the focus.
    if (primeiro->CanFocus()) p.tela.SetActiveControl(primeiro);
}

void P17_LimiteItens(P& p) {
    p.tela.limite_itens_pedido = static_cast<int>(NumeroDe(Configuracao("limite_itens_pedido")));
}

void P18_NumeroReservadoOculto(P& p) { p.tela.pnlNumeroReservado->SetVisible(false); }

void P19_Replicacao(P& p) {
    const rtl::Variant replicacao = Configuracao("utiliza_replicacao_dados");
    // An unset replication setting becomes 0, while the credit limit parameter below keeps its
    // null, so readers of that one must allow for it.
    p.tela.vUtilizaReplicacaoDados = replicacao.is_clear() ? rtl::Variant(0) : replicacao;
    p.tela.vUtilizaLimiteCreditoRpl = Parametro(p, "utiliza_limite_credito_rpl");
}

// Remembers the entity code the order was opened with, not the customer code.
void P20_ClienteAntigo(P& p) { p.tela.vcodClienteAntigo = Numero(p, "CODIGO_ENTIDADE_CLIENTE"); }

void P21_Ordem(P& p) { p.tela.pnlOrdem->SetVisible(p.lista.vGerarRomaneioPedido == 0); }

// Sets where each completeness mark starts: most begin false, while the return note and the
// predicted quantity begin true. Step 43 decides the return note's mark again.
void P22_Completude(P& p) {
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    t.modifica_item = t.inseriu = false;
    t.Agente_OK = t.Cliente_OK = t.Categoria_OK = t.TabelaPreco_OK = false;
    t.CondicaoPagamento_OK = t.EspeciePagamento_OK = t.Secao_OK = false;
    t.NotaDevolucao_Ok = t.QuantidadePrevista_OK = true;
    // Only layout 3 makes the delivery date start as incomplete; without the parameter the value
    // is 0 and it starts complete.
    t.DataEntrega_OK = NumeroDe(Parametro(p, "LAYOUT_EXPORTACAO_DADOS")) != 3;
}

void P23_Categoria(P& p) {
    // The category can be changed only while the order is not in state "F" and was not derived
    // from another order.
    const bool livre = Texto(p, "SITUACAO") != "F" && Nulo(p, "SEQUENCIAL_PEDIDO_ORIGEM");
    Habilita(p.tela.DBEdit3, livre);
    Habilita(p.tela.B_Categoria, livre);
    Colore(p.tela.DBEdit3, livre);
}

void P24_SecaoOculta(P& p) { p.tela.Panel_Secao->SetVisible(false); }

// A new order only loses two tabs here. For an existing one the customer is read again, because
// the limit caption depends on that row.
void P25_PedidoExistente(P& p) {
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    if (p.novo) {
        t.TabSheet1->TabVisible = false;
        t.tabRemessaContaOrdem->TabVisible = false;
        return;
    }
    t.Visualiza_Descontos();
    t.vExigeInfQtdeAuxiliar = static_cast<int>(Numero(p, "INFORMAR_QTDE_AUX_MOV_ESTOQUE"));
    t.ConfiguraNumeracaoReservada();
    t.Q_Cliente.Close();
    t.Q_Cliente.ParamByName("CODIGO_ENTIDADE").Value(Campo(p, "CODIGO_ENTIDADE_CLIENTE").Value());
    t.Q_Cliente.ParamByName("CODIGO_EMPRESA").Value(Campo(p, "CODIGO_EMPRESA").Value());
    t.Q_Cliente.Open();
    // Without a customer row the field is not read and the caption stays with the limit per order.
    const bool por_dia = !t.Q_Cliente.IsEmpty() && t.Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString() == "D";
    t.Label20->SetCaption(por_dia ? "Limite p/ Dia" : "Limite p/ Pedido");
    t.ExibeLimitesMatriz();
}

void P26_LocalEntrega(P& p) {
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    data::TQuery& q = t.Q_LocalEntrega;
    q.Close();
    q.ParamByName("CODIGO_CLIENTE").Value(Campo(p, "CODIGO_CLIENTE").Value());
    q.ParamByName("SEQUENCIAL_LOCAL_ENTREGA").AsFloat(0);
    // The null test decides both the query's LOCAL_ENTREGA switch and the option shown: 0 with the
    // main address, 1 with another. They must change together, or the labels would describe a
    // different address from the one ticked.
    if (Nulo(p, "SEQUENCIAL_LOCAL_ENTREGA")) {
        q.ParamByName("LOCAL_ENTREGA").AsFloat(0);
        t.check_enderecoprincipal->SetChecked(true);
    } else {
        q.ParamByName("LOCAL_ENTREGA").AsFloat(1);
        t.check_outro->SetChecked(true);
    }
    q.Open();
    const bool linhas = !q.IsEmpty();
    if (linhas) q.First();
    const auto mostra = [&](forms::TLabel* rotulo, const char* coluna) {
        // Without a row the labels are emptied, so they cannot keep the address of the order shown
        // before.
        rotulo->SetCaption(linhas ? q.FieldByName(coluna).AsString() : std::string());
    };
    mostra(t.lb_bairro_local_entrega, "BAIRRO_LOCAL_ENTREGA");
    mostra(t.lb_cidade_local_entrega, "CIDADE_LOCAL_ENTREGA");
    mostra(t.lb_cep_local_entrega, "CEP_LOCAL_ENTREGA");
    mostra(t.lb_uf_local_entrega, "UF_LOCAL_ENTREGA");
}

void P27_Credito(P& p) {
    p.tela.vExecutouAtualizacaoLimiteCredCliente = false;
    p.tela.CarregaCreditoCliente();
}

void P28_ItensEPeso(P& p) {
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    const rtl::Variant chave = Campo(p, "SEQUENCIAL_PEDIDO").Value();
    // Opened here because steps 34 and 41 use the item rows. The dollar index is bound along with
    // the key, so vIndiceDolar must already hold its value.
    t.Q_Item_Pedido.Close();
    t.Q_Item_Pedido.ParamByName("Sequencial_pedido").Value(chave);
    t.Q_Item_Pedido.ParamByName("V_INDICE_DOLAR").AsFloat(t.vIndiceDolar);
    t.Q_Item_Pedido.Open();
    t.Q_Peso.Close();
    t.Q_Peso.ParamByName("Sequencial_pedido").Value(chave);
    t.Q_Peso.Open();
}

void P29_NaoSaindo(P& p) { p.tela.sair = false; }

void P30_EspeciesClienteExistente(P& p) {
    if (p.novo) return;
    data::TQuery q;
    q.SQL.SetText(sql::EspeciesPermitidasCliente());
    q.ParamByName("CLIENTE").Value(Campo(p, "CODIGO_CLIENTE").Value());
    q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(Campo(p, "SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
    q.Open();
    // Reduces the first column to a yes or no: 3 gives 1 and 0 gives 0. For a new order the member
    // is not touched.
    p.tela.especie_pagamento_cliente = q.Fields(0).AsFloat() > 0 ? 1 : 0;
}

void P31_DataEntrega(P& p) {
    p.tela.CheckBox1->SetChecked(!Nulo(p, "DATA_ENTREGA"));
    p.tela.HabilitaDataEntrega();
}

void P32_SituacaoRegistro(P& p) {
    p.tela.btnHabilitaPedido->SetEnabled(Texto(p, "SITUACAO_SINTEGRA") == "N");
    p.tela.txtSituacaoConsultaSefaz->SetCaption(Texto(p, "DESCRICAO_SITUACAO_SINTEGRA"));
}

void P33_Frete(P& p) {
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    const auto mostra = [&t](bool visivel) {
        t.chkCobrarFrete->SetVisible(visivel);
        t.lblValorFrete->SetVisible(visivel);
        t.edtValorFrete->SetVisible(visivel);
    };
    // Hidden first and shown only if both the company parameter and the user's own right are 1, so
    // an early return or a missing right leaves the three controls hidden.
    mostra(false);
    if (NumeroDe(Parametro(p, "utiliza_frete_pedido")) != 1) return;
    const rtl::Variant visualiza =
        U_ZAVRO::BuscaCampo("ZAVRO_RH.FUNCIONARIO", "visualiza_frete_pedido", "username", U_ZAVRO::UsuarioAtual());
    if (NumeroDe(visualiza) == 1) mostra(true);
}

// Item buttons by invoicing method, origin and state; the first matching row
// decides, and a row that leaves a button alone says so with nullopt.
void P34_BotoesItens(P& p) {
    // With this method the buttons keep the state they had.
    if (TextoDe(Configuracao("CALCULO_FATURAMENTO")) == "METODO_C") return;
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    const std::string& origem = p.lista.origem;
    const std::string situacao = Texto(p, "SITUACAO_PED");
    const bool refaturado = Numero(p, "PEDIDO_REFATURADO") == 1;
    // Looks at the current item row only, which needs the query opened in step 28. With no items
    // it is false, so it does not prevent deleting.
    const bool expedido = t.Q_Item_Pedido.Active() && !t.Q_Item_Pedido.IsEmpty() &&
                          t.Q_Item_Pedido.FieldByName("EXPEDIDO").AsFloat() > 0;
    struct Estado {
        bool adiciona;
        std::optional<bool> altera;
        bool exclui;
    };
    Estado e{};
    // Method "R" traced: origin "CA", no seal number and an item with EXPEDIDO 2 fall into the
    // second row, so adding and changing are allowed and deleting is not. With EXPEDIDO 0 deleting
    // is allowed as well.
    if (TextoDe(Configuracao("forma_faturamento")) == "R") {
        if (origem == "BO" && situacao != "Faturado")
            e = {false, true, true};
        else if ((Nulo(p, "NUMERO_LACRE") && origem == "CA") ||
                 (Numero(p, "MODO_EMBARQUE") > 0 && situacao != "Faturado" && !refaturado))
            e = {true, true, !expedido};
        else
            e = {false, std::nullopt, false};
    } else {
        // The locking test comes first, so an invoiced order is closed to adding and deleting even
        // when its origin is "CA" or "BO".
        if (Texto(p, "CONDICAO_PEDIDO") == "FATURADO" || (refaturado && origem != "BO"))
            e = {false, std::nullopt, false};
        else if (origem == "CA")
            e = {true, true, !expedido};
        else if (origem == "BO")
            e = {false, true, true};
        else
            e = {false, std::nullopt, false};
    }
    t.B_Adiciona->SetEnabled(e.adiciona);
    // No value means the button is left alone, which is different from false.
    if (e.altera) t.B_Altera->SetEnabled(*e.altera);
    t.B_Exclui->SetEnabled(e.exclui);
}

// Finds out whether the connected user is a representative and applies that in two parts: a new
// order gets its representative fields filled or cleared, and an order still open gets the
// representative field locked or freed.
void P35_RepresentanteConectado(P& p) {
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    data::TQuery q;
    q.SQL.SetText(sql::RepresentanteConectado());
    q.Open();
    t.vRepresentanteDigitando = !q.IsEmpty();
    // Reset before the row is read, so a user who is not a representative does not keep an earlier
    // code or type.
    t.vCodigoRepresentanteConectado = 0;
    t.vTipoRepresentante.clear();
    if (t.vRepresentanteDigitando) {
        t.vCodigoRepresentanteConectado = q.FieldByName("CODIGO_ENTIDADE").AsFloat();
        t.vTipoRepresentante = q.FieldByName("TIPO_AGENTE").AsString();
    }
    data::TDataSet& pedido = p.pedido;
    const std::string condicao = Texto(p, "CONDICAO_PEDIDO");
    const bool aberto = condicao != "FATURADO" && condicao != "CANCELADO" && Numero(p, "PEDIDO_REFATURADO") != 1;
    const auto representante_livre = [&t](bool livre) {
        t.DBEdit1->ReadOnly = !livre;
        Colore(t.DBEdit1, livre);
        t.b_representante->SetEnabled(livre);
    };
    if (t.vRepresentanteDigitando) {
        if (p.novo) {  // 35a
            pedido.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").Value(q.FieldByName("CODIGO_ENTIDADE").Value());
            pedido.FieldByName("CODIGO_REPRESENTANTE").Value(q.FieldByName("CODIGO_REPRESENTANTE").Value());
            pedido.FieldByName("NOME_FANTASIA_REPRESENTANTE").Value(q.FieldByName("FANTASIA").Value());
            pedido.FieldByName("FORMA_PEDIDO").Value(q.FieldByName("VENDA_PADRAO").Value());
            // The team is looked up only when the header has none and the filter is "E", so a team
            // already chosen is kept.
            if (Nulo(p, "CODIGO_EQUIPE_VENDA") && t.vFiltro_digitacao_pedido == "E") {
                const std::string equipe =
                    t.BuscaEquipeVendaRepresentante(q.FieldByName("CODIGO_REPRESENTANTE").AsFloat());
                data::TField& codigo = pedido.FieldByName("CODIGO_EQUIPE_VENDA");
                // No team found is stored as null and not as an empty text, which keeps the Nulo
                // test above meaningful.
                if (equipe.empty())
                    codigo.Clear();
                else
                    codigo.AsString(equipe);
                // Setting the field in code is not the same as the user leaving it, so the exit
                // handler is called explicitly.
                t.dbEquipeVendaExit(t.dbEquipeVenda);
            }
        }
        // Under filter "E" only types "S" and "G" may choose another representative. Under other
        // filters the lock is left as it was.
        if (t.vFiltro_digitacao_pedido == "E" && aberto)  // 35b
            representante_livre(t.vTipoRepresentante == "S" || t.vTipoRepresentante == "G");
    } else {
        if (p.novo) {  // 35a
            for (const char* campo :
                 {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "CODIGO_REPRESENTANTE", "FORMA_PEDIDO"})
                pedido.FieldByName(campo).Clear();
        }
        if (aberto) representante_livre(true);  // 35b
    }
}

void P36_AbaFretes(P& p) { p.tela.TabFretes->TabVisible = true; }

// Decides again, after step 35, whether the representative and customer controls are enabled. The
// ReadOnly mark from step 35 is not changed here.
void P37_PartesPorEstado(P& p) {
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    // An existing order keeps its customer and representative: fields and search buttons are all
    // disabled.
    if (!p.novo) {
        for (forms::TControl* c : {static_cast<forms::TControl*>(t.DBEdit1), static_cast<forms::TControl*>(t.b_representante),
                                   static_cast<forms::TControl*>(t.DBEdit4), static_cast<forms::TControl*>(t.B_Cliente)})
            c->SetEnabled(false);
        Colore(t.DBEdit1, false);
        Colore(t.DBEdit4, false);
        return;
    }
    Habilita(t.DBEdit1, true);
    Habilita(t.DBEdit4, true);
    Colore(t.DBEdit1, true);
    Colore(t.DBEdit4, true);
    Habilita(t.B_Cliente, true);
    // Repeats the rule of step 35 for the search button: under filter "E" a connected
    // representative needs type "S" or "G".
    const bool restrito = t.vFiltro_digitacao_pedido == "E" && t.vRepresentanteDigitando;
    Habilita(t.b_representante,
             !restrito || t.vTipoRepresentante == "S" || t.vTipoRepresentante == "G");
}

// Overrides what step 34 chose for this button; the add and delete buttons keep their state.
void P38_AlteraItem(P& p) { p.tela.B_Altera->SetEnabled(true); }

void P39_Refaturamento(P& p) {
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    const bool bo = p.lista.origem == "BO";
    t.gbAdicionaItensBO->SetVisible(bo);
    t.IncluirProdutodoBoletimOcorrncia1->Visible = bo;
    t.IncluirProdutoComposio1->Visible = bo;
    // Adding items needs all of it: origin "BO", a header being edited and an order not yet
    // invoiced. The group itself shows for "BO" even when its controls are disabled.
    const bool editando = data::IsEditing(p.pedido.State()) && Texto(p, "SITUACAO_PED") != "Faturado";
    U_ZAVRO::HabilitaControles(*t.gbAdicionaItensBO, bo && editando);
    ColunaVisivel(p, "QUANTIDADE_EXPEDIDO", bo);
}

// Whatever goes wrong while asking only hides the box; a lost connection is
// no answer and goes on.
void P40_ConsultaSefaz(P& p) {
    bool ativa = false;
    try {
        ativa = p.tela.ativaConsultaSEFAZ(Numero(p, "SEQUENCIAL_CATEGORIA_PEDIDO"));
    } catch (const data::EDBEngineError& e) {
        // The rethrow leaves the whole try statement, so the empty handler below does not swallow
        // a lost connection.
        if (e.ConnectionLost()) throw;
    } catch (const std::exception&) {
    }
    p.tela.gbConsultaSefaz->SetVisible(ativa);
}

void P41_SituacaoCliente(P& p) {
    p.tela.AjustaPainelSituacaoCliente();
    // Puts the grid back on the first item; the query may be closed, hence the test.
    if (p.tela.Q_Item_Pedido.Active()) p.tela.Q_Item_Pedido.First();
}

void P42_Pais(P& p) {
    p.tela.v_codigo_pais_empresa = NumeroDe(Configuracao("codigo_pais_empresa"));
    p.tela.v_total_itens_nota = NumeroDe(Configuracao("total_itens_nota"));
}

void P43_NotaDevolucao(P& p) {
    const bool devolucao = !p.novo && !Nulo(p, "NOTA_DEVOLUCAO");
    p.tela.pnlNotaDevolucao->SetVisible(devolucao);
    // Replaces the starting value from step 22: an existing order with a return note begins as not
    // complete, every other order as complete.
    p.tela.NotaDevolucao_Ok = !devolucao;
}

void P44_SomenteConsulta(P& p) {
    // Goes on when the order is only being viewed or the list's origin is "CO"; then saving,
    // adding and deleting are taken from the menu while leaving stays possible.
    if (!VisualizacaoPedido && p.lista.origem != "CO") return;
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    t.B_Sair->SetEnabled(true);
    t.Novo1->Enabled = false;
    t.Grava1->Enabled = false;
    t.Adiciona2->Enabled = false;
    t.Exclui2->Enabled = false;
}

void P45_Transferencia(P& p) {
    p.tela.VerificaOrdemTransferencia(Numero(p, "SEQUENCIAL_PEDIDO"));
    p.tela.BloqueiaPedidoTransferencia();
    p.tela.AtualizaBotaoFechar();
}

void P46_LiberaPreco(P& p) {
    const rtl::Variant permite = U_ZAVRO::BuscaCampo("ZAVRO_RH.FUNCIONARIO", "PERMITE_LIBERAR_PRECO_VENDA", "USERNAME",
                                                     U_ZAVRO::UsuarioAtual());
    p.tela.vPERMITE_LIBERAR_PRECO_VENDA = NumeroDe(permite) == 1;  // a null right is no right
}

void P47_ColunasVariacao(P& p) {
    // Any value above 0 shows the columns, while the flags of step 8 need exactly 1.
    const bool variacao = Numero(p, "VARIACAO_UNIDADE_VENDIDA") > 0;
    ColunaVisivel(p, "QUANTIDADE_ITEM_FATOR", variacao);
    ColunaVisivel(p, "PRECO_MINIMO", variacao);
}

void P48_BotaoLiberaPreco(P& p) {
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    // The close button's caption serves as the state of the order here. It is compared whole, with
    // the "&" of its shortcut, so rewording the caption would disable this button.
    t.btnLiberarPrecoVenda->SetEnabled(t.B_FecharPedido->Caption() == "&Fechar" &&
                                       Nulo(p, "SEQUENCIAL_PEDIDO_ORIGEM"));
    // The user's right, read in step 46, controls only whether the button is visible.
    t.btnLiberarPrecoVenda->SetVisible(t.vPERMITE_LIBERAR_PRECO_VENDA);
}

void P49_PrecoMinimo(P& p) { p.tela.AtualizaPrecoMinimoItens(); }

void P50_DistribuicaoRede(P& p) {
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    const bool rede = Numero(p, "DISTRIBUICAO_REDE") == 1;
    t.ckbDistribuicaoRede->SetChecked(rede);
    // The distribution rows are read only for such an order; the check box and the tab are set in
    // both cases, so nothing remains from another order.
    if (rede) {
        t.Q_ItemDistribuicaoRede.Close();
        t.Q_ItemDistribuicaoRede.ParamByName("SEQUENCIAL_PEDIDO").Value(Campo(p, "SEQUENCIAL_PEDIDO").Value());
        t.Q_ItemDistribuicaoRede.Open();
    }
    t.tabDistribuicaoRede->TabVisible = rede;
}

void P51_RegrasEdicao(P& p) {
    p.tela.AplicaRegrasEdicao();
    p.tela.atualizaCorSituacaoPedido();
    p.tela.BuscaModalidadeFretePadrao();
}

void P52_ModalidadeFrete(P& p) {
    p.tela.chkCobrarFrete->Alignment = forms::taLeftJustify;
    p.tela.dblkModalidadeFrete->SetKeyValue(Campo(p, "CODIGO_MODALIDADE_FRETE").Value());
    // Assigning the key in code does not close the list, so its handler is called by hand to treat
    // the stored freight mode like a chosen one.
    p.tela.dblkModalidadeFreteCloseUp(p.tela.dblkModalidadeFrete);
}

void P53_AlturaPaineis(P& p) { p.tela.AjustaAlturaPaineis(); }

void P54_SolicitaCredito(P& p) {
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    data::TQuery& q = t.Q_ValidaBotaoSolicitaCredito;
    q.Close();
    // Binds the company from U_ZAVRO::EmpresaAtual, not the header's CODIGO_EMPRESA as other steps
    // do.
    q.ParamByName("CODIGO_EMPRESA").Value(U_ZAVRO::EmpresaAtual());
    q.Open();
    forms::TButton& botao = *t.B_SolicitaCredito;
    botao.ShowHint = true;
    botao.Hint = botao.Enabled() ? "Criar Solicitação de Crédito" : "Você não possui permissão para Solicitar Crédito!";
    // Without a row the fields are not read, and the button ends up hidden and disabled.
    const bool linha = !q.IsEmpty();
    botao.SetVisible(linha && q.FieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").AsFloat() == 1);
    botao.SetEnabled(linha && q.FieldByName("SOLICITAR_CREDITO").AsFloat() == 1);
}

void P55_EspecieDoServidor(P& p) {
    // Locks the payment kind only when the parameter is exactly 1; otherwise the controls keep the
    // state earlier steps gave them.
    if (NumeroDe(Parametro(p, "busca_especie_cobranca_venda")) != 1) return;
    p.tela.DBEdit11->SetEnabled(false);
    Colore(p.tela.DBEdit11, false);
    p.tela.B_EspeciePagamento->SetEnabled(false);
}

void P56_PedidoCliente(P& p) {
    // This step can only open the field; without the permission it does not lock it.
    if (!p.tela.PermiteAlterarPedidoCliente()) return;
    p.tela.DBEdit12->ReadOnly = false;
    p.tela.DBEdit12->SetEnabled(true);
}

void P57_AbaInicial(P& p) {
    if (p.tela.Tab_LocalEntrega->TabVisible) p.tela.PageControl1->SetActivePage(p.tela.Tab_LocalEntrega);
    // The last call decides, so the product page is in front whether or not the delivery page was
    // activated just before.
    p.tela.PageControl1->SetActivePage(p.tela.Tab_Produto);
}

void P58_SituacaoPagamento(P& p) {
    p.tela.pnlSituacaoPagamento->SetVisible(Texto(p, "TIPO_ESPECIE_COBRANCA") == "CT");
    // Adjusted a second time after step 41, because the payment panel may have just appeared or
    // gone.
    p.tela.AjustaPainelSituacaoCliente();
}

void P59_CotaEstoque(P& p) { p.tela.vValidarCotaEstoqueComercial = Numero(p, "UTILIZA_COTA_ESTOQUE") == 1; }

void P60_Reentrega(P& p) {
    TF_DigitacaoPedidoDetalhe& t = p.tela;
    t.PgC_LocalEntrega->SetActivePage(t.TbS_Local);
    // The history tab is hidden first and comes back only when the order is marked as a redelivery
    // and the query has rows.
    t.TbS_HistoricoReentrega->TabVisible = false;
    if (Numero(p, "REENTREGA") != 1) return;
    t.Q_HistoricoReentrega.Close();
    t.Q_HistoricoReentrega.ParamByName("sequencial_pedido").Value(Campo(p, "SEQUENCIAL_PEDIDO").Value());
    t.Q_HistoricoReentrega.Open();
    if (t.Q_HistoricoReentrega.IsEmpty()) return;
    t.TbS_HistoricoReentrega->TabVisible = true;
    t.grdHistoricoReentrega->SetEnabled(true);
}

}  // namespace

// The order of this vector is the order of execution; the number in a label is only text. A new
// step must therefore be placed after the steps whose results it reads. The list is built on the
// first call and then shared.
const std::vector<PassoPreparacao>& PassosPreparacaoPedido() {
    static const std::vector<PassoPreparacao> passos{
        {"01 mostra a base", P01_MostraBase},
        {"02 gancho de gravação", P02_GanchoGravacao},
        {"03 colunas da tabela de preço", P03_ColunasTabelaPreco},
        {"04 texto do crédito", P04_SqlCredito},
        {"05 observações", P05_Observacoes},
        {"06 índice do dólar", P06_IndiceDolar},
        {"07 estado da gravação", P07_EstadoGravacao},
        {"08 quantidade negociada", P08_QuantidadeNegociada},
        {"09 UF do cliente (existente)", P09_UfClienteExistente},
        {"10 abas da categoria", P10_AbasCategoria},
        {"11 guarda a atualização do item", P11_GuardaAtualizacaoItem},
        {"12 cortes", P12_Cortes},
        {"13 caixas de observação", P13_CaixasObservacao},
        {"14 atualização do item", P14_AtualizacaoItem},
        {"15 parâmetros da empresa", P15_ParametrosEmpresa},
        {"16 equipe de venda", P16_EquipeVenda},
        {"17 limite de itens", P17_LimiteItens},
        {"18 número reservado oculto", P18_NumeroReservadoOculto},
        {"19 replicação", P19_Replicacao},
        {"20 cliente antigo", P20_ClienteAntigo},
        {"21 ordem de carregamento", P21_Ordem},
        {"22 completude", P22_Completude},
        {"23 categoria", P23_Categoria},
        {"24 seção oculta", P24_SecaoOculta},
        {"25 pedido existente / abas de um novo", P25_PedidoExistente},
        {"26 local de entrega", P26_LocalEntrega},
        {"27 crédito", P27_Credito},
        {"28 itens e peso", P28_ItensEPeso},
        {"29 não saindo", P29_NaoSaindo},
        {"30 espécies do cliente (existente)", P30_EspeciesClienteExistente},
        {"31 data de entrega", P31_DataEntrega},
        {"32 situação do registro", P32_SituacaoRegistro},
        {"33 frete", P33_Frete},
        {"34 botões dos itens", P34_BotoesItens},
        {"35 representante conectado (35a: novo)", P35_RepresentanteConectado},
        {"36 aba de fretes", P36_AbaFretes},
        {"37 cliente e representante pelo estado", P37_PartesPorEstado},
        {"38 altera item", P38_AlteraItem},
        {"39 refaturamento", P39_Refaturamento},
        {"40 consulta Sefaz", P40_ConsultaSefaz},
        {"41 situação do cliente", P41_SituacaoCliente},
        {"42 país", P42_Pais},
        {"43 nota de devolução", P43_NotaDevolucao},
        {"44 somente consulta", P44_SomenteConsulta},
        {"45 transferência", P45_Transferencia},
        {"46 libera preço", P46_LiberaPreco},
        {"47 colunas da variação", P47_ColunasVariacao},
        {"48 botão de liberar preço", P48_BotaoLiberaPreco},
        {"49 preço mínimo", P49_PrecoMinimo},
        {"50 distribuição rede", P50_DistribuicaoRede},
        {"51 regras de edição", P51_RegrasEdicao},
        {"52 modalidade de frete", P52_ModalidadeFrete},
        {"53 altura dos painéis", P53_AlturaPaineis},
        {"54 solicitar crédito", P54_SolicitaCredito},
        {"55 espécie do servidor", P55_EspecieDoServidor},
        {"56 pedido do cliente", P56_PedidoCliente},
        {"57 aba inicial", P57_AbaInicial},
        {"58 situação do pagamento", P58_SituacaoPagamento},
        {"59 cota de estoque", P59_CotaEstoque},
        {"60 reentrega", P60_Reentrega},
    };
    return passos;
}

void PreparaTelaPedido(TF_DigitacaoPedidoDetalhe& tela) {
    if (tela.MainTable == nullptr) {  // shown without an order: nothing to set up
        tela.TF_DetailGrid5::FormShow(&tela);
        return;
    }
    data::TDataSet& pedido = *tela.MainTable;
    // Whether the order is new is read once, before the first step, so the steps agree on it even
    // if the dataset's state changes meanwhile.
    PreparacaoPedido p{tela, tela.Lista(), pedido, pedido.State() == data::DataSetState::Insert};
    // An exception that a step lets out ends the loop, leaving the earlier steps applied and the
    // later ones not run.
    for (const PassoPreparacao& passo : PassosPreparacaoPedido()) passo.executa(p);
}

}  // namespace pedidos
