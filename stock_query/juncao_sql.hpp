#pragma once
// Statement texts joined from shared parts when compiling. A statement whose
// parts repeat (the same reading under two conditions, say) is written once
// per part and is still one constant text, ready before any code runs: no
// order of start-up to mind for the constants built from it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace consulta_estoque {

template <const std::string_view&... Partes>
struct JuncaoSql {
private:
    static constexpr std::size_t kTamanho = (Partes.size() + ... + 0);
    static constexpr std::array<char, kTamanho> kTexto = [] {
        std::array<char, kTamanho> texto{};
        auto destino = texto.begin();
        ((destino = std::copy(Partes.begin(), Partes.end(), destino)), ...);
        return texto;
    }();

public:
    static constexpr std::string_view kSql{kTexto.data(), kTexto.size()};
};

}  // namespace consulta_estoque
