// The plates of a re-invoicing load list: seven characters gain the blank
// after the third, anything else is stored as it came.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/variant.hpp"
#include "sales/orders/refaturamento_boletim.hpp"

namespace {

TEST(PlacaRomaneioRefaturamento, SevenCharactersGainTheBlankOthersStayAsTheyCame) {
    const struct {
        const char* placa;
        const char* gravada;
    } casos[] = {
        {"ABC1234", "ABC 1234"},   {" ABC1234 ", "ABC 1234"}, {"ABC1D23", "ABC 1D23"},
        {"ABC 1234", "ABC 1234"},  {"AB1234", "AB1234"},      {"ABCD12345", "ABCD12345"},
        {" AB123 ", " AB123 "},    {"", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string("[") + caso.placa + "]");
        EXPECT_EQ(rtl::VarToStr(pedidos::PlacaRomaneioRefaturamento(rtl::Variant(std::string(caso.placa)))),
                  caso.gravada);
    }
    EXPECT_TRUE(pedidos::PlacaRomaneioRefaturamento(rtl::Variant::Null()).is_null());
}

}  // namespace
