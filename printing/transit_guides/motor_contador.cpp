/*
 * Runs one guide as a single pass over the open items query. The values that must not change
 * between pages are taken from the first row, the lots are marked, and only then is the page
 * cursor built. The item loop, the closing line and the memo draw on that cursor's rows in turn.
 * The footer is a callback of the cursor, so it runs inside the cursor's own calls and reads the
 * query row, page totals and document values as they stand then.
 */
#include "printing/transit_guides/motor_contador.hpp"

#include <optional>
#include <vector>

#include "core/shared/rotinas.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/rtl/strutils.hpp"
#include "printing/certificates/consultas_certificado.hpp"
#include "printing/certificates/formulario_informado.hpp"

namespace guias_transito::contador {
namespace {

using impressao::CursorPagina;
using impressao::Ocasiao;
namespace r = impressao::regras;

constexpr const char* kRotuloObservacao = "OBS : ";
// Must equal the length of kRotuloObservacao, six characters with its trailing space; otherwise
// the memo text overlaps the label or leaves a gap.
constexpr int kLarguraRotulo = 6;

class GuiaContador {
public:
    GuiaContador(TF_CertificadoInspecao& form, const LayoutContador& layout)
        : f_(form), layout_(layout), itens_(*form.Q_ItensImpressao), coluna_base_(layout.coluna_base) {}

    // First comes before fixar_valores because the values are read from whatever row the query
    // stands on. Without the memo option, Memo1 is printed and left as it is.
    void imprimir() {
        itens_.First();
        fixar_valores();
        if (!layout_.observacao_do_pedido_no_memo) return imprimir_guia();
        // The memo the user typed comes back joined into one line, also when
        // the print fails: a second print would add the order's observation
        // again.
        const std::string memo = U_ZAVRO::JuntaLinhas(f_.Memo1->Text());
        // Read while the query still stands on the first row; the item loop moves it on. A blank
        // observation leaves Memo1 untouched before printing. With "FRAGIL" typed and "LOTE 7" in
        // the row, the memo prints "FRAGIL LOTE 7"; with nothing typed, the outer Trim drops the
        // leading space.
        const std::string observacao = itens_.FieldByName("OBSERVACAO_CERTIFICADO").AsString();
        if (!rtl::Trim(observacao).empty())
            f_.Memo1->SetText(rtl::Trim(rtl::Trim(f_.Memo1->Text()) + " " + observacao));
        try {
            imprimir_guia();
        } catch (...) {
            f_.Memo1->SetText(U_ZAVRO::JuntaLinhas(memo));
            throw;
        }
        f_.Memo1->SetText(U_ZAVRO::JuntaLinhas(memo));
    }

private:
    // Needs the query on its first row. The row's consignee is the default, and the typed one
    // competes with it only when the layout names a test, so the optional is dereferenced only
    // when it holds a value.
    void fixar_valores() {
        v_.consignatario = itens_.FieldByName("CONSIGNATARIO").AsString();
        if (layout_.consignatario_digitado)
            v_.consignatario = r::DigitadoOu(f_.edit_consignatario->Text(), v_.consignatario,
                                             *layout_.consignatario_digitado);
        if (layout_.remetente_embarcador_e_data) {
            v_.remetente = r::DigitadoOu(f_.edit_remetente->Text(), itens_.FieldByName("REMETENTE").AsString(),
                                         r::TesteDigitado::Aparado);
            v_.embarcador = r::DigitadoOu(f_.edit_embarcador->Text(), itens_.FieldByName("EMBARCADOR").AsString(),
                                          r::TesteDigitado::Aparado);
            v_.data_emissao = r::DataDeEmissao(f_.edit_data_emissao->Date(), r::DataNaoDigitada::Hoje);
        }
        v_.destino = itens_.FieldByName("DESTINO").AsString();
    }

    void imprimir_guia() {
        // once, for every order of the document, before anything prints
        const std::string tipo = certificados::TipoDocumento(f_);
        // An empty query marks nothing, but the run goes on: the cursor is still built, the memo
        // printed and the document closed.
        if (!itens_.IsEmpty()) certificados::MarcaLotesDosPedidos(tipo, f_.NumeroDocumento);
        // The callback captures this, so the object must stay in place while the cursor lives.
        cursor_.emplace(*f_.RDprint1,
                        CursorPagina::Definicao{
                            .area = layout_.area,
                            .rodapes = {.toda_pagina = [this](CursorPagina&, Ocasiao) { rodape(); },
                                        .ultima_pagina = {},
                                        .por_documento = {}},
                        });
        imprimir_itens();
        const std::vector<std::string> memo = f_.Memo1->Lines();
        imprimir_fechamento(!memo.empty());
        imprimir_memo(memo);
        cursor_->encerra();
    }

