#pragma once
// A standard layout as data: one printer component, an item area, the item
// line and the footer as tables of cells filled by the family's named rules
// (regras_padrao.hpp), and the named strategies in which the customers'
// documents differ: where the items come from, the values taken at the
// start, the closing line under the items and how the observation is
// printed. The page engine (motor_padrao.hpp) prints any layout described
// this way, on the certificate form or on the loose-invoice form.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/host_form/certificado_inspecao_avulsa.hpp"
#include "printing/toolkit/celulas.hpp"
#include "printing/toolkit/cursor_pagina.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace certificados {

// Values taken once, when the document starts.
struct InicioPadrao {
    std::string consignatario;  // CONSIGNATARIO of the first items row
    std::string remetente;
    std::string embarcador;
    rtl::TDateTime emissao = 0;  // the date of the place-and-date line
};

// What the cells of a standard layout read: the form (the certificate form
// or the loose-invoice form, the other is null), the items row the query
// stands on, the page totals, the values of the start, the occasion of the
// footer being printed and, in a print per invoice, the invoice in print
// (at the footer that closes an invoice, the one it closes).
struct ContextoPadrao {
    const TF_CertificadoInspecao* form;
    const TF_CertificadoInspecaoAvulsa* avulsa;
    data::TQuery& itens;
    const impressao::TotaisPagina& totais;
    const InicioPadrao& inicio;
    impressao::Ocasiao ocasiao;
    double nota = 0;

    std::string campo(const std::string& nome) const { return itens.FieldByName(nome).AsString(); }
    double numero(const std::string& nome) const { return itens.FieldByName(nome).AsFloat(); }
    // Throw std::logic_error when the layout's rule asks the other form.
    const TF_CertificadoInspecao& certificado() const;
    const TF_CertificadoInspecaoAvulsa& formulario_avulso() const;
};

using TabelaPadrao = impressao::TabelaDeCelulas<ContextoPadrao>;

// Where the item rows come from.
enum class ItensPadrao {
    // Q_ItensImpressao as the host opened it.
    DoHost,
    // Q_ItensImpressao reopened on the per-invoice statement, one row per
    // product of an invoice, ordered by invoice: a new document starts at
    // every invoice.
    PorNota,
    // The same with each row's order observation and its invoice's row count.
    PorNotaComObservacao,
    // Q_Certificado_Avulsa of the loose-invoice form (quantity: VOLUME).
    Avulsos,
    // Q_ItensImpressao given the layout's own statement (`reabre_itens`).
    DoLayout,
};

// Which orders key 0 of CLAUSULA_IN holds when the statement runs.
enum class PedidosDaImpressao {
    DoHost,          // as the host left it
    SelecaoDoGrid,   // refilled with the orders selected in DBGrid2
};

enum class PartesDoInicio {
    PrimeiraLinha,             // REMETENTE and EMBARCADOR of the first row
    DigitadasOuPrimeiraLinha,  // edit_remetente / edit_embarcador when not blank once trimmed, as typed
    // SIF_EMPRESA + " - " + edit_remetente / edit_embarcador when not blank
    // once trimmed (as typed), else SIF_EMPRESA + " - " + REMETENTE for both
    SifEDigitadasOuRemetente,
    // edit_remetente when not blank once trimmed, as typed, else REMETENTE;
    // no shipper
    RemetenteDigitadoOuPrimeiraLinha,
};

enum class DataDoDocumento {
    Hoje,                // today's date of the local clock
    DigitadaOuServidor,  // edit_data_emissao above 0, else the database server's date and time
    // edit_data_emissao above 0, else as the variant says: today's date,
    // DATA_EMISSAO of the first row, or the billing date of the first row's
    // CODIGO_EMPRESA (today's when there is none or the server refuses)
    DigitadaOuHoje,
    DigitadaOuDaLinha,
    DigitadaOuFaturamento,
    // the billing date as above, even with a date typed
    Faturamento,
};

