#pragma once
// The validation of an order header before it is posted: whatever the order
// detail let through field by field is checked again as a whole, and the
// keys behind the codes on screen are derived again, every time the header
// is saved. One ordered chain: the first step that refuses decides the
// message, and later steps read columns earlier ones derived.
//
// Each step is a plain function of CabecalhoEmValidacao (the header record,
// the list's settings, the open detail, the services it calls), run alone by
// the tests and in order by ValidacaoCabecalhoPedido(). Every statement runs
// on the caller's connection inside the save transaction, so a refusal
// after a write (the reserved number, the registry's occurrence, the end of
// a store-chain distribution) is undone with the save.
#include <functional>
#include <optional>
#include <string>

#include "platform/forms/blocks/rule_chain.hpp"
#include "sales/orders/regras_cabecalho_pedido.hpp"

namespace data {
class TDataSet;
}

namespace pedidos {

class TF_DigitacaoPedido;

// What the list holds that the validation reads.
struct ConfiguracaoValidacaoCabecalho {
    std::string vFiltro_digitacao_pedido;  // "R" by sales region, "E" by sales team
    double codigo_empresa = 0;             // the company of ComboEmpresa (and Q_Empresa)
    int tabela_preco_descentralizada = 0;  // 1: a price table belongs to a company
    int busca_especie_cobranca_venda = 0;  // 0: the payment kind must be authorised
    int layout_exportacao_dados = 0;
    int visualizar_pedidos = 0;            // the user's: not 0 sees every region
    int visualizar_regioes = 0;            // the user's: 0 is held to his own regions
    std::string origem;                    // "BO": re-invoicing of a return bulletin
    std::string usuario;                   // the database user
    std::string caption_lista = "Digitação Pedido Venda";
};

// The services the steps call, each given by the list (or by a test).
struct ServicosValidacaoCabecalho {
    // Tells the user itself why a category is refused.
    std::function<bool(double Categoria)> CategoriaPedidoAtiva{};
    // Rewrites the order's reserved invoice number, or refuses with its own
    // warning (a silent abort).
    std::function<void()> geraRegistroNumeroReservado{};
    // "H", "B" or "N" for the customer in the company.
    std::function<std::string(double CodigoEmpresa, double CodigoCliente)> ConsultaSefazCliente{};
    // The server's date and time.
    std::function<rtl::TDateTime()> DataHoraServidor{};
};

struct CabecalhoEmValidacao {
    data::TDataSet& pedido;
    ConfiguracaoValidacaoCabecalho configuracao;
    std::optional<DetalheDoCabecalho> tela;  // nothing: no detail open
    ServicosValidacaoCabecalho servicos;
    // Set by the category check when the category returns goods processed
    // for a third party; read by the customer-of-the-agent check.
    bool retornoProcessamento = false;
};

namespace validacao_cabecalho {
using forms::rules::Outcome;
using C = CabecalhoEmValidacao;

// Parties, region, team and commercial terms.
Outcome CategoriaAtiva(C& c);
Outcome TipoFrete(C& c);
Outcome GruposIcmsDaCategoria(C& c);
Outcome CepDaEntidadeDoCliente(C& c);
Outcome CepDoCliente(C& c);
Outcome RegiaoDeVenda(C& c);
Outcome NumeroNotaReservado(C& c);
Outcome RegiaoPermitidaAoUsuario(C& c);
Outcome EquipeDeVenda(C& c);
Outcome ClienteBloqueado(C& c);
Outcome ClienteDoRepresentante(C& c);
Outcome ChaveTabelaPreco(C& c);
Outcome TabelaPrecoBloqueada(C& c);
Outcome TabelaDoRepresentanteOuCliente(C& c);
Outcome ChaveCondicaoPagamento(C& c);
Outcome CondicaoAutorizadaAoCliente(C& c);
Outcome CondicaoComParcelas(C& c);
Outcome CondicaoDaTabelaPreco(C& c);
Outcome EspecieCobrancaAutorizada(C& c);
Outcome RestricoesDaRegiao(C& c);

// Category, limits, locks and derived columns.
Outcome CategoriaDoAgenteOuCliente(C& c);
Outcome ClienteDoAgente(C& c);
Outcome CategoriaEmExpedicao(C& c);
Outcome LimiteDeCredito(C& c);
Outcome LimitePorPedido(C& c);
Outcome DescontosMaximos(C& c);
Outcome LocalDeEntrega(C& c);
Outcome SecaoComercial(C& c);
Outcome ValidadeSuframa(C& c);
Outcome PedidoAgrupado(C& c);
Outcome PedidoFaturado(C& c);
Outcome PortoDeExportacao(C& c);
Outcome SituacaoSintegra(C& c);
Outcome OrigemRefaturamento(C& c);
Outcome CondicaoDescontoDoAcordo(C& c);
Outcome NotaDeDevolucao(C& c);
Outcome SetorDeVenda(C& c);
Outcome FimDaDistribuicaoRede(C& c);
Outcome DataEntregaDoLayout(C& c);
Outcome ClienteAtivo(C& c);
Outcome RepresentanteAtivo(C& c);
Outcome CobrancaDeFrete(C& c);
}  // namespace validacao_cabecalho

// The whole chain, "MainTableBeforePost", its steps in order.
const forms::rules::Chain<CabecalhoEmValidacao>& ValidacaoCabecalhoPedido();

// The validation as the list runs it before MainTable is posted: nothing
// while a selection mark is written, the rules are switched off or no
// detail edits the row; otherwise the chain on the list's settings, the
// open detail and the list's services.
void ValidaCabecalhoPedido(TF_DigitacaoPedido& lista, data::TDataSet& pedido);

}  // namespace pedidos
