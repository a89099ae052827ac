/*
 * Prints one compact document from the form's open items query, driven by a layout's data. It
 * picks a page geometry, builds the page cursor on it, marks the lots, and then prints items,
 * closing marks, observation and fill lines in that order. All the steps share the cursor, whose
 * current row decides when a page breaks, and its breaks call back into the footer code here. The
 * chosen geometry must be set before the cursor exists, and the cursor before anything prints.
 */
#include "printing/certificates/motor_compacto.hpp"

#include <optional>

#include "core/shared/rotinas.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/rtl/strutils.hpp"
#include "printing/certificates/consultas_certificado.hpp"
#include "printing/certificates/formulario_informado.hpp"
#include "printing/certificates/observacao_padrao.hpp"
#include "printing/certificates/rodape_formulario.hpp"
#include "printing/toolkit/fatias.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace certificados {
namespace {

using impressao::CursorPagina;
using impressao::Ocasiao;

// Serves a single print. The footer callback given to the cursor captures this object, so it must
// not be copied or moved once iniciar has run.
class DocumentoCompacto {
public:
    DocumentoCompacto(TF_CertificadoInspecao& form, const LayoutCompacto& layout)
        : f_(form), layout_(layout), itens_(*form.Q_ItensImpressao), impressoras_{form.RDprint1, form.RDprint2} {}

    void imprimir() {
        escolher_geometria();
        iniciar();
        // once, for every order of the document, before anything prints
        if (!itens_.IsEmpty())
            MarcaLotesDosPedidos(TipoDocumento(f_), f_.NumeroDocumento, layout_.regras.etiqueta_lotes);
        imprimir_itens();
        // Needs the item count and the last item row, so it can only follow imprimir_itens.
        imprimir_marca_final();
        imprimir_linha_de_fecho();
        imprimir_observacao();
        // The last row filled is the last of the page's area: a first row of 12 with 10 lines
        // gives row 21.
        if (g_->preenche)
            cursor_->preenche_ate(g_->primeira_linha + g_->linhas_por_pagina - 1, coluna(g_->coluna_observacao),
                                  Rotinas::ReplicaCaractere('*', g_->largura_observacao));
        cursor_->encerra();
    }

private:
    // Later tests override earlier ones: the zero guide model beats the billing method, and a
    // products check that answers 1 beats both. Any other answer keeps the geometry chosen so far.
    void escolher_geometria() {
        g_ = &layout_.outra;
        if (layout_.metodo_c && rodape_formulario::MetodoC()) g_ = &*layout_.metodo_c;
        if (layout_.modelo_guia_zero && f_.ModeloGuia == 0) g_ = &*layout_.modelo_guia_zero;
        if (!layout_.regras.verificacao_produtos) return;
        const std::optional<double> comestivel = ComestivelDosPedidos(*layout_.regras.verificacao_produtos);
        // Has to leave by aborting, because the next line reads the result without testing it
        // again.
        if (!comestivel) NaoHaProdutosParaImprimir();
        if (*comestivel == 1) g_ = &layout_.comestivel;
    }

    void iniciar() {
        cursor_.emplace(*f_.RDprint1,
                        CursorPagina::Definicao{
                            .area = {g_->primeira_linha, g_->linhas_por_pagina},
                            .rodapes = {.toda_pagina = [this](CursorPagina& c, Ocasiao o) { rodape(c, o); },
                                        .ultima_pagina = {},
                                        .por_documento = {}},
                            .continua = g_->continua,
                        });
        itens_.First();
        // Read while the query stands on the first row, before the item loop moves it; the typed
        // values below may replace these.
        inicio_.consignatario = itens_.FieldByName("CONSIGNATARIO").AsString();
        inicio_.destino = itens_.FieldByName("DESTINO").AsString();
        inicio_.emissao = rtl::Date();
        if (layout_.regras.inicio == ValoresDoInicio::DigitadosOuPrimeiraLinha) {
            namespace r = impressao::regras;
            inicio_.consignatario =
                r::DigitadoOu(f_.edit_consignatario->Text(), inicio_.consignatario, r::TesteDigitado::Aparado);
            inicio_.remetente = r::DigitadoOu(f_.edit_remetente->Text(), itens_.FieldByName("REMETENTE").AsString(),
                                              r::TesteDigitado::Aparado);
            inicio_.embarcador = r::DigitadoOu(f_.edit_embarcador->Text(),
                                               itens_.FieldByName("EMBARCADOR").AsString(), r::TesteDigitado::Aparado);
            inicio_.emissao = r::DataDeEmissao(f_.edit_data_emissao->Date(), r::DataNaoDigitada::Hoje);
        }
        // Cuts after the typed value is settled, so the limit holds for both sources; a width of 0
        // means no cut.
        if (layout_.regras.largura_consignatario > 0)
            inicio_.consignatario = rtl::Copy(inicio_.consignatario, 1, layout_.regras.largura_consignatario);
    }

