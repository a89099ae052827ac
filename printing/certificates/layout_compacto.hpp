#pragma once
// A compact layout as data. A page holds a fixed number of lines from its
// first row: item lines, then the observation in slices padded with "*",
// then lines of "*" up to the page's count; its footer is a table of cells
// with the rule of how it moves the caller's row, and "CONTINUA..." goes
// beside every footer but the last. The page engine (motor_compacto.hpp)
// prints any layout described this way; a new member of the family is one
// more set of these tables and rules.
#include <optional>
#include <string>

#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/toolkit/celulas.hpp"
#include "printing/toolkit/cursor_pagina.hpp"

namespace certificados {

// Values taken once, when the document starts.
struct InicioCompacto {
    std::string consignatario;  // CONSIGNATARIO of the first items row
    std::string destino;        // DESTINO of the first items row
    rtl::TDateTime emissao = 0; // the date of the footers
    std::string remetente{};    // the document's sender and shipper (ValoresDoInicio::DigitadosOuPrimeiraLinha)
    std::string embarcador{};
};

// What the cells of a compact layout read: the form, the items row the
// query stands on (at a page break, the first item of the next page; at the
// end, the last row), the page totals and the values of the start.
struct ContextoCompacto {
    const TF_CertificadoInspecao& form;
    data::TQuery& itens;
    const impressao::TotaisPagina& totais;
    const InicioCompacto& inicio;
    impressao::Ocasiao ocasiao;

    std::string campo(const std::string& nome) const { return itens.FieldByName(nome).AsString(); }
    double numero(const std::string& nome) const { return itens.FieldByName(nome).AsFloat(); }
};

using TabelaCompacta = impressao::TabelaDeCelulas<ContextoCompacto>;

// How a footer moves the caller's row: by `antes` before it prints, its
// rows counting from the row it then stands on, and by `depois` after it.
// A "continues" mark on the current row lands where the footer leaves it.
struct LinhaDoRodape {
    int antes = 0;
    int depois = 0;
};

struct RodapeCompacto {
    TabelaCompacta celulas;  // rows relative to the footer's first row
    LinhaDoRodape linha{};
    // The rows of the table are the page's own: wherever the items stopped,
    // the footer prints on the same rows.
    bool linhas_fixas = false;
    // A footer method of the host's form printed instead of the table, on
    // rows of its own; it leaves the caller's row where it was.
    void (TF_CertificadoInspecao::*do_formulario)() = nullptr;
};

// A line of "*" closing the item lines: printed when the memo has a line or
// the page has room, after a break when the page is full, never on a page's
// first row.
struct LinhaDeFechoCompacta {
    int coluna;
    int largura;
    impressao::Fonte fonte = impressao::kNormal;
};

// A text on the row of the last item line of a document of at least
// `a_partir_de` item lines, after the items.
struct MarcaFinal {
    int a_partir_de;
    int coluna;  // as it stands on the page, as the "continues" mark's
    std::string texto;
};

// One page geometry of a layout.
struct GeometriaCompacta {
    int primeira_linha;
    int linhas_por_pagina;       // item, observation and fill lines together
    TabelaCompacta linha_item;   // rows relative to the item's row
    int coluna_observacao;       // observation slices and fill lines
    int largura_observacao;      // slice and fill width
    RodapeCompacto rodape;
    impressao::MarcaContinua continua;  // its column as it stands on the page
    int coluna_base = 0;  // added to the columns of items, observation, fill and footer
    // Lines an item keeps free below it on its page: an item line never goes
    // where the lines of its own would not fit before the page's end.
    int linhas_reservadas_ao_item = 0;
    // Under CheckBox1, the item's production and expiry dates
    // (producao_validade_produto) on the line below it, at the observation
    // column, padded with "*" to the observation width.
    bool linha_de_validade = false;
    // Lines of "*" fill the page's lines after the observation.
    bool preenche = true;
    std::optional<LinhaDeFechoCompacta> linha_de_fecho{};
    std::optional<MarcaFinal> marca_final{};
};

// How the observation text is put together.
enum class ObservacaoCompacta {
    // edObsGeral, Memo1 and DBMemo1, each trimmed, glued with nothing
    // between them, joined into one line; "OBS: " in front when not blank.
    Colada,
    // Memo1 alone, trimmed, joined into one line, "OBS: " in front.
    SoMemo,
    // As Colada with one blank between the parts (an empty part's blanks
    // go when the lines are joined).
    SeparadaPorBranco,
    // Memo1 as typed, at most RegrasCompactas::maximo_fatias slices of the
    // observation width cut from its untrimmed text, each trimmed with its
    // line breaks as blanks, neither padded nor labelled; how many its
    // trimmed length asks for, none for one character.
    FatiasDoMemo,
};

// The values the document takes at its start.
enum class ValoresDoInicio {
    // Consignee and destination of the first items row; the date is today.
    PrimeiraLinha,
    // Consignee, sender and shipper typed on the form (as typed, when not
    // blank once trimmed), else the first items row's; the typed issue date,
    // else today; the first row's destination.
    DigitadosOuPrimeiraLinha,
};

// The flow's rules in which the members differ.
struct RegrasCompactas {
    // Comment tagging the products check ("/*PRG#8641*/"); nullopt: the
    // layout runs no check and prints on its `outra` geometry.
    std::optional<std::string> verificacao_produtos{};
    // Comment tagging the lot-marking statement ("" none).
    std::string etiqueta_lotes{};
    ObservacaoCompacta observacao = ObservacaoCompacta::Colada;
    ValoresDoInicio inicio = ValoresDoInicio::PrimeiraLinha;
    // The document's consignee cut to its first characters (0: whole).
    int largura_consignatario = 0;
    // The slices of ObservacaoCompacta::FatiasDoMemo.
    int maximo_fatias = 0;
};

struct LayoutCompacto {
    std::string nome;
    GeometriaCompacta comestivel;  // the products check found an edible product
    GeometriaCompacta outra;       // any other document (a layout of one geometry gives it twice)
    RegrasCompactas regras;
    // The page when the host's ModeloGuia is 0 (the others print on `outra`);
    // none: ModeloGuia is not read.
    std::optional<GeometriaCompacta> modelo_guia_zero{};
    // The page when the billing method is "METODO_C", read once before
    // anything else; none: the method is not read.
    std::optional<GeometriaCompacta> metodo_c{};
};

}  // namespace certificados
