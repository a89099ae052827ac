/*
 * Builds the rules that cell tables hold. A rule captures its parameters at most and reads the
 * row, the form or the configuration when it is called, so one table serves row after row. Rules
 * returning an optional use nullopt for a cell without a value, which is distinct from an empty
 * text.
 */
#include "printing/transit_guides/regras_guias_padrao.hpp"

#include <utility>

#include "core/shared/u_zavro.hpp"
#include "platform/rtl/variant.hpp"

namespace guias_transito::regras {

namespace r = impressao::regras;
using certificados::ContextoPadrao;

Regra OrigemOuSif() {
    return [](const ContextoPadrao& c) {
        return r::Origem({.estabelecimento = c.campo("ESTABELECIMENTO_ORIGEM"),
                          .sif_digitado = {},
                          .sif = c.campo("SIF"),
                          .marca = {}},
                         r::OrigemSemEstabelecimento::SoSif);
    };
}

Regra LacreComSif() {
    return [](const ContextoPadrao& c) {
        return r::Lacre(c.campo("NUMERO_LACRE"), c.campo("SIF"), r::FormatoLacre::ComSif);
    };
}

// The test is for an empty string without trimming here, so a seal number of blanks counts as
// present.
Regra LacreComSifSeHouver() {
    return [](const ContextoPadrao& c) -> std::optional<std::string> {
        if (c.campo("NUMERO_LACRE").empty()) return std::nullopt;
        return r::Lacre(c.campo("NUMERO_LACRE"), c.campo("SIF"), r::FormatoLacre::ComSif);
    };
}

// The separator stays when `parte` has no value: a SIF_EMPRESA of 123 then gives "123 - ".
Regra ComSifDaEmpresa(Regra parte) {
    return [parte = std::move(parte)](const ContextoPadrao& c) {
        return c.campo("SIF_EMPRESA") + " - " + parte(c).value_or("");
    };
}

// The configuration is read at each call; a null value becomes empty text, leaving the prefix
// alone.
Regra RegistroDaPlanta(std::string prefixo, std::string coluna) {
    return [prefixo = std::move(prefixo), coluna = std::move(coluna)](const ContextoPadrao&) {
        return prefixo + rtl::VarToStr(U_ZAVRO::LeConfiguracao(coluna));
    };
}

Regra CidadeDaEmpresa() {
    return [](const ContextoPadrao& c) { return c.certificado().Q_Empresa->FieldByName("CIDADE").AsString(); };
}

// Tests the same flag as DiversosSeMarcado the opposite way, so with both cells in a table exactly
// one has a value.
Regra DestinoSemDiversos() {
    return [](const ContextoPadrao& c) -> std::optional<std::string> {
        if (c.certificado().ImprimeDiversos) return std::nullopt;
        return c.campo("DESTINO");
    };
}

Regra DiversosSeMarcado() {
    return [](const ContextoPadrao& c) -> std::optional<std::string> {
        if (!c.certificado().ImprimeDiversos) return std::nullopt;
        return std::string(r::kDiversos);
    };
}

// The typed consignee is passed empty, so the choice lies between "DIVERSOS" and the row alone.
Regra ConsignatarioDaLinhaOuDiversos() {
    return [](const ContextoPadrao& c) {
        return r::DiversosOu({}, c.certificado().ImprimeDiversos, c.campo("CONSIGNATARIO"), r::Diversos::AntesDoDigitado);
    };
}

}  // namespace guias_transito::regras