    void imprimir_itens() {
        while (!itens_.Eof()) {
            // The reserve makes the break come earlier, by one row for a reserve of 1.
            // imprimir_validade makes no check for room, so a layout with a date row relies on
            // this reserve to keep it on the item's page.
            if (cursor_->linha() + g_->linhas_reservadas_ao_item >= cursor_->area().fim())
                cursor_->quebra(Ocasiao::QuebraItens);
            impressao::ImprimeCelulas(g_->linha_item, contexto(Ocasiao::QuebraItens), impressoras_,
                                      Ocasiao::QuebraItens, {.linha = cursor_->linha(), .coluna = g_->coluna_base});
            // Added after the break test, so the footer of a page being closed does not count the
            // row that moves to the next one.
            cursor_->totais.quantidade += itens_.FieldByName("QUANTIDADE").AsFloat();
            cursor_->totais.peso += itens_.FieldByName("PESO").AsFloat();
            cursor_->avanca_item();
            imprimir_validade();
            itens_.Next();
            // The form's fields are refreshed on every row, before VerificaDiversos runs. By then
            // the query has already moved on to the next row, or to the end after the last.
            f_.ConsignatarioPrimeiroItem = inicio_.consignatario;
            f_.DestinoPrimeiroItem = inicio_.destino;
            f_.TotalQuantidade = cursor_->totais.quantidade;
            f_.TotalPeso = cursor_->totais.peso;
            f_.VerificaDiversos();
        }
    }

    // The item's production and expiry dates on the row below it, when the
    // user asked for them and the row has them.
    void imprimir_validade() {
        if (!g_->linha_de_validade || !f_.CheckBox1->Checked()) return;
        const std::string validade = rtl::Trim(itens_.FieldByName("producao_validade_produto").AsString());
        if (validade.empty()) return;
        // The text is completed with asterisks to the observation width: 40 characters in a width
        // of 126 take 86.
        const int faltam = g_->largura_observacao - static_cast<int>(rtl::Length(validade));
        impressao::Escreve(*f_.RDprint1, cursor_->avanca(), coluna(g_->coluna_observacao),
                           validade + Rotinas::ReplicaCaractere('*', faltam), impressao::kComp17);
    }

    // On the last item line, once the document has enough of them.
    void imprimir_marca_final() {
        const std::optional<MarcaFinal>& m = g_->marca_final;
        if (!m || cursor_->itens() < m->a_partir_de) return;
        // This column is used without coluna(), so the layout must include its base: Mirandel with
        // a base of -10 gives 130.
        impressao::Escreve(*f_.RDprint1, cursor_->ultima_linha_item(), m->coluna, m->texto, impressao::kComp17);
    }

    void imprimir_linha_de_fecho() {
        const std::optional<LinhaDeFechoCompacta>& l = g_->linha_de_fecho;
        if (!l) return;
        // a full page with nothing to follow closes as it is
        if (f_.Memo1->LineCount() == 0 && cursor_->cheia()) return;
        cursor_->quebra_se_cheia(Ocasiao::Continuacao);
        // On the first row, as after a break or in a document without items, there is nothing
        // above to close, so the line is left out.
        if (cursor_->linha() == g_->primeira_linha) return;
        impressao::Escreve(*f_.RDprint1, cursor_->avanca(), coluna(l->coluna), Rotinas::ReplicaCaractere('*', l->largura),
                           l->fonte);
    }

    void imprimir_observacao() {
        // These slices come already cut and limited in number, and print without the "OBS: "
        // prefix of the other modes.
        if (layout_.regras.observacao == ObservacaoCompacta::FatiasDoMemo) {
            for (const std::string& fatia :
                 FatiasDoMemo(f_.Memo1->Text(), g_->largura_observacao, layout_.regras.maximo_fatias))
                imprimir_fatia(fatia);
            return;
        }
        std::string resto = observacao();
        // Relies on ProximaFatia taking each slice off resto, as nothing else here shortens it.
        while (!resto.empty())
            imprimir_fatia(impressao::ProximaFatia(resto, g_->largura_observacao,
                                                   impressao::Fatiamento::CompletaComAsteriscos));
    }

