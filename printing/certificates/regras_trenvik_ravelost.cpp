/*
 * Wraps existing rules in new ones, holding the inner rule by value and running it on the same
 * context when the cell is evaluated.
 */
#include "printing/certificates/regras_trenvik_ravelost.hpp"

#include <optional>
#include <utility>

namespace certificados::padrao {

namespace r = impressao::regras;

Regra DesdobradoOu(forms::TEdit* TF_CertificadoInspecao::*edit, Regra valor, r::Desdobramento variante) {
    return [edit, valor = std::move(valor), variante](const ContextoPadrao& c) {
        const TF_CertificadoInspecao& f = c.certificado();
        // The inner rule runs even when the edit wins, and its missing value becomes an empty
        // text, so the result is no longer optional.
        return r::DesdobramentoOu(f.CheckBox2->Checked(), (f.*edit)->Text(), valor(c).value_or(""), variante);
    };
}

Regra FantasiaESif() {
    return [](const ContextoPadrao& c) { return c.campo("NOME_FANTASIA") + " - S.I.F.: " + c.campo("SIF_EMPRESA"); };
}

Regra ComPrefixo(std::string prefixo, Regra valor) {
    return [prefixo = std::move(prefixo),
            valor = std::move(valor)](const ContextoPadrao& c) -> std::optional<std::string> {
        const std::optional<std::string> texto = valor(c);
        // Without this test a missing value would still print its caption, such as a lone "Temp.:
        // ".
        if (!texto) return std::nullopt;
        return prefixo + *texto;
    };
}

Regra Temperatura() { return ComPrefixo("Temp.: ", Graus()); }

}  // namespace certificados::padrao