struct InicioDoDocumento {
    PartesDoInicio partes = PartesDoInicio::PrimeiraLinha;
    // REMETENTE "ZELBRANTO" on the first row names company 3 as sender and
    // the Pellardo plant as shipper, over any other choice.
    bool zelbranto = false;
    DataDoDocumento data = DataDoDocumento::Hoje;
    // edit_consignatario over the first row's CONSIGNATARIO, tested (and
    // taken) as the variant says; none: the row's always.
    std::optional<impressao::regras::TesteDigitado> consignatario_digitado{};
};

// Sender, shipper and consignee typed on the form (when not blank once
// trimmed, as typed), else the first row's; the date as `data` says.
inline InicioDoDocumento InicioDigitado(DataDoDocumento data, bool zelbranto = false) {
    return {.partes = PartesDoInicio::DigitadasOuPrimeiraLinha,
            .zelbranto = zelbranto,
            .data = data,
            .consignatario_digitado = impressao::regras::TesteDigitado::Aparado};
}

// When the closing line of asterisks follows the item lines; it never
// prints on the first row of a page.
enum class QuandoFecha {
    // Memo1 has a line or the item area is not full; a full area breaks first.
    MemoComLinhaOuAreaLivre,
    // Always; a full area breaks first.
    Sempre,
    // Only when there is no observation text and the area is not full.
    SemObservacaoEAreaLivre,
    // The observation text is not empty or the area is not full; a full
    // area breaks first.
    ObservacaoOuAreaLivre,
};

struct LinhaDeFecho {
    QuandoFecha quando;
    int coluna;
    int tamanho;  // how many "*"
    impressao::Fonte fonte = impressao::kNormal;
};

enum class EstrategiaObservacao {
    // The first `maximo` slices of `largura` characters of the observation
    // text, each after a page break when the area is full. The length is measured
    // on the trimmed text, the slices are cut from the text as typed.
    FatiasDoMemo,
    // Memo1's trimmed text (`prefixo` in front when not empty) in slices
    // padded with "X", then lines of "X", up to `linhas` lines per page,
    // continued on new pages while text is left (the loose-invoice documents).
    PreenchidaComX,
    // A block of `largura` "*", "Obs:" and the observation text (Memo1 and
    // the order's certificate observation) printed at the foot of every full
    // page of an invoice and after its last item, the rest of the area
    // filled with "X"; built anew for every invoice.
    BlocoPorNota,
    // Slices of `largura` characters of the observation text while what is
    // left, trimmed, is not empty, each after a page break when the area is
    // full: the whole text, over as many pages as it takes.
    TodasAsFatias,
    // The same block as BlocoPorNota, of the one observation text of the
    // document, at the foot of every full page and after the last item. A block as long as
    // the area is never reserved: after the last item it goes on after a
    // footer.
    BlocoAoPeDaPagina,
    // One row per line of Memo1 as the memo lays it out, each after a page
    // break when the area is full, `rotulo` on the first and on each page's
    // first row: Memo1 first takes the observation text (when that is not
    // Memo1's own), then is padded and cut when `completa` says so.
    LinhasDoMemo,
};

// The observation text: Memo1's, or Memo1's, one blank and the order's
// certificate observation (OBSERVACAO_CERTIFICADO), the whole trimmed. Every
// strategy but BlocoPorNota (which joins each invoice's own) prints it.
enum class TextoDaObservacao {
    Memo,         // Memo1's text as typed
    MemoEPedido,  // OBSERVACAO_CERTIFICADO of Q_Pedidos
    // OBSERVACAO_CERTIFICADO of the first items row, only when it is not
    // blank once trimmed (else Memo1's text as typed), after Memo1's text
    // as typed / trimmed first
    MemoEPrimeiraLinha,
    MemoAparadoEPrimeiraLinha,
};

// The text a memo line prints (LinhasDoMemo).
enum class TextoDaLinha {
    PrimeirosCaracteres,  // " " and the line's first `largura` characters
    Justificada,          // " " and the line through JustificaTexto at `largura`
    // Not the line: the `largura` characters of the memo's text from
    // position 1 + i × `largura` for line i, trimmed, line breaks as
    // blanks, on the first `maximo` lines only.
    JanelaDoTexto,
};

