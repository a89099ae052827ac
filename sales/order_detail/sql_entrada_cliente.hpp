#pragma once
// The statements of the order detail's customer, representative and
// category entry. Every value is bound; the few variants are chosen by the
// caller, never pasted from a value.
#include <string>

namespace pedidos::sql_entrada_cliente {

// ---- customer ----
// How the customer search is narrowed.
enum class FiltroClientes {
    Nenhum,                     // every customer with a representative link
    DoRepresentante,            // linked to :REPRESENTANTE
    DaRegiao,                   // linked to :REPRESENTANTE, in region :REGIAO
    DasRegioesDoRepresentante,  // linked to :REPRESENTANTE, in the regions of key list 2
};
// "Código" (the entity code), "Fantasia", "Razão Social", "CNPJ".
std::string PesquisaClientes(FiltroClientes filtro);
// The customer entity :ENTIDADE_CLIENTE is a customer (its name).
const std::string& ClienteExiste();
// A link of customer entity :ENTIDADE_CLIENTE to :REPRESENTANTE, not
// excluded; by region as the filter says (Nenhum and DoRepresentante: any).
std::string ClienteDoRepresentante(FiltroClientes filtro);
// The sales regions of :representante.
const std::string& RegioesDoRepresentante();
// The entity id of :CODIGO_ENTIDADE.
const std::string& Q_Entidade();

// The category candidates of a filter mode (0 the representative's links,
// 1 the customer's, 2 both representative first, 3 both customer first):
// "Código", "Descrição", "Padrão" (and "Principal", TIPO for 2 and 3),
// CATEGORIA_PEDIDO (how many distinct candidates), FATURAMENTO_PRODUTO_FALTA.
// :REPRESENTANTE and :CLIENTE are the own codes.
enum class UsoCategorias {
    Padrao,     // the default of a new customer: neither activity nor company
    Validacao,  // the typed :PEDIDO, active, any company
    Pesquisa,   // the lookup: active and allowed for :EMPRESA
};
// A mode outside 0 to 3 has no statement: rtl::Exception.
std::string CategoriasCandidatas(int modo, UsoCategorias uso);

// The customer's price tables (NUMERO_TABELA, DESCRICAO,
// TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA), the default first; of
// :EMPRESA only when :DESCENTRALIZADA is 1.
const std::string& TabelasDoCliente();
// The representative's, with QTDE_TABELA.
const std::string& TabelasDoRepresentante();
// The payment terms of the customer's registry situation usable with price
// table :NUMERO_TABELA (CODIGO_CONDICAO_PAGAMENTO, DESCRICAO); principal:
// only the principal terms.
std::string CondicoesDoCliente(bool principal);
// How many payment kinds :CLIENTE (or :REPRESENTANTE) has, and the lowest.
const std::string& ContaEspeciesCliente();
const std::string& ContaEspeciesRepresentante();
// The kinds the customer's terms allow: ESPECIE_COBRANCA (how many),
// ID_ESPECIE_COBRANCA, DESCRICAO, PADRAO, TIPO, VALIDA_MINIMO_PARCELAS,
// VALOR_MINIMO_PARCELA, TOTAL_PADRAO; the default first.
const std::string& EspeciesPermitidasCliente();
// The representative's kinds, the same columns.
const std::string& EspeciesRepresentante();
// The registration of the customer entity :CODIGO_ENTIDADE (CEP, ID_CIDADE,
// DESCRICAO, CODIGO_MUNICIPIO_IBGE) and of the customer's own address
// (:CODIGO_CLIENTE).
const std::string& CadastroEntidadeCliente();
const std::string& CadastroEnderecoCliente();

// ---- representative ----
// Region mode: representatives of the regions with user assignments (of the
// session user unless todas), of :REGIAO when porRegiao, linked to customer
// entity :ENTIDADE_CLIENTE when porCliente. "Código", "Nome Fantasia".
std::string PesquisaRepresentantesRegiao(bool todas, bool porRegiao, bool porCliente);
// Team mode: the representatives of the session user's teams (of team
// :EQUIPE when porEquipe). "Código", "Nome Fantasia", "Razão Social".
std::string PesquisaRepresentantesEquipe(bool porEquipe);
// The typed entity :CODIGO_ENTIDADE_REPRESENTANTE among the representatives
// above (region mode, with the region :SEQUENCIAL_REGIAO_VENDA when
// porRegiao; team mode, with team :EQUIPE when porEquipe).
std::string RepresentanteDaRegiao(bool todas, bool porRegiao);
std::string RepresentanteDaEquipe(bool porEquipe);

}  // namespace pedidos::sql_entrada_cliente