    void imprimir_itens() {
        while (!itens_.Eof()) {
            cursor_->quebra_se_cheia(Ocasiao::QuebraItens);
            impressao::ImprimeCelulas(layout_.linha_item, contexto(), {f_.RDprint1, f_.RDprint2},
                                      Ocasiao::QuebraItens, {.linha = cursor_->linha(), .coluna = coluna_base_});
            cursor_->totais.quantidade += itens_.FieldByName("QUANTIDADE").AsFloat();
            cursor_->totais.peso += itens_.FieldByName("PESO").AsFloat();
            // Next runs before the cursor can break the page again, so the footer of a full page
            // reads the following item. The item's quantity and weight must therefore be added
            // before this step.
            itens_.Next();
            cursor_->avanca_item();
            // Set before VerificaDiversos, so that it sees the current page totals. These fields
            // also keep the finished page's sums until the next item is printed, for footers that
            // read them from the form.
            f_.ConsignatarioPrimeiroItem = v_.consignatario;
            f_.DestinoPrimeiroItem = v_.destino;
            f_.TotalQuantidade = cursor_->totais.quantidade;
            f_.TotalPeso = cursor_->totais.peso;
            f_.VerificaDiversos();
        }
    }

    // With a limite of 30 and no memo, 29 used rows still get the line and 30 do not. With a memo
    // the limit is ignored, but a full page breaks first, and the line is then dropped because no
    // row of the new page is used.
    void imprimir_fechamento(bool memo_tem_linhas) {
        const LinhaDeFechamento& l = layout_.fechamento;
        if (!memo_tem_linhas && cursor_->usadas() >= l.limite) return;
        cursor_->quebra_se_cheia(Ocasiao::Continuacao);
        if (cursor_->usadas() == 0) return;
        impressao::Escreve(*f_.RDprint1, cursor_->avanca(), coluna_base_ + l.coluna,
                           Rotinas::ReplicaCaractere('*', l.asteriscos), impressao::kNormal);
    }

    // The label on the memo's first line and on the first row of every
    // page it goes on to; the line's text right after it.
    void imprimir_memo(const std::vector<std::string>& memo) {
        const int coluna = coluna_base_ + layout_.coluna_observacao;
        for (std::size_t i = 0; i < memo.size(); ++i) {
            cursor_->quebra_se_cheia(Ocasiao::Continuacao);
            const int linha = cursor_->avanca();
            // A row equal to the area's first row means the memo has just moved to a new page. The
            // single condition keeps the label from printing twice when the memo itself starts
            // there.
            if (i == 0 || linha == layout_.area.primeira_linha)
                impressao::Escreve(*f_.RDprint1, linha, coluna, kRotuloObservacao, impressao::kNormal);
            impressao::Escreve(*f_.RDprint1, linha, coluna + kLarguraRotulo, memo[i], impressao::kNormal);
        }
    }

    void rodape() {
        // Totals and column base go in by reference: what the footer changes stays changed for the
        // cells printed afterwards, so a footer that shifts the base must put it back.
        Execucao e{.form = f_, .totais = cursor_->totais, .documento = v_, .coluna_base = coluna_base_};
        layout_.rodape(e);
    }

    Contexto contexto() const { return {f_, cursor_->totais, v_}; }

    TF_CertificadoInspecao& f_;
    const LayoutContador& layout_;
    data::TQuery& itens_;
    // A copy of the layout's base, so a footer's change never reaches the shared layout.
    int coluna_base_;
    ValoresDoDocumento v_;
    // Empty until imprimir_guia fills it; contexto and rodape dereference it and may only run
    // after that.
    std::optional<CursorPagina> cursor_;
};

}  // namespace

void ImprimeContador(TF_CertificadoInspecao& form, const LayoutContador& layout) {
    GuiaContador(form, layout).imprimir();
}

void ImprimeContador(TF_CertificadoInspecao** form, const LayoutContador& layout) {
    ImprimeContador(certificados::FormularioInformado(form, layout.nome), layout);
}

}  // namespace guias_transito::contador
