// Text helpers of the unit, the record-changed test and rounding to integer.
#include <cmath>

#include "core/shared/sql_names.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/string_list.hpp"
#include "platform/rtl/strutils.hpp"

namespace U_ZAVRO {

std::string SubstituiTexto(std::string_view Texto, std::string_view Antigo, std::string_view Novo) {
    if (Antigo.empty()) return std::string(Texto);
    std::string out;
    std::size_t from = 0;
    for (auto at = Texto.find(Antigo); at != std::string_view::npos; at = Texto.find(Antigo, from)) {
        out.append(Texto.substr(from, at - from));
        out.append(Novo);
        from = at + Antigo.size();
    }
    out.append(Texto.substr(from));
    return out;
}

void SubstituiTextoSQL(data::TQuery& Consulta, std::string_view Antigo, std::string_view Novo) {
    // Only program-written markers and fragments: nothing typed can be
    // spliced into the statement through here.
    sqlnames::RequireReplaceable(Antigo);
    sqlnames::RequireReplacement(Novo);
    rtl::TStringList linhas;
    linhas.Assign(Consulta.SQL.List());
    for (std::size_t i = 0; i < linhas.Count(); ++i)
        linhas.SetStrings(i, SubstituiTexto(linhas.Strings(i), Antigo, Novo));
    Consulta.SQL.Assign(linhas);  // a change of text closes the query
}

std::string JuntaLinhas(std::string_view Texto) {
    rtl::TStringList linhas;
    linhas.SetText(Texto);
    std::string out;
    for (std::size_t i = 0; i < linhas.Count(); ++i) {
        if (i > 0) out += ' ';
        out += rtl::Trim(linhas.Strings(i));
    }
    return rtl::Trim(out);
}

rtl::Variant SeVariant(const rtl::Variant& Condicao, const rtl::Variant& SeVerdadeiro,
                       const rtl::Variant& SeFalso) {
    return Condicao.as_bool() ? SeVerdadeiro : SeFalso;
}

std::int64_t ArredondaInteiro(double Valor) {
    // The amounts are held as four-decimal currency values: nothing outside
    // their range is an amount.
    constexpr double kLimite = 9.2e14;
    if (!std::isfinite(Valor) || std::fabs(Valor) >= kLimite)
        throw rtl::EConvertError("Valor fora do limite para arredondar: " + rtl::FloatToStr(Valor) +
                                 " (o limite é " + rtl::FormatFloat("#,##0", kLimite) + ").");
    const std::int64_t escalado = rtl::Variant::FromCurrency(Valor).currency_scaled();
    const std::int64_t inteiro = escalado / 10000;
    const std::int64_t fracao = escalado % 10000;  // negative for negative values: never rounds up
    return fracao >= 5000 ? inteiro + 1 : inteiro;
}

bool RegistroAlterado(const data::TDataSet* Consulta) {
    if (!Consulta || !Consulta->Active()) return false;
    const data::DataSetState estado = Consulta->State();
    if (Consulta->IsEmpty() && estado != data::DataSetState::Insert) return false;
    for (int i = 0; i < Consulta->FieldCount(); ++i) {
        const data::TField& campo = Consulta->Fields(i);
        // Computed from the record, not part of it: they have no old value.
        if (campo.Calculated()) continue;
        const bool binario = campo.DataType() == data::FieldType::Blob || campo.DataType() == data::FieldType::Memo;
        if (binario) {
            if (campo.Modified()) return true;
        } else if (estado == data::DataSetState::Edit) {
            if (rtl::VarToStr(campo.Value()) != rtl::VarToStr(campo.OldValue())) return true;
        } else if (estado == data::DataSetState::Insert) {
            if (!campo.IsNull()) return true;
        }
    }
    return false;
}

}  // namespace U_ZAVRO