    void imprimir_fatia(const std::string& fatia) {
        // Tested for each slice, so a long observation can run over several pages. The occasion
        // differs from that of an item break, which lets footer cells tell the two apart.
        cursor_->quebra_se_cheia(Ocasiao::Continuacao);
        impressao::Escreve(*f_.RDprint1, cursor_->avanca(), coluna(g_->coluna_observacao), fatia, impressao::kComp17);
    }

    std::string observacao() const {
        switch (layout_.regras.observacao) {
            // The three texts are joined with nothing between them: "A", "B" and "C" become "ABC",
            // where SeparadaPorBranco gives "A B C".
            case ObservacaoCompacta::Colada: {
                const std::string texto = U_ZAVRO::JuntaLinhas(rtl::Trim(f_.edObsGeral->Text()) +
                                                               rtl::Trim(f_.Memo1->Text()) +
                                                               rtl::Trim(f_.DBMemo1->Text()));
                return rtl::Trim(texto).empty() ? std::string() : "OBS: " + texto;
            }
            case ObservacaoCompacta::SoMemo: {
                const std::string texto = U_ZAVRO::JuntaLinhas(rtl::Trim(f_.Memo1->Text()));
                return rtl::Trim(texto).empty() ? std::string() : "OBS: " + texto;
            }
            case ObservacaoCompacta::SeparadaPorBranco: {
                const std::string texto =
                    U_ZAVRO::JuntaLinhas(rtl::Trim(f_.edObsGeral->Text()) + " " + rtl::Trim(f_.Memo1->Text()) + " " +
                                         rtl::Trim(f_.DBMemo1->Text()));
                // Three empty texts still leave two blanks, so emptiness is tested on the trimmed
                // text; otherwise a bare "OBS: " would print.
                return rtl::Trim(texto).empty() ? std::string() : "OBS: " + texto;
            }
            // imprimir_observacao handles this mode and returns before calling here; the case
            // keeps the switch complete.
            case ObservacaoCompacta::FatiasDoMemo:
                break;
        }
        return {};
    }

    // The footer moves the caller's row as its layout says; the "continues"
    // mark of a break follows it.
    void rodape(CursorPagina& cursor, Ocasiao ocasiao) {
        // The form's own method replaces the cells and the row moves, and is not told the
        // occasion, so it is called alike for a break and for the last page.
        if (g_->rodape.do_formulario) {
            (f_.*g_->rodape.do_formulario)();
            return;
        }
        const LinhaDoRodape& move = g_->rodape.linha;
        cursor.linha(cursor.linha() + move.antes);
        // With fixed rows the origin is 0 and a cell's row is the page row itself; otherwise it
        // counts from the cursor. With the cursor on 20 and a move of 2 before, cells count from
        // 22.
        impressao::ImprimeCelulas(g_->rodape.celulas, contexto(ocasiao), impressoras_, ocasiao,
                                  {.linha = g_->rodape.linhas_fixas ? 0 : cursor.linha(), .coluna = g_->coluna_base});
        cursor.linha(cursor.linha() + move.depois);
    }

    ContextoCompacto contexto(Ocasiao ocasiao) const {
        return {.form = f_, .itens = itens_, .totais = cursor_->totais, .inicio = inicio_, .ocasiao = ocasiao};
    }

    // For text written directly; table cells get the same base through their origin. A base of -10
    // puts column 15 on 5.
    int coluna(int da_geometria) const { return g_->coluna_base + da_geometria; }

    TF_CertificadoInspecao& f_;
    const LayoutCompacto& layout_;
    data::TQuery& itens_;
    const impressao::Impressoras impressoras_;
    // Points into layout_, which must outlive the print.
    const GeometriaCompacta* g_ = nullptr;
    // Optional because its area and mark come from the geometry, unknown at construction.
    std::optional<CursorPagina> cursor_;
    InicioCompacto inicio_;
};

}  // namespace

void ImprimeCompacto(TF_CertificadoInspecao& form, const LayoutCompacto& layout) {
    DocumentoCompacto(form, layout).imprimir();
}

void ImprimeCompacto(TF_CertificadoInspecao** form, const LayoutCompacto& layout) {
    ImprimeCompacto(FormularioInformado(form, layout.nome), layout);
}

}  // namespace certificados
