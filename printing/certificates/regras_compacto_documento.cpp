/*
 * Adds compact rules that can wrap other rules or give no value at all. Those that may stay silent
 * return std::optional, where std::nullopt is no value and differs from an empty text. CheckBox2
 * drives most choices and is read at each evaluation.
 */
#include "printing/certificates/regras_compacto_documento.hpp"

#include <utility>

#include "platform/rtl/strutils.hpp"
#include "printing/certificates/rodape_formulario.hpp"

namespace certificados::compacto {

namespace r = impressao::regras;

Regra CidadeDaLinha(std::string depois) {
    return [depois = std::move(depois)](const ContextoCompacto& c) { return c.campo("CIDADE") + depois; };
}

Regra RemetenteDoDocumento() {
    return [](const ContextoCompacto& c) { return c.inicio.remetente; };
}

Regra EmbarcadorDoDocumento() {
    return [](const ContextoCompacto& c) { return c.inicio.embarcador; };
}

Regra DesdobradoOu(forms::TEdit* TF_CertificadoInspecao::*edit, Regra senao) {
    return [edit, senao = std::move(senao)](const ContextoCompacto& c) -> std::optional<std::string> {
        // The other rule is not called when the box is ticked, so neither its reads nor its
        // effects take place; its std::nullopt passes through unchanged.
        if (c.form.CheckBox2->Checked()) return (c.form.*edit)->Text();
        return senao(c);
    };
}

Regra RemetenteDesdobradoOuDoDocumento() {
    return DesdobradoOu(&TF_CertificadoInspecao::edtRemetente, RemetenteDoDocumento());
}

Regra EmbarcadorDesdobradoOuDoDocumento() {
    return DesdobradoOu(&TF_CertificadoInspecao::edtEmbarcador, EmbarcadorDoDocumento());
}

Regra ConsignatarioCortado(int largura) {
    return [largura](const ContextoCompacto& c) {
        // The cut comes before the choice and touches only the typed text: at 40, a typed name of
        // 45 characters loses 5, but the document's consignee keeps its full length.
        return r::DiversosOu(rtl::Copy(c.form.edit_consignatario->Text(), 1, largura), c.form.ImprimeDiversos,
                             c.inicio.consignatario, r::Diversos::DepoisDoDigitado);
    };
}

Regra OrigemForaDoMetodoC() {
    return [origem = Origem()](const ContextoCompacto& c) -> std::optional<std::string> {
        // The split is tested first, so a ticked box still gives the edit under that billing
        // method.
        if (!c.form.CheckBox2->Checked() && rodape_formulario::MetodoC()) return std::nullopt;
        return origem(c);
    };
}

Regra SoDesdobrado(forms::TEdit* TF_CertificadoInspecao::*edit) {
    return [edit](const ContextoCompacto& c) -> std::optional<std::string> {
        if (!c.form.CheckBox2->Checked()) return std::nullopt;
        return (c.form.*edit)->Text();
    };
}

// Tests the box the opposite way to SoDesdobrado, so for one state of the box only one of the two
// can give a value.
Regra SoSemDesdobramento(Regra valor) {
    return [valor = std::move(valor)](const ContextoCompacto& c) -> std::optional<std::string> {
        if (c.form.CheckBox2->Checked()) return std::nullopt;
        return valor(c);
    };
}

Regra ReabreSif() {
    // Works by its side effect, so its position in the table matters: cells evaluated after it
    // read the reopened query.
    return [](const ContextoCompacto& c) -> std::optional<std::string> {
        c.form.Q_SIF->Close();
        c.form.Q_SIF->Open();
        return std::nullopt;
    };
}

}  // namespace certificados::compacto
