#pragma once
// The page engine of the counter-style transit guides: one guide for all the
// orders in key 0, whose production lots it marks once before anything
// prints; a row counter over a page budget of item, closing and memo lines;
// after the items one closing line of "*", then the lines of Memo1 under the
// label "OBS : "; a footer on every page, printed by the layout's footer
// (most often a method of the host's form, chosen anew each time), which
// reads the items row the query stands on: at a page break the first item
// of the next page. After each item the form's first-row values and page
// totals, and VerificaDiversos; the page totals restart on every page.
//
// It works on the host's form as the form contract leaves it and shows no
// message; every failure propagates.
#include <functional>
#include <optional>
#include <string>

#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/toolkit/celulas.hpp"
#include "printing/toolkit/cursor_pagina.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace guias_transito::contador {

using certificados::TF_CertificadoInspecao;

// The document's values, fixed from the first items row before anything
// prints: consignee (typed or the row's, as the layout says), the row's
// destination; for a layout that prints them, sender and shipper typed
// (when not blank once trimmed, as typed) or the row's, and the typed issue
// date, else today.
struct ValoresDoDocumento {
    std::string consignatario;
    std::string destino;
    std::string remetente;
    std::string embarcador;
    rtl::TDateTime data_emissao = 0;
};

// What the cells of a counter-style layout read.
struct Contexto {
    const TF_CertificadoInspecao& form;
    const impressao::TotaisPagina& totais;
    const ValoresDoDocumento& documento;

    std::string campo(const std::string& nome) const { return form.Q_ItensImpressao->FieldByName(nome).AsString(); }
    double numero(const std::string& nome) const { return form.Q_ItensImpressao->FieldByName(nome).AsFloat(); }
};

using Regra = impressao::Regra<Contexto>;
using Tabela = impressao::TabelaDeCelulas<Contexto>;

// What a footer is given: the run's state, which a layout's own footer may
// change (the page totals, the column base while it lists inspection
// numbers).
struct Execucao {
    TF_CertificadoInspecao& form;
    impressao::TotaisPagina& totais;
    const ValoresDoDocumento& documento;
    int& coluna_base;

    Contexto contexto() const { return {form, totais, documento}; }
};

using Rodape = std::function<void(Execucao&)>;

// The line of "*" after the items, in [normal]: printed when Memo1 has a
// line, or when fewer than `limite` rows of the page are used, and never
// on a page's first row.
struct LinhaDeFechamento {
    int coluna;
    int asteriscos;
    int limite;
};

struct LayoutContador {
    std::string nome;
    impressao::AreaDeItens area;  // first row and the lines a page holds
    int coluna_base = 0;          // added to every column of the layout
    Tabela linha_item;            // rows relative to the item's row
    // How a consignee typed on the form counts; none: the first row's.
    std::optional<impressao::regras::TesteDigitado> consignatario_digitado{};
    // The run takes sender, shipper and issue date too (its footer prints them).
    bool remetente_embarcador_e_data = false;
    LinhaDeFechamento fechamento;
    // The "OBS : " label, in [normal]; the memo line starts 6 columns right,
    // past the label.
    int coluna_observacao;
    Rodape rodape;  // every page
    // The first row's OBSERVACAO_CERTIFICADO goes after the text of Memo1
    // for the run; Memo1 is left with its text of before, joined into one
    // line.
    bool observacao_do_pedido_no_memo = false;
};

void ImprimeContador(TF_CertificadoInspecao& form, const LayoutContador& layout);
// The same on the form the host's variable holds, checked first (a missing
// one is an error naming the layout).
void ImprimeContador(TF_CertificadoInspecao** form, const LayoutContador& layout);

}  // namespace guias_transito::contador
