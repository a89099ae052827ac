/*
 * Builds the SQL that lists the price tables of an order's client or representative, refreshes
 * each item's minimum price in the grid, and decides whether the order header may be saved. The
 * free functions hold the decisions, texts and arithmetic and touch neither screen nor database;
 * the screen's methods gather values from MainTable, the grid and the list and pass them on. For
 * minimum prices, AtualizaPrecoMinimoItens goes row by row through AbreRegraPreco, which leaves
 * its result in the shared query Q_PPL_TABELA_PRECO, so it must be read before the next row
 * reopens it.
 */
#include "sales/order_detail/regra_preco_pedido.hpp"

#include <cmath>
#include <string_view>

#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/grid/table_view.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/variant.hpp"
#include "core/shared/u_zavro.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/grade_itens_pedido.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace sql_regra_preco {

// The function is called in FROM, so its result is read like table rows. AbreRegraPreco binds all
// fifteen parameters by these names; renaming one here means renaming it there too.
std::string Q_PPL_TABELA_PRECO() {
    return R"SQL(SELECT PPL.*
  FROM ZAVRO_VEN.PKG_TABELA_PRECO__PPL_TABELA_PRECO(
         CAST(:SEQ_TABELA_PRECO AS numeric), CAST(:SEQ_PRODUTO AS numeric), CAST(:CODIGO_EMPRESA AS numeric),
         CAST(:CODIGO_CLIENTE AS numeric), CAST(:SEQ_CONDICAO_PAGAMENTO AS numeric), CAST(:DATA AS timestamp),
         CAST(:SEQUENCIAL_LINHA AS numeric), CAST(:SEQUENCIAL_REGIAO_VENDA AS numeric),
         CAST(:CODIGO_REPRESENTANTE AS numeric), CAST(:SEQ_ESPECIE_COBRANCA AS numeric),
         CAST(:ID_SECAO_COMERCIAL AS numeric), CAST(:PESO AS numeric), CAST(:QUANTIDADE_PREVISTA AS numeric),
         CAST(:SEQUENCIAL_ITEM_PEDIDO AS numeric), CAST(:ID_CAMPANHA_FIFO AS numeric)) PPL)SQL";
}

// Description and number come out twice, once under a quoted alias and once under the plain column
// name. The lower-case placeholder is what alimentaSqlTabelaPreco binds.
std::string Q_VerificaTabelaPrecoCliente() {
    return "SELECT T.descricao \"Descrição\", T.Numero_Tabela \"Número\", t.descricao, t.sequencial_tabela_preco,\n"
           "       t.numero_tabela, T.variacao_unidade_vendida, T.tipo_qtde_negociada\n"
           "  FROM ZAVRO_FIN.CLIENTE_TABELA_PRECO C\n"
           "  JOIN ZAVRO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
           " WHERE C.CODIGO_CLIENTE = CAST(:codigo_cliente AS numeric)\n"
           " ORDER BY t.numero_tabela";
}

}  // namespace sql_regra_preco

// The first test that matches decides. A refatured order passes only from origin BO, so the same
// header coming from CA is refused; a cancelled one passes only with distributed orders. Whatever
// survives must still come from CA or BO and carry no seal.
bool PodeGravarCabecalho(const SituacaoCabecalho& s) {
    if (s.derivado) return false;
    if (s.fechado == 1) return false;
    if (s.situacao == "Faturado") return false;
    if (s.refaturado == 1 && s.origem != "BO") return false;
    if (s.condicao == "FATURADO") return false;
    if (s.condicao == "CANCELADO" && !s.possui_distribuidos) return false;
    if (s.origem != "CA" && s.origem != "BO") return false;
    return !s.com_lacre;
}

// Turns the parameterised client query into text that runs without binding, by writing the client
// code in place of the placeholder.
std::string SqlTabelasDoCliente(const std::string& texto, const std::string& cliente) {
    std::string r = texto;
    // Upper-casing comes first because the search below is case-sensitive and the query writes the
    // placeholder in lower case. Only a to z change; the bytes of accented letters stay as they
    // are.
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const std::string parametro = ":CODIGO_CLIENTE";
    // The search resumes after the inserted code, so replaced text is not scanned again.
    for (std::size_t p = r.find(parametro); p != std::string::npos; p = r.find(parametro, p + cliente.size()))
        r.replace(p, parametro.size(), cliente);
    return r;
}

