// The text rules of the registry answer and of the expedition report.
#include "sales/approvals/texto_cadastro.hpp"

#include <gtest/gtest.h>

#include <string>

#include "sales/approvals/verificacao_expedicao.hpp"

namespace {

using namespace aprovacoes;

// The search is purely textual: the first "<tag>" and a closing tag after it. Anything else gives
// an empty string, the same result as an empty element, so callers cannot tell the two apart.
TEST(TextoCadastro, GetValueTagTakesTheFirstTagsAsWrittenWithoutParsing) {
    const std::string xml = "<a><cSit>1</cSit><cSit>0</cSit><b x=\"1\">attr</b><c></c></a>";
    EXPECT_EQ(GetValueTag("cSit", xml), "1");
    EXPECT_EQ(GetValueTag("b", xml), "") << "attributes are not recognised";
    EXPECT_EQ(GetValueTag("c", xml), "");
    EXPECT_EQ(GetValueTag("a", "<a>sem fim"), "");
    EXPECT_EQ(GetValueTag("a", "</a>antes<a>"), "") << "a closing tag before the opening one";
    // The bare search would return 9, the first cSit in the text. Cutting out infCad first leaves
    // only its own cSit, 1.
    EXPECT_EQ(GetValueTag("cSit", GetValueTag("infCad", "<cSit>9</cSit><infCad><cSit>1</cSit></infCad>")), "1")
        << "a nested search sees only the outer element's text";
}

TEST(TextoCadastro, HtmlDecodingKnowsFourNamesAndDecimalReferencesOnly) {
    // Decimal references come out as UTF-8 text: 205 becomes Í and 233 becomes é.
    EXPECT_EQ(DecodificaHTML("M&amp;M &lt;S/A&gt; &quot;Boi&quot; FRIGOR&#205;FICO &#233;"),
              "M&M <S/A> \"Boi\" FRIGORÍFICO é");
    EXPECT_EQ(DecodificaHTML("sem referências"), "sem referências");
    // 1114112 is one past the last Unicode code point, 1114111. A bare ampersand and a reference
    // without its semicolon are refused as well, not copied through.
    for (const char* desconhecida : {"A &nbsp; B", "&apos;", "&#x41;", "&#0;", "&#1114112;", "A & B", "&amp"}) {
        EXPECT_THROW(DecodificaHTML(desconhecida), EReferenciaHTML) << desconhecida;
    }
}

TEST(TextoCadastro, AGatewayErrorIsRecognisedCaseSensitivelyAndCleanedIgnoringCase) {
    EXPECT_TRUE(RespostaErroGateway("EspdManNFeException|Certificado vencido;"));
    EXPECT_TRUE(RespostaErroGateway("java.lang.EXCEPTION: x"));
    // "Exception" and "EXCEPTION" mark an error but the lower-case word does not, so a registry
    // message that merely contains it is still read as an answer.
    EXPECT_FALSE(RespostaErroGateway("<cStat>111</cStat><xMotivo>exception</xMotivo>"));
    EXPECT_EQ(LimpaErroGateway("EspdManNFeException|Certificado vencido;"), "Certificado vencido");
    // Both prefixes and the semicolon are removed wherever they stand, which leaves "Falha" and
    // "Timeout" with the single space between them.
    EXPECT_EQ(LimpaErroGateway("espdmanNFEexception|Falha; Exception|Timeout"), "Falha Timeout");
}

TEST(TextoCadastro, BaseAddressAddsHttpUnlessTheTrimmedHostStartsWithItAlwaysWithThePort) {
    EXPECT_EQ(EnderecoBase("edoc.local", "8080"), "http://edoc.local:8080");
    EXPECT_EQ(EnderecoBase("https://edoc.local", "8443"), "https://edoc.local:8443");
    // The blank is ignored when looking for "http" but kept in the result.
    EXPECT_EQ(EnderecoBase(" http://edoc.local", "80"), " http://edoc.local:80");
    EXPECT_EQ(EnderecoBase("HTTPS://edoc.local", "443"), "http://HTTPS://edoc.local:443") << "case-sensitive";
}

TEST(TextoCadastro, PostalCodeHyphenAndClosedRegistrationBlocks) {
    EXPECT_EQ(CepComHifen("78000000"), "78000-000");
    EXPECT_EQ(CepComHifen(""), "");
    // The hyphen goes after the first five characters, or at the end when there are fewer. Only
    // empty input gets none.
    EXPECT_EQ(CepComHifen("7800"), "7800-");
    EXPECT_TRUE(InfCadFechados("<x/>"));
    EXPECT_TRUE(InfCadFechados("<infCad>a</infCad><infCad>b</infCad>"));
    EXPECT_FALSE(InfCadFechados("<infCad>a</infCad><infCad>b"));
    // Two openings share one closing tag, so the first block counts as left open.
    EXPECT_FALSE(InfCadFechados("<infCad>a<infCad>b</infCad>"));
}

TEST(RelatorioExpedicao, LinesKeepTheirWidthsInCharactersAndWidenForBigNumbers) {
    const std::string situacao = " HABILITADO      |     NÃO    |";
    // The name field is 22 characters: this one has 16 and gets six blanks. Counting bytes would
    // come out short, because Ç, Ã and É take two each in UTF-8.
    EXPECT_EQ(LinhaPedido(1021, 77, "AÇOUGUE SÃO JOSÉ", situacao),
              "|    1021|      77-AÇOUGUE SÃO JOSÉ      | HABILITADO      |     NÃO    |");
    EXPECT_EQ(LinhaPedido(1021, 77, "SUPERMERCADOS BOA COMPRA LTDA", situacao),
              "|    1021|      77-SUPERMERCADOS BOA COMP| HABILITADO      |     NÃO    |");
    const std::string largo = LinhaPedido(123456789, 77, "X", situacao);
    // Both lines differ only in the order number, so the one extra byte is the ninth digit.
    EXPECT_EQ(largo.size(), LinhaPedido(12345678, 77, "X", situacao).size() + 1);
    EXPECT_EQ(largo.substr(0, 11), "|123456789|");
}

}  // namespace
