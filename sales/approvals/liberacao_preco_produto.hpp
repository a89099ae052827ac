#pragma once
// The batch price release by product: the rows of the sheet for one header
// (company, representative, client, table, payment term, chain, validity),
// the grouped range check and the write of one row, the removal of a
// product's releases, and the default products every sheet lists.
//
// Each step of the rule on post of a row is a plain function of
// LinhaLiberacaoProduto, run on its own by the tests and in order by
// kAntesDeGravarLinhaProduto.
#include <optional>
#include <string>
#include <vector>

#include "platform/data/dataset.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/approvals/liberacao_preco_regras.hpp"

namespace aprovacoes {

// The resolved header of the sheet; 0 is "not resolved".
struct CabecalhoLiberacaoProduto {
    double empresa_grade = 0;  // the drop-down's company: rows, table lookups, default prices
    double empresa = 0;        // writes, deletes, price of a typed product
    double representante = 0;
    double cliente = 0;
    double tabela = 0;
    double condicao = 0;
    rtl::TDateTime data_inicial = 0;
    rtl::TDateTime data_final = 0;
    bool rede = false;

    // Representative, client and table resolved: rows may be entered.
    bool Pronto() const { return representante != 0 && cliente != 0 && tabela != 0; }
};

// ---------------------------------------------------------------- statements

// The sheet's rows (Q_Produtos): the default products with and without
// releases of the header, then the other products released for it, by the
// number in their code. Parameters: see BindProdutos.
std::string SqlProdutosLiberacao();
void BindProdutos(data::TQuery& q, const CabecalhoLiberacaoProduto& c);

// The default products (Q_ProdutosPadrao): sequencial_produto,
// codigo_produto, descricao, ordem.
std::string SqlProdutosPadrao();

// The products a search may offer: those that are no default product.
// "Código", "Descrição".
std::string SqlPesquisaProdutosNaoPadrao();

// ---------------------------------------------------------------- products

struct ProdutoDaLinha {
    double sequencial_produto = 0;
    std::string descricao;
    double preco_anterior = 0;  // the server's minimum price (0 when the table does not price it)
};

// The product of a typed code with its minimum price for the header under
// the current company (no representative); nothing when the code is unknown.
std::optional<ProdutoDaLinha> LeProdutoDaLinha(const CabecalhoLiberacaoProduto& c, const std::string& codigo);

// Adds the product of this code to the default products; false when the
// code is unknown or the product is a default product already.
bool IncluiProdutoPadrao(const std::string& codigo);
void ExcluiProdutoPadrao(double sequencial_produto);

// Deletes the header's releases of the product whose validity holds both
// dates (current company), on its own.
long long ExcluiLiberacoesProduto(const CabecalhoLiberacaoProduto& c, double sequencial_produto);

// ---------------------------------------------------------------- grouped ranges

// One span per kind of range, from its lowest minimum to its highest
// maximum, ascending by minimum.
std::vector<FaixaLiberacao> AgrupaFaixas(const std::vector<FaixaLiberacao>& faixas);

// The grouped check: only the last span (highest minimum) decides; a
// released price of 0 is a discount of 100 %.
ResultadoFaixa AvaliaFaixaAgrupada(double Anterior, double Liberado, const std::vector<FaixaLiberacao>& Spans,
                                   bool PermiteForaFaixa);

// ---------------------------------------------------------------- rule on post

struct LinhaLiberacaoProduto {
    data::TDataSet& linha;
    const CabecalhoLiberacaoProduto& cabecalho;
    double fora_alcada = 0;    // the out-of-range flag the write stores
    double escritas = -1;      // releases written by the last step (-1: not run)
};

forms::rules::Outcome CodigoProdutoInformado(LinhaLiberacaoProduto& l);
// A header changed since the rows were read may have lost a key: no release
// is written for a client, representative or table of 0.
forms::rules::Outcome CabecalhoResolvido(LinhaLiberacaoProduto& l);
forms::rules::Outcome ComissaoSemPrecoLiberado(LinhaLiberacaoProduto& l);
forms::rules::Outcome CondicaoDoCabecalho(LinhaLiberacaoProduto& l);
forms::rules::Outcome FaixaAgrupadaDoUsuario(LinhaLiberacaoProduto& l);
forms::rules::Outcome GravaLinha(LinhaLiberacaoProduto& l);

extern const forms::rules::Chain<LinhaLiberacaoProduto> kAntesDeGravarLinhaProduto;

// The write of one row (Q_Atualiza) with a fresh key, committed at once;
// returns the releases written (0 for a released price of 0).
double GravaLiberacaoProduto(const CabecalhoLiberacaoProduto& c, const data::TDataSet& linha, double fora_alcada);

}  // namespace aprovacoes
