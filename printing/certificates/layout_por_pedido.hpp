#pragma once
// A per-order layout as data: the item area of each of its two page
// geometries, its item line and footer as tables of cells filled by the
// family's named rules (regras_por_pedido.hpp), and the few rules of the
// flow in which the customers' documents differ. The page engine
// (motor_por_pedido.hpp) prints any layout described this way; a new
// customer layout of the family is one more set of these tables.
#include <optional>
#include <string>
#include <vector>

#include "platform/charprint/fonts.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/toolkit/celulas.hpp"
#include "printing/toolkit/cursor_pagina.hpp"
#include "printing/toolkit/fatias.hpp"

namespace certificados {

// Values taken once, from the form and the first items row, when the
// document starts.
struct ValoresDoInicio {
    std::string consignatario;
    std::string embarcador;
    std::string remetente;
    rtl::TDateTime emissao = 0;
};

// What the cells of a per-order layout read: the form, the items row the
// query stands on, the page totals, the values of the start and the occasion
// of the footer being printed.
struct ContextoPorPedido {
    const TF_CertificadoInspecao& form;
    data::TQuery& itens;
    const impressao::TotaisPagina& totais;
    const ValoresDoInicio& inicio;
    impressao::Ocasiao ocasiao;

    std::string campo(const std::string& nome) const { return itens.FieldByName(nome).AsString(); }
    double numero(const std::string& nome) const { return itens.FieldByName(nome).AsFloat(); }
};

using TabelaPorPedido = impressao::TabelaDeCelulas<ContextoPorPedido>;

// A shipper a geometry names for every document of one company (the first
// items row's CODIGO_EMPRESA), whatever shipper is typed; the transfer
// split's edit still wins where the footer prints it.
struct EmbarcadorDaEmpresa {
    int codigo_empresa;
    std::string nome;
};

// One of a layout's two page geometries (edible products or not).
struct GeometriaPorPedido {
    int primeira_linha;     // R0: first item row of every page
    int linhas_por_pagina;  // L: item rows per page, observation block included
    TabelaPorPedido linha_item;  // rows relative to the item's row
    int coluna_observacao = 8;   // observation slices and filler lines
    TabelaPorPedido rodape;      // every footer of the page, its moves by occasion included
    std::vector<EmbarcadorDaEmpresa> embarcadores_das_empresas{};
};

enum class DataEmissaoPadrao {
    PrimeiraLinha,  // DATA_EMISSAO of the first items row
    Hoje,           // today's date of the local clock
};

// Whose production lots the document marks.
enum class MarcacaoDeLotes {
    // Each printed row's order and product, before the row is placed (the
    // certificates: a row may repeat an order and product, marked again).
    PorLinha,
    // Once, before the first item line: the first row's order and product
    // only, as a lot carries one document mark (the transit guides).
    PrimeiraLinha,
};

// The last row that takes filler lines on a continuation page, the page an
// observation that did not fit goes on to.
enum class EnchimentoDaContinuacao {
    AcimaDoBloco,  // R0 + L − 1 − k, as on the first page
    // R0 + L − k: one row lower, the block one row shorter; a block of one
    // row keeps its row, or the text would never find one.
    UmaLinhaAbaixo,
};

// Page geometry a layout sets on RDprint1 itself, and when.
struct ConfiguracaoDaPagina {
    enum class Momento {
        AntesDoTesteComestivel,   // also when the test then aborts the print
        DepoisDoTesteComestivel,  // only once the order has products to print
    };
    Momento momento;
    charprint::TTamanhoQteLPP linhas_por_polegada;
    int linhas;
    int colunas;
    charprint::TFonteTamanhoPadrao fonte;
};

// Comments tagging a statement for the database's statement statistics
// ("/*PRG# 6111*/"); empty: untagged.
struct EtiquetasDePrograma {
    std::string teste_comestivel{};
    std::string lotes{};
};

struct RegrasPorPedido {
    EtiquetasDePrograma etiquetas{};
    DataEmissaoPadrao data_padrao = DataEmissaoPadrao::Hoje;
    int largura_fatia = 120;  // observation slice and filler line width
    // Added to every column of items, observation, fillers and footer.
    int coluna_base = 0;
    // Block sizing of the observation: Bloco (a single character reserves
    // nothing) or BlocoDesdeUmCaractere.
    impressao::Dimensionamento reserva = impressao::Dimensionamento::Bloco;
    MarcacaoDeLotes lotes = MarcacaoDeLotes::PorLinha;
    EnchimentoDaContinuacao continuacao = EnchimentoDaContinuacao::AcimaDoBloco;
    std::optional<ConfiguracaoDaPagina> pagina{};
};

struct LayoutPorPedido {
    std::string nome;
    GeometriaPorPedido comestivel;
    GeometriaPorPedido outra;
    RegrasPorPedido regras;
};

}  // namespace certificados