struct RotuloDaObservacao {
    int coluna;
    impressao::Fonte fonte;
    std::string texto = "OBS:";
    // The label stands where the line starts: the line of the label's row
    // goes on right after the label instead of printing over it.
    bool antes_da_linha = false;
};

// Memo1 set to its trimmed text and `vezes` times `texto`, then cut to its
// first `linhas` lines.
struct MemoCompletado {
    std::string texto;
    int vezes;
    int linhas;
    bool so_com_texto = false;  // only a memo whose text is not empty is padded
};

// How long the loose layouts' loop goes on printing text.
enum class TextoRestante {
    MaisDeUmCaractere,
    NaoVazio,
};

struct ObservacaoPadrao {
    EstrategiaObservacao estrategia;
    int coluna;
    int largura = 126;
    int maximo = 3;                 // FatiasDoMemo; LinhasDoMemo's JanelaDoTexto
    int linhas = 0;                 // PreenchidaComX: lines per page of the observation
    std::string prefixo{};          // PreenchidaComX
    TextoRestante continua = TextoRestante::NaoVazio;  // PreenchidaComX
    TextoDaObservacao texto = TextoDaObservacao::Memo;  // all but BlocoPorNota and PreenchidaComX
    std::optional<RotuloDaObservacao> rotulo{};         // LinhasDoMemo
    TextoDaLinha texto_da_linha = TextoDaLinha::PrimeirosCaracteres;  // LinhasDoMemo
    std::optional<MemoCompletado> completa{};           // LinhasDoMemo
    impressao::Fonte fonte = impressao::kComp17;        // the observation's text
};

// A setting of one of the form's printer components that a layout makes
// before it prints; what it leaves unset stays as the host set it.
struct AjusteDaImpressora {
    impressao::Impressora impressora;
    std::optional<int> linhas{};
    std::optional<int> colunas{};
    std::optional<charprint::TFonteTamanhoPadrao> fonte{};
    std::optional<charprint::TTamanhoQteLPP> linhas_por_polegada{};
};

// 17 characters per inch on RDprint2, the rest as the host set it.
inline AjusteDaImpressora DezesseteCpiNoRDprint2() {
    return {.impressora = impressao::Impressora::RDprint2, .fonte = charprint::TFonteTamanhoPadrao::S17cpp};
}

// The footer of a page that ends an invoice (Ocasiao::FimDocumento), where
// it is not the layout's one footer: printed `desce` rows lower when the
// invoice's last item line stands on `primeira_linha` or below, so that the
// two never share a row.
struct RodapeDeDocumento {
    TabelaPadrao tabela;
    int primeira_linha;
    int desce;
};

struct LayoutPadrao {
    std::string nome;
    impressao::Impressora impressora;  // the component of its form every line goes to
    impressao::AreaDeItens area;
    ItensPadrao itens = ItensPadrao::DoHost;
    PedidosDaImpressao pedidos = PedidosDaImpressao::DoHost;
    InicioDoDocumento inicio{};
    TabelaPadrao linha_item;  // rows relative to the item's row
    TabelaPadrao rodape;      // every footer, its moves by occasion included
    std::optional<impressao::MarcaContinua> continua;
    std::optional<LinhaDeFecho> fecho;
    ObservacaoPadrao observacao;
    std::vector<AjusteDaImpressora> ajustes{};
    // ItensPadrao::DoLayout: closes the items query, gives it the layout's
    // statement and opens it.
    std::function<void(data::TQuery&)> reabre_itens{};
    std::optional<RodapeDeDocumento> rodape_documento{};
    // The field the page quantity total adds (empty: QUANTIDADE, or VOLUME
    // of the loose form).
    std::string campo_quantidade{};
    // Printed at the row the observation leaves, with no page test and
    // without moving the row (a temperature line), before the last footer.
    TabelaPadrao apos_observacao{};
};

}  // namespace certificados
