#pragma once
// The release rule of a price release and the reads it shares with the
// release screens: the table price of a product, the payment conditions a
// client may use with a price table, and the check of a discount against
// the releasing user's ranges.
//
// Each step of the rule on post is a plain function of RegistroLiberacao,
// run on its own by the tests and in order by kAntesDeGravarLiberacao.
#include <optional>
#include <string>
#include <vector>

#include "platform/data/dataset.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/forms/control.hpp"

namespace aprovacoes {

// ---------------------------------------------------------------- table price

struct PrecoTabela {
    double PRECO = 0;
    double PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
};

// The price of product p in table t for condition c (0: none) and quantity
// q; nothing when the table does not price the product.
std::optional<PrecoTabela> ConsultaPrecoTabela(double Tabela, double Produto, double Condicao, double Quantidade);

// ---------------------------------------------------------------- payment conditions

// Condition c may be used by client k with table t.
bool CondicaoAdmissivel(double Cliente, double Tabela, double Condicao);

// The statement of the conditions client :CLIENTE may use with table
// :TABELA: "Descrição", "Código" (and the key), distinct; only the main
// condition of the client's situation when SoPrincipal.
std::string SqlCondicoesAdmissiveis(bool SoPrincipal = false);

// ---------------------------------------------------------------- release ranges

struct FaixaLiberacao {
    double PERCENTUAL_MINIMO = 0;
    double PERCENTUAL_MAXIMO = 0;
    std::string TIPO_FAIXA;  // "V": amounts of discount; otherwise percentages
};

// The ranges of the session's user, lowest minimum first.
std::vector<FaixaLiberacao> FaixasDoUsuario();
// The staff right to release prices outside the ranges, read afresh.
bool PermitePrecoForaFaixa();

struct ResultadoFaixa {
    enum class Tipo { SemDesconto, DentroDaFaixa, ForaDaAlcada, Recusado };
    Tipo tipo = Tipo::SemDesconto;
    std::string mensagem;  // the refusal's warning
};

// ValidaFaixaLiberacao over the previous price A and the released price L.
ResultadoFaixa AvaliaFaixaLiberacao(double Anterior, double Liberado, const std::vector<FaixaLiberacao>& Faixas,
                                    bool PermiteForaFaixa);

// ---------------------------------------------------------------- rule on post

// What the rule on post reads and writes: the release being posted (the
// list's MainTable) and the editor controls a refusal focuses.
struct RegistroLiberacao {
    data::TDataSet& registro;
    double tabela_preco_descentralizada = 0;
    forms::TControl* edit_produto = nullptr;
    forms::TControl* edit_preco_liberado = nullptr;
};

forms::rules::Outcome ClienteAtivo(RegistroLiberacao& r);
forms::rules::Outcome AgenteAtivo(RegistroLiberacao& r);
forms::rules::Outcome ProdutoInformado(RegistroLiberacao& r);
forms::rules::Outcome PrecoLiberadoInformado(RegistroLiberacao& r);
// Clears the out-of-range flag, then ValidaFaixaLiberacao: the release user
// and, outside the ranges, the flag.
forms::rules::Outcome FaixaLiberacaoDoUsuario(RegistroLiberacao& r);
forms::rules::Outcome TabelaPrecoExiste(RegistroLiberacao& r);
forms::rules::Outcome PrecoAnteriorDaTabela(RegistroLiberacao& r);
forms::rules::Outcome CondicaoPagamentoDaTabela(RegistroLiberacao& r);
forms::rules::Outcome QuantidadePrevista(RegistroLiberacao& r);

extern const forms::rules::Chain<RegistroLiberacao> kAntesDeGravarLiberacao;

// Fields of MainTable read and written by name.
namespace campos_liberacao {
inline constexpr const char* kPrecoAnterior = "PRECO_ANTERIOR";
inline constexpr const char* kPrecoLiberado = "PRECO_LIBERADO";
inline constexpr const char* kUsuario = "Usuário Liberação";
inline constexpr const char* kNumeroTabela = "Número Tabela";
inline constexpr const char* kTabelaPreco = "Tabela Preço";
inline constexpr const char* kCondicao = "Condição Pagamento";
}  // namespace campos_liberacao

}  // namespace aprovacoes
