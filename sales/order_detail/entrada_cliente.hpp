#pragma once
// The order detail's customer, representative and category entry: the three
// lookup fields, the customer's exit as rule chains over the header, and the
// plain decisions those rules take, which the tests run on their own.
//
// The fields show entity codes (customer and representative) and the
// category's own code; every rule that needs the customer's or the
// representative's own code reads the header's CODIGO_CLIENTE or
// CODIGO_REPRESENTANTE, never the number typed in a field.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/forms/blocks/rule_chain.hpp"
#include "sales/order_detail/sql_entrada_cliente.hpp"

namespace data {
class TDataSet;
}
namespace forms {
class TObject;
}

namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

// Attaches the customer, representative and category lookup fields and the
// customer field's enter handler (from the screen's constructor).
void LigaEntradaCliente(TF_DigitacaoPedidoDetalhe& tela);

namespace entrada {

// A header code read as an integer; 0 when its text is no integer.
std::int64_t InteiroOuZero(std::string_view texto);

// The customer search's filter: region mode ("R") narrows by the
// representative's link and the header's region (or all of the
// representative's regions); other modes by the representative's link when
// the header has its code.
sql_entrada_cliente::FiltroClientes FiltroPesquisaClientes(std::string_view modo, bool temCodigoRepresentante,
                                                           bool temEntidadeRepresentante, double regiao);
// Whether a customer chosen in the search runs the customer's exit at once
// (region mode with a representative); otherwise the representative of the
// customer is looked for.
bool EscolhaRodaSaida(sql_entrada_cliente::FiltroClientes filtro);

// The customer exit's representative check: outside region mode only the
// link; in region mode the header's region when it is set and the customer
// did not change since the field was entered, else every region of the
// representative.
sql_entrada_cliente::FiltroClientes FiltroVerificacaoCliente(std::string_view modo, double regiao,
                                                             bool mesmoCliente);
// The refusal of a customer that is not the representative's.
std::string MensagemClienteForaDoRepresentante(bool modoRegiao);

// A category candidate becomes the header's when it is the only one or the
// marked default, and the header is new or has no category.
bool AssumeCategoriaPadrao(double candidatas, double padrao, bool inserindo, bool semCategoria);

// "Limite p/ Dia" for a customer limited by day ("D"), else per order.
std::string LegendaLimite(std::string_view tipoLimitePedido);
// The minimum instalment as shown: formatted when the kind validates it.
std::string ValorMinimoParcela(bool valida, double valor);

// The registration checks of the customer's entity (entidade) and of its own
// address: the first missing item's message, empty when nothing is missing.
struct Cadastro {
    bool tem_cep = false;
    std::string cep;
    bool tem_cidade = false;
    std::string id_cidade;
    std::string cidade;
    bool tem_ibge = false;
};
std::string FaltaNoCadastro(bool entidade, const Cadastro& c);

// The completeness flags in the order they are tested; the control that
// takes the focus is the one of the first flag that is false.
enum Pendencia {
    pCliente, pSecao, pCategoria, pTabelaPreco, pCondicaoPagamento, pEspeciePagamento, pNotaDevolucao,
    pDataEntrega, pQuantidadePrevista, kPendencias
};
// The first false flag; kPendencias when all hold.
int PrimeiraPendencia(const std::array<bool, kPendencias>& flags);

// The representative's refusal in region mode, by the header's region and
// the user's right to every region's orders.
std::string MensagemRepresentanteRegiao(bool temRegiao, bool visualizaTodos);
inline constexpr const char* kRepresentanteForaDaEquipe =
    "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !";
inline constexpr const char* kAgenteInativo =
    "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
inline constexpr const char* kClienteInativo =
    "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
inline constexpr const char* kCategoriaNaoLocalizada =
    "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está "
    "ativa!";
inline constexpr const char* kClienteSemRegiao =
    " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
    "região \r na tela de seleção de pedidos.";

}  // namespace entrada

// What the customer's exit works on.
struct SaidaCliente {
    TF_DigitacaoPedidoDetalhe& tela;
    data::TDataSet& pedido;  // the header
    forms::TObject* sender = nullptr;
};

// The exit after the empty-field case: representative lookup, the defaults
// while the header holds changes (then the close button), the discounts,
// the freight, the credit figures and the entity's activity.
const forms::rules::Chain<SaidaCliente>& CadeiaSaidaCliente();
// The defaults: the representative check, then the customer's load and what
// follows from it (while the header holds changes and the user stays).
const forms::rules::Chain<SaidaCliente>& CadeiaPadroesCliente();
const forms::rules::Chain<SaidaCliente>& CadeiaCargaCliente();

// The representative's exit: the check by region or team, its codes and
// name, the discounts and the entity's activity.
const forms::rules::Chain<SaidaCliente>& CadeiaSaidaRepresentante();
// The category's exit while the header holds changes: the category must be
// one of the candidates and active.
const forms::rules::Chain<SaidaCliente>& CadeiaSaidaCategoria();

// A new order whose header is complete opens the item editor (with the
// bulletin's buttons for a re-invoicing); otherwise, with focaPendencia,
// the focus goes to the control before the first missing part. The
// category's exit does not test the section.
void AbreItensOuFocaPendencia(TF_DigitacaoPedidoDetalhe& t, bool focaPendencia, bool testaSecao);

}  // namespace pedidos
