// The customer entry of the order detail: the customer lookup, its enter
// handler and its exit, whose defaults follow from the customer.
#include "sales/order_detail/entrada_cliente.hpp"

#include <utility>
#include <vector>

#include "core/forms/campo_pesquisa.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/events.hpp"
#include "platform/grid/column.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace sql = sql_entrada_cliente;
using forms::rules::Outcome;
namespace rules = forms::rules;

// ---------------------------------------------------------------- decisions

namespace entrada {

// Blank text and text that is no whole number both give 0, so B_ClienteClick can always bind a
// number for the representative.
std::int64_t InteiroOuZero(std::string_view texto) { return rtl::StrToIntDef(rtl::Trim(texto), 0); }

// Mode "R" looks at the representative's entity and the region, other modes just at the
// representative's code. In mode "R" with an entity, region 7 gives DaRegiao and region 0 gives
// DasRegioesDoRepresentante; without an entity the search is unfiltered.
sql::FiltroClientes FiltroPesquisaClientes(std::string_view modo, bool temCodigoRepresentante,
                                           bool temEntidadeRepresentante, double regiao) {
    if (modo != "R")
        return temCodigoRepresentante ? sql::FiltroClientes::DoRepresentante : sql::FiltroClientes::Nenhum;
    if (!temEntidadeRepresentante) return sql::FiltroClientes::Nenhum;
    return regiao != 0 ? sql::FiltroClientes::DaRegiao : sql::FiltroClientes::DasRegioesDoRepresentante;
}

// True for the two filters that come from mode "R". B_ClienteClick then runs the whole exit after
// a choice; with the others it just looks up the customer's representative.
bool EscolhaRodaSaida(sql::FiltroClientes filtro) {
    return filtro == sql::FiltroClientes::DaRegiao || filtro == sql::FiltroClientes::DasRegioesDoRepresentante;
}

// Unlike the search filter, this one never answers Nenhum, so the exit always tests the customer.
// The order's region is used just while the customer is unchanged: a new customer may belong to
// another region of the representative, and P11_Regiao replaces the region later.
sql::FiltroClientes FiltroVerificacaoCliente(std::string_view modo, double regiao, bool mesmoCliente) {
    if (modo != "R") return sql::FiltroClientes::DoRepresentante;
    if (regiao != 0 && mesmoCliente) return sql::FiltroClientes::DaRegiao;
    return sql::FiltroClientes::DasRegioesDoRepresentante;
}

std::string MensagemClienteForaDoRepresentante(bool modoRegiao) {
    return modoRegiao
               ? "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!"
               : "Este Cliente não é deste Representante!";
}

// A sole candidate or a default is taken, but not over a category already on a saved order. With 3
// candidates and a default of 1, inserting gives true; editing an order that has a category gives
// false.
bool AssumeCategoriaPadrao(double candidatas, double padrao, bool inserindo, bool semCategoria) {
    return (candidatas == 1 || padrao == 1) && (inserindo || semCategoria);
}

// Anything but "D", an empty type included, reads as a limit per order.
std::string LegendaLimite(std::string_view tipoLimitePedido) {
    return tipoLimitePedido == "D" ? "Limite p/ Dia" : "Limite p/ Pedido";
}

// The flag decides, not the amount: a validated minimum of 0 is shown as a formatted zero, and an
// amount without the flag reads "Não há".
std::string ValorMinimoParcela(bool valida, double valor) {
    return valida ? rtl::FormatFloat(",0.00", valor) : "Não há";
}

// Each item hangs on the one before: the CEP leads to the city and the city to its IBGE code. So
// just the first gap is reported, and an empty string means the registration is complete. The flag
// changes the wording of the first two messages; the third is the same for both.
std::string FaltaNoCadastro(bool entidade, const Cadastro& c) {
    if (!c.tem_cep)
        return entidade ? "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"
                        : "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!";
    if (!c.tem_cidade)
        return std::string("Verifique o cadastro de CEP!\r") +
               (entidade ? "Cidade não informada para o CEP da entidade do cliente!"
                         : "Cidade não informada para o CEP do cliente!") +
               "\rCEP: " + c.cep;
    if (!c.tem_ibge)
        return "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: " + c.id_cidade +
               " - " + c.cidade;
    return {};
}

// Gives the index of the first false flag, or kPendencias when there is none. True, true, false
// gives 2. The caller uses the index to pick a control, so flags and controls must keep one order.
int PrimeiraPendencia(const std::array<bool, kPendencias>& flags) {
    for (int i = 0; i < kPendencias; ++i)
        if (!flags[static_cast<std::size_t>(i)]) return i;
    return kPendencias;
}

// Having no region at all is tested first, so visualizaTodos matters just when there is one.
std::string MensagemRepresentanteRegiao(bool temRegiao, bool visualizaTodos) {
    if (!temRegiao)
        return "Este representante não está relacionado com pelo menos uma região de venda ou \rnão há permissões "
               "nas regiões de venda para o usuário ! ";
    if (!visualizaTodos)
        return "Este representante não está relacionado com pelo a região de venda ou \rnão há permissões nas "
               "região de venda para o usuário ! ";
    return "Este representante não está relacionado com a região de venda ou \rnão há permissões na região de "
           "venda para o usuário ! ";
}

}  // namespace entrada

// ---------------------------------------------------------------- reading the header

