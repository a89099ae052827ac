#pragma once
// Documents whose first row names "ZELBRANTO" as sender are sent by company
// 3 and shipped by the Pellardo plant. The certificates and guides that
// honour it share this one rule.
#include <optional>
#include <string>

namespace certificados {

struct PartesZelbranto {
    std::string remetente;   // company 3's legal name; empty when there is no company 3
    std::string embarcador;  // "FRIGORIFICO PELLARDO LTDA"
};

// For `remetente` exactly "ZELBRANTO" (case counts), the sender and shipper
// it stands for, read on "Data_Base"; otherwise nullopt and no query runs.
std::optional<PartesZelbranto> RemetenteZelbranto(const std::string& remetente);

}  // namespace certificados
