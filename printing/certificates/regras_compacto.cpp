/*
 * Supplies the values of compact layout cells as callables, built once with the table and
 * evaluated against a ContextoCompacto for each cell. A rule therefore sees the form's edits and
 * the current row as they are at that moment. Most rules only gather the typed text, the row's
 * field and a variant, and leave the choice between them to impressao::regras, so a change of
 * precedence belongs there or in the variant.
 */
#include "printing/certificates/regras_compacto.hpp"

#include <utility>

namespace certificados::compacto {

namespace r = impressao::regras;

namespace {
// The edit is passed as a pointer to member because no form exists when the table is built; it is
// resolved on the context's form at evaluation.
Regra Desdobrado(forms::TEdit* TF_CertificadoInspecao::*edit, std::string campo) {
    return [edit, campo = std::move(campo)](const ContextoCompacto& c) {
        // Both texts are read before the choice is made, so the row's field is looked up even when
        // the box is ticked.
        return r::DesdobramentoOu(c.form.CheckBox2->Checked(), (c.form.*edit)->Text(), c.campo(campo),
                                  r::Desdobramento::Marcado);
    };
}
}  // namespace

TabelaCompacta LinhaItem(int descricao, int peso, int quantidade, int natureza, int largura_quantidade) {
    return impressao::comuns::LinhaDeItem<ContextoCompacto>({.descricao = descricao,
                                                              .peso = peso,
                                                              .quantidade = quantidade,
                                                              .natureza = natureza,
                                                              .largura_quantidade = largura_quantidade});
}

impressao::Celula<ContextoCompacto> NaLinhaDaData(int linha, int coluna, Regra valor, int largura) {
    // The width also decides the alignment: 0 starts the text at `coluna`, while 30 right-aligns
    // it in 30 characters from there.
    return {.linha = linha,
            .coluna = coluna,
            .valor = std::move(valor),
            .largura = largura,
            .alinhamento = largura > 0 ? impressao::Alinhamento::Direita : impressao::Alinhamento::Esquerda,
            .fonte = impressao::kNormal};
}

Regra Notas() {
    return [](const ContextoCompacto& c) {
        // ComoDigitado tests the text untrimmed, so a single blank typed in the edit replaces the
        // row's invoices.
        return r::DigitadoOu(c.form.edit_notas->Text(), c.campo("NOTAS"), r::TesteDigitado::ComoDigitado);
    };
}

Regra Serie() {
    return [](const ContextoCompacto& c) { return c.form.edSerie->Text(); };
}

Regra Graus() {
    return [](const ContextoCompacto& c) {
        return r::Graus(c.form.edGrau1->Text(), c.form.edGrau2->Text(), r::Temperatura::Sempre);
    };
}

Regra PontoEmbarque() { return Desdobrado(&TF_CertificadoInspecao::edtPontoEmbarque, "PONTO_EMBARQUE"); }
Regra Marca() { return Desdobrado(&TF_CertificadoInspecao::edtMarca, "MARCA"); }
Regra Remetente() { return Desdobrado(&TF_CertificadoInspecao::edtRemetente, "REMETENTE"); }
Regra Embarcador() { return Desdobrado(&TF_CertificadoInspecao::edtEmbarcador, "EMBARCADOR"); }

Regra Origem() {
    return [](const ContextoCompacto& c) {
        // Returns before any field of the row is read, and a blank edit gives a blank origin
        // instead of falling back.
        if (c.form.CheckBox2->Checked()) return c.form.edtEstabelecimentoOrigem->Text();
        // The typed number is left empty on purpose of the rule: only the row's SIF and MARCA can
        // form the origin, not what edtMarca holds.
        return r::Origem({.estabelecimento = c.campo("ESTABELECIMENTO_ORIGEM"),
                          .sif_digitado = {},
                          .sif = c.campo("SIF"),
                          .marca = c.campo("MARCA")},
                         r::OrigemSemEstabelecimento::MarcaESif);
    };
}

Regra Placa(std::string campo, r::FormatoPlaca formato) {
    return [campo = std::move(campo), formato](const ContextoCompacto& c) { return r::Placa(c.campo(campo), formato); };
}

Regra HoraLacre() {
    return [](const ContextoCompacto& c) {
        return r::HoraLacre(c.form.AdrockDateTimeEdit3->Time(), r::HoraDoLacre::SoQuandoDefinida);
    };
}

Regra Consignatario() {
    return [](const ContextoCompacto& c) {
        // The fallback is the document's consignee, fixed at the start, whereas Destino falls back
        // to the current row and can change from page to page.
        return r::DiversosOu(c.form.edit_consignatario->Text(), c.form.ImprimeDiversos, c.inicio.consignatario,
                             r::Diversos::DepoisDoDigitado);
    };
}

Regra Destino() {
    return [](const ContextoCompacto& c) {
        return r::DiversosOu(c.form.edit_destino->Text(), c.form.ImprimeDiversos, c.campo("DESTINO"),
                             r::Diversos::DepoisDoDigitado);
    };
}

Regra Vias(r::Copias variante) {
    return [variante](const ContextoCompacto& c) {
        return r::Vias(c.form.edVias->Value(), c.form.edVias->Text(), variante);
    };
}

Regra Cidade(std::string depois) {
    return [depois = std::move(depois)](const ContextoCompacto& c) {
        // The city comes from the company query, not from the items row. The suffix is added even
        // to an empty city, which then prints as "," alone.
        return c.form.Q_Empresa->FieldByName("CIDADE").AsString() + depois;
    };
}

}  // namespace certificados::compacto