std::string SqlTabelasDoRepresentante(const std::string& tipo, const std::string& representante,
                                      const std::string& empresa) {
    // Type L gets just the two columns with quoted aliases; any other type also gets the table's
    // key, unit variation and negotiated quantity type.
    const std::string colunas =
        tipo == "L" ? "SELECT /*PRG#270*/ T.descricao \"Descrição\", T.Numero_Tabela \"Número\""
                    : "SELECT  T.descricao , T.numero_tabela, T.sequencial_tabela_preco, T.variacao_unidade_vendida, "
                      "T.tipo_qtde_negociada ";
    std::string r = colunas +
                    " FROM ZAVRO_VEN.Tabela_Preco T, ZAVRO_VEN.Tabela_Preco_Representante TR WHERE "
                    "TR.Sequencial_Tabela_preco = T.Sequencial_Tabela_preco   AND TR.Codigo_Representante = " +
                    representante + " AND T.Cancelado <> 1";
    // An empty company means no company filter, so tables of all companies are listed.
    if (!empresa.empty()) r += " AND T.Codigo_Empresa = " + empresa;
    return r;
}

// With the mix on, the larger of the two totals counts: 100 expected against 80 in items gives
// 100, and 120 in items gives 120. With it off, both are ignored and the line's own quantity is
// used.
double QuantidadeDoMinimo(bool mix, double prevista, double total_itens, double fator) {
    if (!mix) return fator;
    return prevista >= total_itens ? prevista : total_itens;
}

double Arredonda(unsigned char n, double x) {
    long double escala = 1;
    for (unsigned char i = 0; i < n; ++i) escala *= 10;
    // rint follows the current rounding mode, by default halves to even: 0.125 with two places
    // becomes 12.5, then 12, so 0.12 and not 0.13.
    return static_cast<double>(std::rint(static_cast<long double>(x) * escala) / escala);
}

// Cuts towards zero without rounding: 1.239 with two places gives 123.9, then 123, so 1.23.
double TruncaDecimais(unsigned char n, double x) {
    const double escala = std::pow(10.0, n);
    const double produto = x * escala;
    return std::trunc(produto) * (1 / escala);
}

double Truncar(double Valor) {
    const double inteiro = std::trunc(Valor);
    // The small addition makes up for fractions stored slightly below their decimal value. For
    // 2.345 it gives about 34.5001, so the third decimal reads as 5 and the result is 2.35; 2.344
    // gives 34.4001 and stays 2.34.
    const double a = (Valor - inteiro) * 100 + 0.0001;
    double r = inteiro + std::trunc(a) / 100;
    if (std::trunc((a - std::trunc(a)) * 10) >= 5) r += 0.01;
    return r;
}