namespace {

// A column the dataset does not carry counts as null, which lets the steps test optional columns
// without throwing.
bool Nulo(const data::TDataSet& d, const char* coluna) {
    const data::TField* f = d.FindField(coluna);
    return f == nullptr || f->IsNull();
}

// Closed dataset, absent column and null all give 0, so a test against 0 cannot tell a stored zero
// from a missing value.
double Numero(const data::TDataSet& d, const char* coluna) {
    if (!d.Active()) return 0;
    const data::TField* f = d.FindField(coluna);
    return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
}

std::string Texto(const data::TDataSet& d, const char* coluna) {
    if (!d.Active()) return {};
    const data::TField* f = d.FindField(coluna);
    return f == nullptr ? std::string() : f->AsString();
}

// Has no default for an absent column, unlike the readers above; use it for columns the statement
// is known to return.
rtl::Variant Valor(const data::TDataSet& d, const char* coluna) { return d.FieldByName(coluna).Value(); }

bool Alterado(const SaidaCliente& c) { return U_ZAVRO::RegistroAlterado(&c.pedido); }
bool Editando(const SaidaCliente& c) { return data::IsEditing(c.pedido.State()); }
bool Inserindo(const SaidaCliente& c) { return c.pedido.State() == data::DataSetState::Insert; }

TF_DigitacaoPedido& Lista(const SaidaCliente& c) { return c.tela.Lista(); }

// The text goes in before the values because the parameters belong to the statement. Closing first
// lets one query object serve a second statement, as P14_CondicaoPagamento and
// P15_EspeciesProprias do.
void Abre(data::TQuery& q, const std::string& texto, const std::vector<std::pair<const char*, rtl::Variant>>& valores) {
    q.Close();
    q.SQL.SetText(texto);
    // A variant of a statement may leave out some of the values.
    for (const auto& [nome, valor] : valores)
        if (q.HasParam(nome)) q.ParamByName(nome).Value(valor);
    q.Open();
}

// The representative's regions under key 2 of the key lists, or 0 when it
// has none (so the region test finds nothing).
void RegioesDoRepresentanteNaLista(const rtl::Variant& representante) {
    // Key 2 is emptied first, or the regions of a representative tested earlier would stay in the
    // list and let the wrong customers through.
    U_ZAVRO::LimpaClausulaIn(2);
    data::TQuery q;
    Abre(q, sql::RegioesDoRepresentante(), {{"representante", representante}});
    std::vector<rtl::Variant> regioes;
    for (q.First(); !q.Eof(); q.Next()) regioes.push_back(rtl::Variant(q.Fields(0).AsFloat()));
    if (regioes.empty()) regioes.push_back(rtl::Variant(0.0));
    U_ZAVRO::InsereClausulaIn(2, regioes);
}

// Field, colour and search button change together, so a locked field also looks locked and cannot
// be filled through its button.
void Habilita(forms::TDBEdit* campo, forms::TControl* botao, bool livre) {
    campo->SetEnabled(livre);
    campo->Color = livre ? forms::clWindow : forms::clMenu;
    botao->SetEnabled(livre);
}

// ---------------------------------------------------------------- the exit's steps

Outcome P02_RepresentanteDoCliente(SaidaCliente& c) {
    // Fills in a representative just when the order has none, so a chosen one is kept. It has to
    // run before P04_Padroes, which does nothing without a representative.
    if (Nulo(c.pedido, "CODIGO_ENTIDADE_REPRESENTANTE") && !Nulo(c.pedido, "CODIGO_ENTIDADE_CLIENTE") && Alterado(c))
        c.tela.BuscaRepresentanteCliente();
    return rules::GoOn();
}

Outcome P03_ClienteNovo(SaidaCliente& c) {
    // The counterpart of the code kept by DBEdit4Enter. P05, P11 and P22 compare the two to see
    // whether the customer changed, so this step must run before them.
    c.tela.vcodClienteNovo = Numero(c.pedido, "CODIGO_ENTIDADE_CLIENTE");
    return rules::GoOn();
}

Outcome P04_Padroes(SaidaCliente& c) {
    // Without both parties, or on a record with no changes, the defaults are left as they are;
    // this keeps a mere pass through the field from reloading an existing order.
    if (Nulo(c.pedido, "CODIGO_ENTIDADE_REPRESENTANTE") || Nulo(c.pedido, "CODIGO_ENTIDADE_CLIENTE") || !Alterado(c))
        return rules::GoOn();
    CadeiaPadroesCliente().Run(c);
    c.tela.AtualizaBotaoFechar();
    return rules::GoOn();
}

Outcome P05_ClienteDoRepresentante(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    const bool regiao = t.vFiltro_digitacao_pedido == "R";
    // In mode "R" with region 4, an unchanged customer is tested against region 4; a changed one
    // against the regions of the representative.
    const sql::FiltroClientes filtro = entrada::FiltroVerificacaoCliente(
        t.vFiltro_digitacao_pedido, Numero(c.pedido, "SEQUENCIAL_REGIAO_VENDA"),
        t.vcodClienteAntigo == t.vcodClienteNovo);
    // The key list must be filled before the statement is opened, since the filter by the
    // representative's regions reads it.
    if (filtro == sql::FiltroClientes::DasRegioesDoRepresentante)
        RegioesDoRepresentanteNaLista(Valor(c.pedido, "CODIGO_REPRESENTANTE"));
    data::TQuery q;
    std::vector<std::pair<const char*, rtl::Variant>> valores{
        {"REPRESENTANTE", Valor(c.pedido, "CODIGO_REPRESENTANTE")},
        {"ENTIDADE_CLIENTE", Valor(c.pedido, "CODIGO_ENTIDADE_CLIENTE")}};
    if (filtro == sql::FiltroClientes::DaRegiao)
        valores.emplace_back("REGIAO", Valor(c.pedido, "SEQUENCIAL_REGIAO_VENDA"));
    Abre(q, sql::ClienteDoRepresentante(filtro), valores);
    // Any row proves that the customer fits the filter.
    if (!q.IsEmpty()) return rules::GoOn();
    Outcome recusa = rules::Warning(entrada::MensagemClienteForaDoRepresentante(regiao));
    // Just in region mode is the refused customer also cleared from the order; otherwise the code
    // stays for correction. The action refers to c, which lives in DBEdit4Exit while the chain
    // runs.
    if (regiao) recusa.Then([&c] { c.pedido.FieldByName("CODIGO_ENTIDADE_CLIENTE").Clear(); });
    return recusa.Focus(t.DBEdit4);
}

Outcome P06_Carga(SaidaCliente& c) {
    // Runs the load just for a changed order with a customer, and not while sair is set.
    if (Nulo(c.pedido, "CODIGO_ENTIDADE_CLIENTE") || !Alterado(c) || c.tela.sair) return rules::GoOn();
    CadeiaCargaCliente().Run(c);
    return rules::GoOn();
}

Outcome P07_CarregaCliente(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    data::TDataSet& p = c.pedido;
    // The charge kind belongs to the previous customer. Cleared here, it is chosen again by
    // P15_EspeciesProprias or P16_EspeciePadrao.
    p.FieldByName("ID_ESPECIE_COBRANCA").Clear();
    t.Q_Entidade.Close();
    t.Q_Entidade.ParamByName("CODIGO_ENTIDADE").Value(Valor(p, "CODIGO_ENTIDADE_CLIENTE"));
    t.Q_Entidade.Open();
    t.Q_Cliente.Close();
    t.Q_Cliente.ParamByName("CODIGO_ENTIDADE").Value(Valor(p, "CODIGO_ENTIDADE_CLIENTE"));
    t.Q_Cliente.ParamByName("CODIGO_EMPRESA").Value(Valor(p, "CODIGO_EMPRESA"));
    t.Q_Cliente.Open();
    const bool achou = !t.Q_Cliente.IsEmpty();
    // When the customer is not found, code and name become null instead of keeping the previous
    // ones. Later steps rely on this: the registration checks skip a null code.
    p.FieldByName("CODIGO_CLIENTE").Value(achou ? Valor(t.Q_Cliente, "CODIGO_CLIENTE") : rtl::Variant::Null());
    p.FieldByName("NOME_CLIENTE").Value(achou ? Valor(t.Q_Cliente, "NOME") : rtl::Variant::Null());
    t.vUf_Cliente = Texto(t.Q_Cliente, "UF");
    t.Tab_Exp->SetVisible(t.vUf_Cliente == "EX");
    return rules::GoOn();
}

Outcome P08_Limites(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    // With no customer row the limits and their caption are left untouched.
    if (t.Q_Cliente.IsEmpty()) return rules::GoOn();
    t.ExibeLimitesMatriz();
    t.Label20->SetCaption(entrada::LegendaLimite(Texto(t.Q_Cliente, "TIPO_LIMITE_PEDIDO")));
    return rules::GoOn();
}

Outcome P09_Descontos(SaidaCliente& c) {
    c.tela.Visualiza_Descontos();
    // This flag is the first that AbreItensOuFocaPendencia looks at, and P24_ClienteAtivo does
    // nothing without it.
    c.tela.Cliente_OK = true;
    return rules::GoOn();
}

Outcome P10_LocalEntrega(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    data::TQuery& q = t.Q_LocalEntrega;
    q.Close();
    q.ParamByName("CODIGO_CLIENTE").Value(Valor(c.pedido, "CODIGO_CLIENTE"));
    q.ParamByName("SEQUENCIAL_LOCAL_ENTREGA").AsFloat(0);
    // An order with no delivery place of its own uses the main address: the parameter gets 0 and
    // the first option is checked. Otherwise it gets 1 and the other option is checked.
    const bool principal = Nulo(c.pedido, "SEQUENCIAL_LOCAL_ENTREGA");
    q.ParamByName("LOCAL_ENTREGA").AsFloat(principal ? 0 : 1);
    (principal ? t.check_enderecoprincipal : t.check_outro)->SetChecked(true);
    q.Open();
    const bool linha = !q.IsEmpty();
    const std::pair<forms::TLabel*, const char*> rotulos[] = {{t.lb_bairro_local_entrega, "BAIRRO_LOCAL_ENTREGA"},
                                                              {t.lb_cidade_local_entrega, "CIDADE_LOCAL_ENTREGA"},
                                                              {t.lb_cep_local_entrega, "CEP_LOCAL_ENTREGA"},
                                                              {t.lb_uf_local_entrega, "UF_LOCAL_ENTREGA"}};
    // The labels are emptied when nothing is found, so the address of the previous customer does
    // not stay on screen.
    for (const auto& [rotulo, coluna] : rotulos) rotulo->SetCaption(linha ? Texto(q, coluna) : std::string());
    return rules::GoOn();
}

Outcome P11_Regiao(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    // A region already on the order survives while the customer is the same. Going from customer
    // 120 to 135 reads the region again from the customer's record, even if one was set.
    if (Numero(c.pedido, "SEQUENCIAL_REGIAO_VENDA") != 0 && t.vcodClienteAntigo == t.vcodClienteNovo)
        return rules::GoOn();
    const rtl::Variant regiao = U_ZAVRO::BuscaCampo("ZAVRO_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE",
                                                    Valor(c.pedido, "CODIGO_CLIENTE"));
    // Leaves before either region field is written, so the order keeps what it had.
    if (regiao.is_clear()) return rules::Information(entrada::kClienteSemRegiao);
    c.pedido.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value(regiao);
    c.pedido.FieldByName("REGIAO_VENDA")
        .Value(U_ZAVRO::BuscaCampo("ZAVRO_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", regiao));
    return rules::GoOn();
}

Outcome P12_Categoria(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    data::TDataSet& p = c.pedido;
    if ((Nulo(p, "SEQUENCIAL_CATEGORIA_PEDIDO") || Alterado(c)) && !t.sair) {
        // The representative and customer for this search are read from the list's MainTable,
        // while the result is written to c.pedido.
        data::TDataSet& cab = Lista(c).MainTable;
        data::TQuery q;
        Abre(q, sql::CategoriasCandidatas(t.vFiltroCategoriaVenda, sql::UsoCategorias::Padrao),
             {{"REPRESENTANTE", Valor(cab, "CODIGO_REPRESENTANTE")}, {"CLIENTE", Valor(cab, "CODIGO_CLIENTE")}});
        if (!q.IsEmpty() &&
            entrada::AssumeCategoriaPadrao(Numero(q, "CATEGORIA_PEDIDO"), Numero(q, "Padrão"), Inserindo(c),
                                           Nulo(p, "SEQUENCIAL_CATEGORIA_PEDIDO"))) {
            p.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value(Valor(q, "Código"));
            p.FieldByName("DESCRICAO_CATEGORIA").Value(Valor(q, "Descrição"));
            // Runs the category field's own exit, so a default goes through the same handling as a
            // typed category.
            t.DBEdit3Exit(nullptr);
        }
    }
    // Set outside the branch, so a category that was already on the order counts as well as one
    // just assumed.
    t.Categoria_OK = Numero(p, "SEQUENCIAL_CATEGORIA_PEDIDO") != 0;
    return rules::GoOn();
}

// The price table's flags for the order list and the item grid.
void MarcasDaTabela(SaidaCliente& c, const data::TDataSet& tabela) {
    // Type "P" with variation 1 sets the first flag, type "I" with variation 1 the second.
    // Variation 2 sets neither, yet still shows both grid columns, which need just a value above
    // 0. The flags are assigned in each case, so those of an earlier table do not linger.
    const std::string tipo = Texto(tabela, "TIPO_QTDE_NEGOCIADA");
    const double variacao = Numero(tabela, "VARIACAO_UNIDADE_VENDIDA");
    Lista(c).vExibirQtdeNegociadaMixProduto = tipo == "P" && variacao == 1;
    Lista(c).vQtdeNegociadaPorItem = tipo == "I" && variacao == 1;
    if (c.tela.cxGridItensDBTV == nullptr) return;
    for (const char* coluna : {"UNIDADES_VENDIDAS", "PRECO_MINIMO"})
        if (grid::Column* col = c.tela.cxGridItensDBTV->column_by_field(coluna)) col->visible = variacao > 0;
}

// Serves the customer's and the representative's tables alike, so both statements must return
// these four columns.
void CopiaTabela(SaidaCliente& c, const data::TDataSet& tabela) {
    data::TDataSet& p = c.pedido;
    p.FieldByName("NUMERO_TABELA").Value(Valor(tabela, "NUMERO_TABELA"));
    p.FieldByName("DESCRICAO_TABELA_PRECO").Value(Valor(tabela, "DESCRICAO"));
    p.FieldByName("TIPO_QTDE_NEGOCIADA").Value(Valor(tabela, "TIPO_QTDE_NEGOCIADA"));
    p.FieldByName("VARIACAO_UNIDADE_VENDIDA").Value(Valor(tabela, "VARIACAO_UNIDADE_VENDIDA"));
}

Outcome P13_TabelaPreco(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    data::TDataSet& p = c.pedido;
    // A customer with sections leaves here, without a price table being chosen and without
    // Secao_OK being set by this step.
    if (Numero(t.Q_Cliente, "TEM_SECAO") != 0) return rules::GoOn();
    t.Secao_OK = true;
    if (!(Nulo(p, "NUMERO_TABELA") || Alterado(c)) || t.sair) return rules::GoOn();
    TF_DigitacaoPedido& lista = Lista(c);
    // The parameter and company queries may be closed or empty; the statements then receive null.
    const rtl::Variant descentralizada = lista.Q_Parametros.Active() && !lista.Q_Parametros.IsEmpty()
                                             ? Valor(lista.Q_Parametros, "tabela_preco_descentralizada")
                                             : rtl::Variant::Null();
    const rtl::Variant empresa = lista.Q_Empresa.Active() && !lista.Q_Empresa.IsEmpty()
                                     ? Valor(lista.Q_Empresa, "codigo_empresa")
                                     : rtl::Variant::Null();
    data::TQuery q;
    Abre(q, sql::TabelasDoCliente(),
         {{"CLIENTE", Valor(p, "CODIGO_CLIENTE")}, {"DESCENTRALIZADA", descentralizada}, {"EMPRESA", empresa}});
    if (!q.IsEmpty()) {
        CopiaTabela(c, q);
        // The first row is taken as the default. With one table the field is locked; with two or
        // more it stays open for another choice.
        Habilita(t.DBEdit5, t.B_TabelaPreco, q.RecordCount() > 1);
        t.TabelaPreco_OK = true;
        MarcasDaTabela(c, q);
    } else {
        Habilita(t.DBEdit5, t.B_TabelaPreco, true);
    }
    // The representative's tables are a fallback, tried just when the order still has no table
    // number.
    if (!Nulo(p, "NUMERO_TABELA")) return rules::GoOn();
    data::TQuery r;
    Abre(r, sql::TabelasDoRepresentante(),
         {{"REPRESENTANTE", Valor(p, "CODIGO_REPRESENTANTE")},
          {"DESCENTRALIZADA", descentralizada},
          {"EMPRESA", empresa}});
    if (r.IsEmpty()) {
        Habilita(t.DBEdit5, t.B_TabelaPreco, true);
    } else if (Numero(r, "QTDE_TABELA") == 1) {
        CopiaTabela(c, r);
        Habilita(t.DBEdit5, t.B_TabelaPreco, false);
        t.TabelaPreco_OK = true;
        MarcasDaTabela(c, r);
    }
    return rules::GoOn();
}

void CopiaCondicao(SaidaCliente& c, const data::TDataSet& condicao) {
    data::TDataSet& p = c.pedido;
    p.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value(Valor(condicao, "CODIGO_CONDICAO_PAGAMENTO"));
    p.FieldByName("DESCRICAO_CONDICAO_PAGAMENTO").Value(Valor(condicao, "DESCRICAO"));
    // The statement gives the code, and the sequential is looked up from it. P15 and P16 need a
    // payment condition's sequential to find the charge kind, so this has to be filled before
    // them.
    p.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
        .Value(U_ZAVRO::BuscaCampo("ZAVRO_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                   "CODIGO_CONDICAO_PAGAMENTO", Valor(condicao, "CODIGO_CONDICAO_PAGAMENTO")));
}

Outcome P14_CondicaoPagamento(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    data::TDataSet& p = c.pedido;
    if (!(Nulo(p, "CODIGO_CONDICAO_PAGAMENTO") || Alterado(c)) || t.sair) return rules::GoOn();
    // The price table is part of the search, which is why P13_TabelaPreco comes earlier in the
    // chain.
    const std::vector<std::pair<const char*, rtl::Variant>> valores{
        {"CLIENTE", Valor(p, "CODIGO_CLIENTE")}, {"NUMERO_TABELA", rtl::Variant(Texto(p, "NUMERO_TABELA"))}};
    data::TQuery q;
    Abre(q, sql::CondicoesDoCliente(false), valores);
    // Exactly one condition is final: it is copied, the field is locked and the part is marked
    // done. With none or several, the second statement offers its first row as a suggestion and
    // the field stays free.
    if (q.RecordCount() == 1) {
        CopiaCondicao(c, q);
        Habilita(t.DBEdit6, t.B_CondicaoPagamento, false);
        t.CondicaoPagamento_OK = true;
        return rules::GoOn();
    }
    Abre(q, sql::CondicoesDoCliente(true), valores);
    if (!q.IsEmpty()) CopiaCondicao(c, q);
    Habilita(t.DBEdit6, t.B_CondicaoPagamento, true);
    return rules::GoOn();
}

// Makes the field read-only instead of disabling it as Habilita does, and leaves its colour alone.
void TravaEspecie(TF_DigitacaoPedidoDetalhe& t) {
    t.DBEdit11->ReadOnly = true;
    t.B_EspeciePagamento->SetEnabled(false);
}

// The one kind of the customer (or representative) goes through the payment
// kind's own exit.
void EspecieUnica(SaidaCliente& c, const rtl::Variant& id) {
    c.pedido.FieldByName("ID_ESPECIE_COBRANCA").Value(id);
    c.tela.DBEdit11Exit(&c.tela);
    TravaEspecie(c.tela);
}

// Closed or empty parameters read as 0, meaning the setting is off. P15 then falls back on the
// representative, and P16 leaves the field open unless there is a single kind.
double BuscaEspecieCobrancaVenda(TF_DigitacaoPedido& lista) {
    return lista.Q_Parametros.Active() && !lista.Q_Parametros.IsEmpty()
               ? Numero(lista.Q_Parametros, "busca_especie_cobranca_venda")
               : 0;
}

Outcome P15_EspeciesProprias(SaidaCliente& c) {
    if (!Editando(c)) return rules::GoOn();
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    data::TDataSet& p = c.pedido;
    data::TQuery q;
    Abre(q, sql::ContaEspeciesCliente(), {{"CLIENTE", Valor(p, "CODIGO_CLIENTE")}});
    // One kind is taken at once; two or more are left to P16_EspeciePadrao. With none, the default
    // search is used if its parameter is on, otherwise the sole kind of the representative.
    const double especies = Numero(q, "QTDE");
    if (especies == 1) {
        EspecieUnica(c, Valor(q, "ID_ESPECIE_COBRANCA"));
        return rules::GoOn();
    }
    if (especies != 0) return rules::GoOn();
    TF_DigitacaoPedido& lista = Lista(c);
    if (BuscaEspecieCobrancaVenda(lista) != 0) {
        data::TDataSet& cab = lista.MainTable;
        p.FieldByName("ID_ESPECIE_COBRANCA")
            .AsFloat(t.buscaEspecieCobrancaPadrao(Numero(cab, "CODIGO_EMPRESA"), Numero(p, "CODIGO_CLIENTE"),
                                                  Numero(p, "SEQUENCIAL_CATEGORIA_PEDIDO"),
                                                  Numero(cab, "SEQUENCIAL_CONDICAO_PAGAMENTO")));
        // If the kind has no record, its description and minimum text are not touched.
        if (auto especie = U_ZAVRO::BuscaRegistro("ZAVRO_FIN.ESPECIE_COBRANCA",
                                                  "DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA",
                                                  "ID_ESPECIE_COBRANCA", Valor(p, "ID_ESPECIE_COBRANCA"))) {
            p.FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsString(especie->ParamByName("DESCRICAO").AsString());
            const std::string valor = especie->ParamByName("VALOR_MINIMO_PARCELA").AsString();
            p.FieldByName("DESCR_VALOR_MIN_PARCELA")
                .AsString(entrada::ValorMinimoParcela(especie->ParamByName("VALIDA_MINIMO_PARCELAS").AsString() == "1",
                                                      valor.empty() ? 0 : rtl::StrToFloat(valor)));
        }
        TravaEspecie(t);
        return rules::GoOn();
    }
    Abre(q, sql::ContaEspeciesRepresentante(), {{"CODIGO_REPRESENTANTE", Valor(p, "CODIGO_REPRESENTANTE")}});
    if (Numero(q, "QTDE") == 1) EspecieUnica(c, Valor(q, "ID_ESPECIE_COBRANCA"));
    return rules::GoOn();
}

// Also copies the kind's type, which P19_SituacaoPagamento reads to decide on its panel.
void TomaEspecie(SaidaCliente& c, const data::TDataSet& especie) {
    data::TDataSet& p = c.pedido;
    p.FieldByName("ID_ESPECIE_COBRANCA").Value(Valor(especie, "ID_ESPECIE_COBRANCA"));
    p.FieldByName("DESCRICAO_ESPECIE_COBRANCA").Value(Valor(especie, "DESCRICAO"));
    p.FieldByName("TIPO_ESPECIE_COBRANCA").Value(Valor(especie, "TIPO"));
    p.FieldByName("DESCR_VALOR_MIN_PARCELA")
        .AsString(entrada::ValorMinimoParcela(Numero(especie, "VALIDA_MINIMO_PARCELAS") == 1,
                                              Numero(especie, "VALOR_MINIMO_PARCELA")));
}

Outcome P16_EspeciePadrao(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    data::TDataSet& p = c.pedido;
    if (!(Nulo(p, "ID_ESPECIE_COBRANCA") || Alterado(c)) || t.sair) return rules::GoOn();
    t.especie_pagamento_cliente_padrao = 0;
    data::TQuery q;
    Abre(q, sql::EspeciesPermitidasCliente(),
         {{"SEQUENCIAL_CONDICAO_PAGAMENTO", Valor(p, "SEQUENCIAL_CONDICAO_PAGAMENTO")},
          {"CLIENTE", Valor(p, "CODIGO_CLIENTE")}});
    // These two are counts of kinds and of defaults, kept on the screen object. With 3 kinds and 1
    // default the default is taken; with 3 and 0 the representative's sole kind is tried. With 0
    // kinds nothing is copied, so what P15 chose remains.
    t.especie_pagamento_cliente = static_cast<int>(Numero(q, "ESPECIE_COBRANCA"));
    t.especie_pagamento_cliente_padrao = static_cast<int>(Numero(q, "TOTAL_PADRAO"));
    if (t.especie_pagamento_cliente == 1) {
        TomaEspecie(c, q);
        Habilita(t.DBEdit11, t.B_EspeciePagamento, false);
        t.EspeciePagamento_OK = true;
    } else {
        if (t.especie_pagamento_cliente_padrao == 1) TomaEspecie(c, q);
        // Without a single kind the field is open, except when the default search is on, where the
        // choice is not the user's.
        Habilita(t.DBEdit11, t.B_EspeciePagamento, BuscaEspecieCobrancaVenda(Lista(c)) == 0);
    }
    if (t.especie_pagamento_cliente > 1 && t.especie_pagamento_cliente_padrao == 0) {
        data::TQuery r;
        Abre(r, sql::EspeciesRepresentante(), {{"REPRESENTANTE", Valor(p, "CODIGO_REPRESENTANTE")}});
        if (r.RecordCount() == 1) TomaEspecie(c, r);
    }
    return rules::GoOn();
}

// The last row's first missing registration item refuses the customer.
Outcome Cadastro(bool entidade, const std::string& texto, const char* parametro, const rtl::Variant& valor) {
    data::TQuery q;
    Abre(q, texto, {{parametro, valor}});
    // No row to judge is no refusal; just a row with a gap in it is.
    if (q.IsEmpty()) return rules::GoOn();
    q.Last();
    entrada::Cadastro c{.tem_cep = !Nulo(q, "CEP"),
                        .cep = Texto(q, "CEP"),
                        .tem_cidade = !Nulo(q, "ID_CIDADE"),
                        .id_cidade = Texto(q, "ID_CIDADE"),
                        .cidade = Texto(q, "DESCRICAO"),
                        .tem_ibge = !Nulo(q, "CODIGO_MUNICIPIO_IBGE")};
    const std::string falta = entrada::FaltaNoCadastro(entidade, c);
    return falta.empty() ? rules::GoOn() : rules::Warning(falta);
}

Outcome P17_CadastroEntidade(SaidaCliente& c) {
    // P07_CarregaCliente writes a null code for an unknown customer, and there is then no
    // registration to check.
    if (Nulo(c.pedido, "CODIGO_CLIENTE")) return rules::GoOn();
    return Cadastro(true, sql::CadastroEntidadeCliente(), "CODIGO_ENTIDADE",
                    Valor(c.pedido, "CODIGO_ENTIDADE_CLIENTE"));
}

Outcome P18_CadastroEndereco(SaidaCliente& c) {
    if (Nulo(c.pedido, "CODIGO_CLIENTE")) return rules::GoOn();
    return Cadastro(false, sql::CadastroEnderecoCliente(), "CODIGO_CLIENTE", Valor(c.pedido, "CODIGO_CLIENTE"));
}

Outcome P19_SituacaoPagamento(SaidaCliente& c) {
    // Depends on the type set by the charge kind steps, so it must follow them. The panels are
    // adjusted after the visibility changes, since that alters what has to be laid out.
    c.tela.pnlSituacaoPagamento->SetVisible(Texto(c.pedido, "TIPO_ESPECIE_COBRANCA") == "CT");
    c.tela.AjustaPainelSituacaoCliente();
    return rules::GoOn();
}

}  // namespace

namespace {

Outcome P20_Completo(SaidaCliente& c) {
    // An order being edited already went through this; just a new one moves on by itself to its
    // items or to the first missing part.
    if (!Inserindo(c) || !c.tela.Agente_OK) return rules::GoOn();
    AbreItensOuFocaPendencia(c.tela, true, true);
    return rules::GoOn();
}

Outcome P21_Descontos(SaidaCliente& c) {
    // P09_Descontos runs just as part of the load, so this call covers the exits that skip the
    // load.
    c.tela.Visualiza_Descontos();
    return rules::GoOn();
}

Outcome P22_Frete(SaidaCliente& c) {
    // An unchanged customer keeps its freight mode. A new one resets the credit-limit flag before
    // the default freight mode is looked up.
    if (c.tela.vcodClienteAntigo == c.tela.vcodClienteNovo) return rules::GoOn();
    c.tela.vExecutouAtualizacaoLimiteCredCliente = false;
    c.tela.BuscaModalidadeFretePadrao();
    return rules::GoOn();
}

Outcome P23_Credito(SaidaCliente& c) {
    // Needs just a customer on the order, so the credit is loaded again on an exit without changes
    // too.
    if (!rtl::Trim(Texto(c.pedido, "CODIGO_ENTIDADE_CLIENTE")).empty()) c.tela.CarregaCreditoCliente();
    return rules::GoOn();
}

Outcome P24_ClienteAtivo(SaidaCliente& c) {
    if (!c.tela.Cliente_OK) return rules::GoOn();
    const rtl::Variant entidade =
        U_ZAVRO::BuscaCampo("ZAVRO_FIN.CLIENTE", "id_entidade", "codigo_cliente", Valor(c.pedido, "CODIGO_CLIENTE"));
    // No customer code: nothing to test (a missing entity is no inactive one).
    if (entidade.is_clear()) return rules::GoOn();
    // The test uses the entity linked to the loaded customer code, so it has to come after the
    // load.
    if (U_ZAVRO::EntidadeAtiva(entidade.as_float()) == 0) return rules::Error(entrada::kClienteInativo);
    return rules::GoOn();
}

}  // namespace

void AbreItensOuFocaPendencia(TF_DigitacaoPedidoDetalhe& t, bool focaPendencia, bool testaSecao) {
    // The order here is the order of the foco list below. With testaSecao false the section counts
    // as done. If the first three are done and TabelaPreco_OK is false, the index is 3 and the
    // focus goes to DBEdit3.
    const std::array<bool, entrada::kPendencias> flags{t.Cliente_OK,         t.Secao_OK || !testaSecao,
                                                       t.Categoria_OK,       t.TabelaPreco_OK,
                                                       t.CondicaoPagamento_OK, t.EspeciePagamento_OK,
                                                       t.NotaDevolucao_Ok,   t.DataEntrega_OK,
                                                       t.QuantidadePrevista_OK};
    const int pendencia = entrada::PrimeiraPendencia(flags);
    if (pendencia == entrada::kPendencias) {
        t.B_Adiciona->Click();
        // Orders of origin "BO" get extra ways to add items, which are shown but disabled once the
        // order is "Faturado".
        if (t.Lista().origem != "BO") return;
        t.gbAdicionaItensBO->SetVisible(true);
        t.IncluirProdutodoBoletimOcorrncia1->Visible = true;
        t.IncluirProdutoComposio1->Visible = true;
        U_ZAVRO::HabilitaControles(*t.gbAdicionaItensBO, Texto(*t.MainTable, "SITUACAO_PED") != "Faturado");
        return;
    }
    if (!focaPendencia) return;
    // Each missing part focuses the control before its own.
    forms::TWinControl* const foco[entrada::kPendencias] = {t.DBEdit1, t.DBEdit4,         t.DBEdit9,
                                                            t.DBEdit3, t.DBEdit5,         t.DBEdit6,
                                                            t.DBEdit11, t.DBNotaDevolucao, t.edtQuantidadePrevista};
    // Moving the focus is a convenience: if it throws, the error is swallowed and the caller goes
    // on.
    try {
        forms::TWinControl* alvo = foco[pendencia];
        if (alvo->CanFocus()) alvo->SetFocus();
    } catch (const std::exception&) {
    }
}

// The order matters. The first step loads the customer the others read; the price table precedes
// the payment condition, which precedes the charge kinds; the payment panel follows those, and the
// completeness step comes last because it reads the flags set on the way. The chain is built on
// the first call and shared afterwards.
const rules::Chain<SaidaCliente>& CadeiaCargaCliente() {
    static const rules::Chain<SaidaCliente> cadeia{"DBEdit4Exit",
                                                   {{"carrega o cliente", P07_CarregaCliente},
                                                    {"limites", P08_Limites},
                                                    {"descontos e cliente ok", P09_Descontos},
                                                    {"local de entrega", P10_LocalEntrega},
                                                    {"região de venda", P11_Regiao},
                                                    {"categoria padrão", P12_Categoria},
                                                    {"tabela de preço", P13_TabelaPreco},
                                                    {"condição de pagamento", P14_CondicaoPagamento},
                                                    {"espécies do cliente", P15_EspeciesProprias},
                                                    {"espécie padrão", P16_EspeciePadrao},
                                                    {"cadastro da entidade", P17_CadastroEntidade},
                                                    {"endereço do cliente", P18_CadastroEndereco},
                                                    {"situação de pagamento", P19_SituacaoPagamento},
                                                    {"pedido completo", P20_Completo}}};
    return cadeia;
}

// The customer is checked against the representative ahead of the load that replaces the order's
// defaults.
const rules::Chain<SaidaCliente>& CadeiaPadroesCliente() {
    static const rules::Chain<SaidaCliente> cadeia{
        "DBEdit4Exit", {{"cliente do representante", P05_ClienteDoRepresentante}, {"carga do cliente", P06_Carga}}};
    return cadeia;
}

// Representative and new code must be known before the defaults, and the steps after them work on
// the customer already loaded. P04_Padroes runs the other two chains from inside this one.
const rules::Chain<SaidaCliente>& CadeiaSaidaCliente() {
    static const rules::Chain<SaidaCliente> cadeia{"DBEdit4Exit",
                                                   {{"representante do cliente", P02_RepresentanteDoCliente},
                                                    {"cliente novo", P03_ClienteNovo},
                                                    {"padrões do cliente", P04_Padroes},
                                                    {"descontos", P21_Descontos},
                                                    {"modalidade de frete", P22_Frete},
                                                    {"crédito", P23_Credito},
                                                    {"cliente ativo", P24_ClienteAtivo}}};
    return cadeia;
}

// ---------------------------------------------------------------- the screen

void TF_DigitacaoPedidoDetalhe::DBEdit4Enter(forms::TObject*) {
    // Keeps the code from before any change; without it the exit could not tell a new customer
    // from the same one.
    vcodClienteAntigo = Numero(*MainTable, "CODIGO_ENTIDADE_CLIENTE");
}

void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(forms::TObject* Sender) {
    data::TDataSet& pedido = *MainTable;
    // An emptied field runs no step. It just clears the customer's code, name and state, and those
    // only while the order can be written.
    if (rtl::Trim(DBEdit4->Text()).empty()) {
        if (data::IsEditing(pedido.State())) {
            pedido.FieldByName("CODIGO_CLIENTE").Clear();
            pedido.FieldByName("NOME_CLIENTE").Clear();
            vUf_Cliente.clear();
        }
        return;
    }
    // The steps move the focus and run other exits, which can bring control back here; a nested
    // call leaves at once.
    if (saindo_cliente_) return;
    saindo_cliente_ = true;
    // The destructor lowers the flag even when a step throws. Otherwise one failure would disable
    // this exit for as long as the screen lives.
    struct Fim {
        bool& saindo;
        ~Fim() { saindo = false; }
    } fim{saindo_cliente_};
    SaidaCliente c{*this, pedido, Sender};
    CadeiaSaidaCliente().Run(c);
}

void TF_DigitacaoPedidoDetalhe::B_ClienteClick(forms::TObject* Sender) {
    data::TDataSet& pedido = *MainTable;
    const sql::FiltroClientes filtro = entrada::FiltroPesquisaClientes(
        vFiltro_digitacao_pedido, !rtl::Trim(Texto(pedido, "CODIGO_REPRESENTANTE")).empty(),
        !Nulo(pedido, "CODIGO_ENTIDADE_REPRESENTANTE"), Numero(pedido, "SEQUENCIAL_REGIAO_VENDA"));
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
    // As in P05_ClienteDoRepresentante, the key list has to be ready before the filtered statement
    // runs.
    if (filtro == sql::FiltroClientes::DasRegioesDoRepresentante)
        RegioesDoRepresentanteNaLista(Valor(pedido, "CODIGO_REPRESENTANTE"));
    forms::BoundSql consulta{sql::PesquisaClientes(filtro), {}};
    // Values are added to match the filter: none without one, the representative for the others,
    // and the region as well for DaRegiao.
    if (filtro != sql::FiltroClientes::Nenhum)
        consulta.params.emplace_back(
            "REPRESENTANTE",
            rtl::Variant(static_cast<double>(entrada::InteiroOuZero(Texto(pedido, "CODIGO_REPRESENTANTE")))));
    if (filtro == sql::FiltroClientes::DaRegiao)
        consulta.params.emplace_back("REGIAO", Valor(pedido, "SEQUENCIAL_REGIAO_VENDA"));
    const rtl::Variant escolha = PesquisaCliente.binding().dialog(forms::LookupSearch{consulta, 1, 2, 3, true, ""});
    // Closing the dialog without a choice leaves the order as it was, not even put into edit.
    if (escolha.is_clear()) return;
    pedido.Edit();
    pedido.FieldByName("CODIGO_ENTIDADE_CLIENTE").Value(escolha);
    if (entrada::EscolhaRodaSaida(filtro))
        DBEdit4Exit(Sender);
    else
        BuscaRepresentanteCliente();
}

}  // namespace pedidos
