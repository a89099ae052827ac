/*
 * Converts a numeric edit between text and number under the current format settings, and picks the
 * text a data-aware memo shows. What SetValue writes with thousands separators Value reads back,
 * because it skips them.
 */
#include "printing/certificates/host_form/componentes_provisorios.hpp"

#include <cctype>

#include "platform/rtl/convert.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/format_settings.hpp"
#include "platform/rtl/strutils.hpp"

namespace certificados {

double TNumEdit::Value() const {
    const std::string& texto = Text();
    if (texto.empty() || texto == Name()) return 0;
    const char separador = rtl::GetFormatSettings().DecimalSeparator;
    // The leading zero lets ",5" read as 0,5 and a text without digits as 0.
    std::string numero = "0";
    bool com_separador = false;
    for (char c : texto) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            numero += c;
        } else if (c == separador && !com_separador) {
            // Copied unchanged because StrToFloat expects the same separator; with a decimal
            // comma, "1.234,50" becomes "01234,50", which is 1234.5.
            numero += c;
            com_separador = true;
        }
    }
    const double valor = rtl::StrToFloat(numero);
    return texto.front() == '-' ? -valor : valor;
}

void TNumEdit::SetValue(double value) {
    std::string mascara = ",0";
    if (Decimals > 0) mascara += "." + std::string(static_cast<std::size_t>(Decimals), '0');
    SetText(rtl::FormatFloat(mascara, value));
}

std::string TDBMemo::TextoCampo() const {
    if (DataSet == nullptr || DataField.empty() || !DataSet->Active()) return Text();
    return DataSet->FieldByName(DataField).AsString();
}

}  // namespace certificados
