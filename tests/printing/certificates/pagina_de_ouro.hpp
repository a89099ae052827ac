#pragma once
// The golden pages of the certificate layouts (checked by hand once): a
// printed text is compared with its page and left at saida to be looked at.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace certificados::teste {

inline std::string LeArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A missing or empty golden page is a fatal failure of this call: wrap it in
// ASSERT_NO_FATAL_FAILURE where the test goes on after it.
inline void ComparaComPaginaDeOuro(const std::string& impresso, const std::string& golden, const std::string& saida) {
    std::ofstream(saida, std::ios::binary) << impresso;
    const std::string esperado = LeArquivo(golden);
    ASSERT_FALSE(esperado.empty()) << golden;
    EXPECT_EQ(impresso, esperado) << "diff " << golden << " " << saida;
}

}  // namespace certificados::teste