namespace {

// A code put into a statement: only its digits (and sign and decimal mark)
// can reach the text, whatever the field holds.
std::string CodigoNumerico(const data::TDataSet& d, std::string_view campo) {
    const std::string texto = campos_item::Texto(d, campo);
    // One foreign character discards the whole text instead of being stripped: "12A" yields an
    // empty string, not "12".
    for (char c : texto)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.')) return std::string();
    return texto;
}

// Empty cells and values that fail to convert both become 0, so callers can't tell them from a
// real zero.
double NumeroDaGrade(const rtl::Variant& v) {
    if (v.is_clear()) return 0;
    try {
        return v.as_float();
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// The arguments are nearly all doubles, so two swapped ones still compile; their order also
// differs from the binding order below, with the date last. The query is closed before rebinding
// so that Open runs it again with the new values.
void TF_DigitacaoPedidoDetalhe::AbreRegraPreco(double tabela, double produto, double empresa, double cliente,
                                               double condicao, double linha, double regiao, double representante,
                                               double especie, double secao, double peso, double quantidadePrevista,
                                               double item, double campanha, rtl::TDateTime data) {
    data::TQuery& q = Q_PPL_TABELA_PRECO;
    q.Close();
    q.ParamByName("SEQ_TABELA_PRECO").AsFloat(tabela);
    q.ParamByName("SEQ_PRODUTO").AsFloat(produto);
    q.ParamByName("CODIGO_EMPRESA").AsFloat(empresa);
    q.ParamByName("CODIGO_CLIENTE").AsFloat(cliente);
    q.ParamByName("SEQ_CONDICAO_PAGAMENTO").AsFloat(condicao);
    q.ParamByName("DATA").AsDateTime(data);
    q.ParamByName("SEQUENCIAL_LINHA").AsFloat(linha);
    q.ParamByName("SEQUENCIAL_REGIAO_VENDA").AsFloat(regiao);
    q.ParamByName("CODIGO_REPRESENTANTE").AsFloat(representante);
    q.ParamByName("SEQ_ESPECIE_COBRANCA").AsFloat(especie);
    q.ParamByName("ID_SECAO_COMERCIAL").AsFloat(secao);
    q.ParamByName("PESO").AsFloat(peso);
    q.ParamByName("QUANTIDADE_PREVISTA").AsFloat(quantidadePrevista);
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(item);
    q.ParamByName("ID_CAMPANHA_FIFO").AsFloat(campanha);
    q.Open();
}

void TF_DigitacaoPedidoDetalhe::AtualizaPrecoMinimoItens() {
    if (MainTable == nullptr || cxGridItensDBTV == nullptr) return;
    const data::TDataSet& cab = *MainTable;
    // A closed order keeps the minimum prices already on display.
    if (campos_item::Numero(cab, "FECHADO") > 0) return;
    if (campos_item::Numero(cab, "VARIACAO_UNIDADE_VENDIDA") > 0 && pnlMensagemGrid != nullptr)
        pnlMensagemGrid->SetVisible(false);
    grid::TableView& v = *cxGridItensDBTV;
    grid::Column* coluna = ColunaItem(*this, "PRECO_MINIMO");
    const bool mix = Lista().vExibirQtdeNegociadaMixProduto;
    const double prevista = campos_item::Numero(cab, "QUANTIDADE_PREVISTA");
    rtl::TDateTime emissao = 0;
    if (const data::TField* f = cab.FindField("DATA_EMISSAO"); f != nullptr && !f->IsNull()) emissao = f->AsDateTime();
    const auto n = [&](std::string_view campo) { return campos_item::Numero(cab, campo); };
    for (int r = 0; r < v.record_count(); ++r) {
        const auto linha = [&](std::string_view campo) { return NumeroDaGrade(v.value(r, campo)); };
        // A line without its own price table falls back to the header's.
        const double tabela = linha("SEQUENCIAL_TABELA_PRECO") != 0 ? linha("SEQUENCIAL_TABELA_PRECO")
                                                                      : n("SEQUENCIAL_TABELA_PRECO");
        const double quantidade =
            QuantidadeDoMinimo(mix, prevista, linha("TOTAL_QUANTIDADE_ITEM"), linha("QUANTIDADE_ITEM_FATOR"));
        // Weight goes in as 0; header values repeat for each row while product, line, item and
        // campaign come from the grid. This costs one query per row.
        AbreRegraPreco(tabela, linha("SEQUENCIAL_PRODUTO"), n("CODIGO_EMPRESA"), n("CODIGO_CLIENTE"),
                       n("SEQUENCIAL_CONDICAO_PAGAMENTO"), linha("SEQUENCIAL_LINHA"), n("SEQUENCIAL_REGIAO_VENDA"),
                       n("CODIGO_REPRESENTANTE"), n("ID_ESPECIE_COBRANCA"), n("ID_SECAO_COMERCIAL"), 0, quantidade,
                       linha("SEQUENCIAL_ITEM_PEDIDO"), linha("ID_CAMPANHA_FIFO"), emissao);
        // No row from the price rule shows as a minimum of zero.
        const double minimo = Q_PPL_TABELA_PRECO.IsEmpty() ? 0 : campos_item::Numero(Q_PPL_TABELA_PRECO, "PRECO_MINIMO");
        if (coluna != nullptr) v.set_display_text(r, *coluna, rtl::FormatFloat("###,##0.0000", minimo));
    }
}

void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar() {
    // For any other configured value the method leaves vIndiceDolar untouched rather than clearing
    // it.
    if (rtl::VarToStr(U_ZAVRO::LeConfiguracao("codigo_pais_empresa")) != "5860") return;
    data::TQuery q;
    q.SQL.SetText(
        " SELECT I.DESCRICAO, I.CODIGO_INDICE FROM ZAVRO_VEN.TABELA_PRECO P, ZAVRO_FIN.INDICE I\n"
        "WHERE P.NUMERO_TABELA = CAST(NULLIF(:NUMERO_TABELA, '') AS numeric)"
        " AND p.CODIGO_EMPRESA = CAST(NULLIF(:CODIGO_EMPRESA, '') AS numeric) AND P.CODIGO_INDICE = I.CODIGO_INDICE");
    // The values go in as text; NULLIF turns an empty one into null, which equals nothing, so no
    // row comes back and the index becomes 0.
    q.ParamByName("NUMERO_TABELA").AsString(campos_item::Texto(*MainTable, "NUMERO_TABELA"));
    q.ParamByName("CODIGO_EMPRESA").AsString(campos_item::Texto(Lista().Q_Empresa, "codigo_empresa"));
    q.Open();
    vIndiceDolar = q.IsEmpty() ? 0 : campos_item::Numero(q, "CODIGO_INDICE");
}

// Only a setting equal to 1 turns price tables on; a missing or non-numeric one counts as off
// instead of raising an error.
bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco() {
    try {
        const rtl::Variant v = U_ZAVRO::LeConfiguracao("UTILIZA_TABELA_PRECO");
        return !v.is_clear() && v.as_float() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

// Takes a snapshot of the header for PodeGravarCabecalho, which makes the decision.
bool TF_DigitacaoPedidoDetalhe::alterarPedido() {
    const data::TDataSet& cab = *MainTable;
    SituacaoCabecalho s{.derivado = !campos_item::Nulo(cab, "SEQUENCIAL_PEDIDO_ORIGEM"),
                        .fechado = campos_item::Numero(cab, "FECHADO"),
                        .situacao = campos_item::Texto(cab, "SITUACAO_PED"),
                        .refaturado = campos_item::Numero(cab, "PEDIDO_REFATURADO"),
                        .condicao = campos_item::Texto(cab, "CONDICAO_PEDIDO"),
                        .origem = Lista().origem,
                        .com_lacre = !campos_item::Nulo(cab, "NUMERO_LACRE")};
    // Asked only when the earlier tests have not decided, as it reads the server.
    if (!s.derivado && s.fechado != 1 && s.situacao != "Faturado" && !(s.refaturado == 1 && s.origem != "BO") &&
        s.condicao == "CANCELADO")
        s.possui_distribuidos = PossuiPedidosDistribuidos();
    return PodeGravarCabecalho(s);
}

// Returns SQL text, not rows. The client's own tables win: if the query finds any, its text is
// reused and Tipo plays no part; otherwise the representative's tables are listed in the columns
// Tipo selects.
std::string TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const std::string& Tipo) {
    const data::TDataSet& cab = *MainTable;
    data::TQuery& q = Q_VerificaTabelaPrecoCliente;
    q.Close();
    q.ParamByName("codigo_cliente").AsFloat(campos_item::Numero(cab, "CODIGO_CLIENTE"));
    q.Open();
    if (!q.IsEmpty()) return SqlTabelasDoCliente(q.SQL.Text(), CodigoNumerico(cab, "CODIGO_CLIENTE"));
    TF_DigitacaoPedido& lista = Lista();
    std::string empresa;
    // The company narrows the list only when the parameters are open and price tables are
    // decentralised; otherwise it stays empty and adds no filter.
    if (lista.Q_Parametros.Active() && campos_item::Numero(lista.Q_Parametros, "tabela_preco_descentralizada") == 1)
        empresa = CodigoNumerico(lista.Q_Empresa, "CODIGO_EMPRESA");
    return SqlTabelasDoRepresentante(Tipo, CodigoNumerico(cab, "CODIGO_REPRESENTANTE"), empresa);
}

}  // namespace pedidos
