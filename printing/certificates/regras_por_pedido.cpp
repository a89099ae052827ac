/*
 * Supplies the values of the per-order layouts as closures that read the form, the current row and
 * the values taken at the start only when a cell is evaluated. Most choices follow one pattern, a
 * form value that overrides the row or the start, and the variant passed to impressao::regras
 * settles what counts as typed or ticked. The predicates at the end test the same form state, so
 * that a layout can move a cell according to where its value comes from.
 */
#include "printing/certificates/regras_por_pedido.hpp"

#include <utility>

namespace certificados::por_pedido {

namespace r = impressao::regras;

namespace {
// Callers work out valor beforehand, so the row is read even when the split edit wins. With
// CheckBox2 ticked and edtMarca empty, Marca gives an empty text, not the row's MARCA.
std::string DesdobramentoOu(const ContextoPorPedido& c, const forms::TEdit* edit, const std::string& valor) {
    return r::DesdobramentoOu(c.form.CheckBox2->Checked(), edit->Text(), valor, r::Desdobramento::Marcado);
}
}  // namespace

// The three arguments are columns, not values. The weight's width is not set here, so it is the
// default of ColunasDoItem.
TabelaPorPedido LinhaItem(int peso, int quantidade, int natureza) {
    return impressao::comuns::LinhaDeItem<ContextoPorPedido>(
        {.descricao = 8, .peso = peso, .quantidade = quantidade, .natureza = natureza, .largura_quantidade = 10});
}

Regra Notas() {
    return [](const ContextoPorPedido& c) {
        return r::DigitadoOu(c.form.edit_notas->Text(), c.campo("NOTAS"), r::TesteDigitado::ComoDigitado);
    };
}

Regra Serie() {
    return [](const ContextoPorPedido& c) { return c.form.edSerie->Text(); };
}

Regra Graus() {
    return [](const ContextoPorPedido& c) {
        return r::Graus(c.form.edGrau1->Text(), c.form.edGrau2->Text(), r::Temperatura::SoQuandoNaoZero);
    };
}

Regra PontoEmbarque() {
    return [](const ContextoPorPedido& c) {
        return DesdobramentoOu(c, c.form.edtPontoEmbarque, c.campo("PONTO_EMBARQUE"));
    };
}

Regra Marca() {
    return [](const ContextoPorPedido& c) { return DesdobramentoOu(c, c.form.edtMarca, c.campo("MARCA")); };
}

Regra Parte(r::Posicao posicao, r::OrdemDasPartes ordem) {
    return [posicao, ordem](const ContextoPorPedido& c) {
        // The position alone picks the split edit, so ordem has no effect while CheckBox2 is
        // ticked; any position other than S takes edtEmbarcador.
        const forms::TEdit* edit = posicao == r::Posicao::S ? c.form.edtRemetente : c.form.edtEmbarcador;
        return DesdobramentoOu(c, edit, r::Parte(posicao, ordem, c.inicio.remetente, c.inicio.embarcador));
    };
}

Regra Consignatario() {
    return [](const ContextoPorPedido& c) {
        return r::DiversosOu(c.form.edit_consignatario->Text(), c.form.ImprimeDiversos, c.inicio.consignatario,
                             r::Diversos::DepoisDoDigitado);
    };
}

Regra Destino() {
    return [](const ContextoPorPedido& c) {
        return r::DiversosOu(c.form.edit_destino->Text(), c.form.ImprimeDiversos, c.campo("DESTINO"),
                             r::Diversos::DepoisDoDigitado);
    };
}

Regra Origem() {
    return [](const ContextoPorPedido& c) {
        // Returning here keeps an empty split edit as the answer and leaves the row's fields
        // unread.
        if (c.form.CheckBox2->Checked()) return c.form.edtEstabelecimentoOrigem->Text();
        // With an empty establishment and "123" in EdtSIF the result is "SIF - 123".
        return r::Origem({.estabelecimento = c.campo("ESTABELECIMENTO_ORIGEM"),
                          .sif_digitado = c.form.EdtSIF->Text(),
                          .sif = c.campo("SIF"),
                          .marca = {}},
                         r::OrigemSemEstabelecimento::SifDigitadoOuDaLinha);
    };
}

// The name is moved into the closure because the rule outlives this call and a reference to the
// parameter would dangle.
Regra Placa(std::string campo) {
    return [campo = std::move(campo)](const ContextoPorPedido& c) {
        return r::Placa(c.campo(campo), r::FormatoPlaca::Rod);
    };
}

Regra HoraLacre(r::HoraDoLacre variante) {
    return [variante](const ContextoPorPedido& c) { return r::HoraLacre(c.form.AdrockDateTimeEdit3->Time(), variante); };
}

Regra Vias() {
    return [](const ContextoPorPedido& c) {
        return r::Vias(c.form.edVias->Value(), c.form.edVias->Text(), r::Copias::SoAcimaDeZero);
    };
}

Regra Cidade() {
    return [](const ContextoPorPedido& c) { return c.form.Q_Empresa->FieldByName("CIDADE").AsString(); };
}

bool ImprimeDadosDoCertificado(const ContextoPorPedido& c) {
    return c.form.Q_Verifica_Imprime_Dados->FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
}

// Tests the raw text, as Consignatario and Destino do: one blank counts as typed for both the
// value and the move. Trimming in only one place would move a cell for a value it does not print.
bool SemConsignatarioDigitado(const ContextoPorPedido& c) { return c.form.edit_consignatario->Text().empty(); }
bool SemDestinoDigitado(const ContextoPorPedido& c) { return c.form.edit_destino->Text().empty(); }

}  // namespace certificados::por_pedido
