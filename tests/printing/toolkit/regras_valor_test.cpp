// The named value rules, each from a table of cases over its variants.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/datetime.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace impressao::regras {
namespace {

using std::nullopt;
using std::optional;
using std::string;

// Checks the functions that choose or format one printed value, through tables that pair inputs
// and an enum variant with the exact result. The choosing rules fall back from a typed value to
// the row's, which the literal LINHA often stands for; the formatting rules turn dates, numbers,
// plates and seals into text. Where a rule may print nothing, the expected value is an optional,
// so nullopt and an empty string stay distinct. The tests are independent of each other; the
// emission date test also installs a fixed clock.
TEST(RegrasDeValor, DigitadoOuDaLinha) {
    struct Caso {
        string digitado;
        // The variant settles two things: whether blanks count as typed, and whether the result is
        // trimmed. Aparado trims only for the test, so " ANA " comes back whole while "   " and a
        // bare line break give way to the row; AparadoLimpo returns "ANA".
        TesteDigitado teste;
        string esperado;
    } casos[] = {
        {"", TesteDigitado::ComoDigitado, "LINHA"},
        {"   ", TesteDigitado::ComoDigitado, "   "},
        {" ANA ", TesteDigitado::ComoDigitado, " ANA "},
        {"", TesteDigitado::Aparado, "LINHA"},
        {"   ", TesteDigitado::Aparado, "LINHA"},
        {" ANA ", TesteDigitado::Aparado, " ANA "},
        {"\r\n", TesteDigitado::Aparado, "LINHA"},
        {"   ", TesteDigitado::AparadoLimpo, "LINHA"},
        {" ANA ", TesteDigitado::AparadoLimpo, "ANA"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DigitadoOu(c.digitado, "LINHA", c.teste), c.esperado) << "'" << c.digitado << "' " << int(c.teste);
}

// The variants differ in precedence, which shows only when text is typed and the flag is set:
// "TECLADO" wins under DepoisDoDigitado and loses to "DIVERSOS" under AntesDoDigitado. With the
// flag off, both take the typed text first and the row's value last.
TEST(RegrasDeValor, DiversosQuandoHaVariosConsignatarios) {
    struct Caso {
        string digitado;
        bool diversos;
        Diversos variante;
        string esperado;
    } casos[] = {
        {"", false, Diversos::DepoisDoDigitado, "LINHA"},
        {"", true, Diversos::DepoisDoDigitado, "DIVERSOS"},
        {"TECLADO", true, Diversos::DepoisDoDigitado, "TECLADO"},
        {"  ", true, Diversos::DepoisDoDigitado, "  "},  // blanks typed count
        {"", false, Diversos::AntesDoDigitado, "LINHA"},
        {"TECLADO", false, Diversos::AntesDoDigitado, "TECLADO"},
        {"TECLADO", true, Diversos::AntesDoDigitado, "DIVERSOS"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DiversosOu(c.digitado, c.diversos, "LINHA", c.variante), c.esperado)
            << "'" << c.digitado << "' " << c.diversos << " " << int(c.variante);
}

// Text in the edit is ignored until the box is marked. The variants part on a marked box with an
// empty edit: Marcado prints the empty text, MarcadoComTexto goes back to the row.
TEST(RegrasDeValor, DesdobramentoDeTransferencia) {
    struct Caso {
        bool marcado;
        string edit;
        Desdobramento variante;
        string esperado;
    } casos[] = {
        {false, "EDIT", Desdobramento::Marcado, "LINHA"},
        {true, "EDIT", Desdobramento::Marcado, "EDIT"},
        {true, "", Desdobramento::Marcado, ""},
        {false, "EDIT", Desdobramento::MarcadoComTexto, "LINHA"},
        {true, "EDIT", Desdobramento::MarcadoComTexto, "EDIT"},
        {true, "", Desdobramento::MarcadoComTexto, "LINHA"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DesdobramentoOu(c.marcado, c.edit, "LINHA", c.variante), c.esperado)
            << c.marcado << " '" << c.edit << "' " << int(c.variante);
}

// The order swaps the two parties between the positions, so under either order S and H show
// different ones.
TEST(RegrasDeValor, RemetenteEEmbarcadorNasPosicoesSeH) {
    struct Caso {
        Posicao posicao;
        OrdemDasPartes ordem;
        string esperado;
    } casos[] = {
        {Posicao::S, OrdemDasPartes::RemetenteEmbarcador, "REMETENTE"},
        {Posicao::H, OrdemDasPartes::RemetenteEmbarcador, "EMBARCADOR"},
        {Posicao::S, OrdemDasPartes::EmbarcadorRemetente, "EMBARCADOR"},
        {Posicao::H, OrdemDasPartes::EmbarcadorRemetente, "REMETENTE"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Parte(c.posicao, c.ordem, "REMETENTE", "EMBARCADOR"), c.esperado)
            << int(c.posicao) << " " << int(c.ordem);
}

TEST(RegrasDeValor, DataDeEmissaoDigitadaDaLinhaOuDeHoje) {
    // Half a day is added, so the clock stands at noon, yet Hoje must give the bare date without
    // the time. The object has to outlive the loop below, where the rule reads the clock.
    rtl::ScopedClock relogio(std::make_shared<rtl::FixedClock>(rtl::EncodeDate(2026, 8, 20) + 0.5));
    const rtl::TDateTime digitada = rtl::EncodeDate(2026, 1, 9), da_linha = rtl::EncodeDate(2026, 3, 5);
    struct Caso {
        // Zero and negative dates both mean "not typed": 0 and -1 each yield the row's 5 March. A
        // typed date wins under either variant.
        rtl::TDateTime digitada;
        DataNaoDigitada variante;
        rtl::TDateTime esperada;
    } casos[] = {
        {digitada, DataNaoDigitada::DaLinha, digitada},
        {digitada, DataNaoDigitada::Hoje, digitada},
        {0, DataNaoDigitada::DaLinha, da_linha},
        {-1, DataNaoDigitada::DaLinha, da_linha},
        {0, DataNaoDigitada::Hoje, rtl::EncodeDate(2026, 8, 20)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DataDeEmissao(c.digitada, c.variante, da_linha), c.esperada) << c.digitada << " " << int(c.variante);
}

// Day and short year keep their leading zero: 2005 gives "05". The time of day must not round the
// date up, so 9 January plus 0.99 is still "09".
TEST(RegrasDeValor, DataPorExtensoComNomeDoMes) {
    struct Caso {
        rtl::TDateTime data;
        FormatoAno ano;
        string dia, mes, ano_texto;
    } casos[] = {
        {rtl::EncodeDate(2026, 3, 5), FormatoAno::QuatroDigitos, "05", "Março", "2026"},
        {rtl::EncodeDate(2026, 3, 5), FormatoAno::DoisDigitos, "05", "Março", "26"},
        {rtl::EncodeDate(2005, 12, 31), FormatoAno::DoisDigitos, "31", "Dezembro", "05"},
        {rtl::EncodeDate(2026, 1, 9) + 0.99, FormatoAno::QuatroDigitos, "09", "Janeiro", "2026"},
    };
    for (const Caso& c : casos) {
        const DataPorExtenso d = PorExtenso(c.data, c.ano);
        EXPECT_EQ(d.dia, c.dia);
        EXPECT_EQ(d.mes, c.mes);
        EXPECT_EQ(d.ano, c.ano_texto);
    }
}

// Points group thousands and a comma marks decimals. Peso has three places and prints zero as
// "0,000" rather than blank; Quantidade rounds to two, so 1234.567 becomes "1.234,57".
TEST(RegrasDeValor, FormatosDePesoEQuantidade) {
    struct Caso {
        double valor;
        FormatoNumero formato;
        string esperado;
    } casos[] = {
        {1234.5, FormatoNumero::Peso, "1.234,500"},
        {0, FormatoNumero::Peso, "0,000"},
        {1234567.891, FormatoNumero::Peso, "1.234.567,891"},
        {50, FormatoNumero::Quantidade, "50,00"},
        {1234.567, FormatoNumero::Quantidade, "1.234,57"},
        {50, FormatoNumero::QuantidadeTresCasas, "50,000"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Numero(c.valor, c.formato), c.esperado) << c.valor << " " << int(c.formato);
}

TEST(RegrasDeValor, PlacaELacre) {
    struct CasoPlaca {
        // The prefixes are compared exactly, accents and capitals included, so RODOVIARIO and
        // Rodoviário are separate variants that can't be merged without changing the print.
        FormatoPlaca formato;
        string esperado;
    } placas[] = {
        {FormatoPlaca::Rod, "ROD: ABC1D23"},
        {FormatoPlaca::Rodoviario, "RODOVIARIO - ABC1D23"},
        {FormatoPlaca::RodoviarioAcentuado, "Rodoviário - ABC1D23"},
        {FormatoPlaca::SoPlaca, "ABC1D23"},
    };
    for (const CasoPlaca& c : placas) EXPECT_EQ(Placa("ABC1D23", c.formato), c.esperado);

    struct CasoLacre {
        // SoNumero drops the second argument; the other two append it after a slash, with or
        // without the S.I.F label.
        FormatoLacre formato;
        string esperado;
    } lacres[] = {
        {FormatoLacre::SoNumero, "L-7788"},
        {FormatoLacre::ComSif, "L-7788 / S.I.F 1234"},
        {FormatoLacre::ComTexto, "L-7788 / 1234"},
    };
    for (const CasoLacre& c : lacres) EXPECT_EQ(Lacre("L-7788", "1234", c.formato), c.esperado);
}

TEST(RegrasDeValor, HoraDoLacreGrausEVias) {
    const rtl::TDateTime oito_e_meia = rtl::EncodeTime(8, 30, 0, 0);
    struct CasoHora {
        rtl::TDateTime hora;
        // A zero time can be read as midnight or as "not set", and the variant settles which: no
        // value, "00:00:00" or a row of X. A nonzero time prints alike under the two variants
        // tried with it.
        HoraDoLacre variante;
        optional<string> esperado;
    } horas[] = {
        {oito_e_meia, HoraDoLacre::SoQuandoDefinida, "08:30:00"},
        {0, HoraDoLacre::SoQuandoDefinida, nullopt},
        {0, HoraDoLacre::Sempre, "00:00:00"},
        {0, HoraDoLacre::XQuandoZero, "XXXXXX"},
        {oito_e_meia, HoraDoLacre::XQuandoZero, "08:30:00"},
    };
    for (const CasoHora& c : horas) EXPECT_EQ(HoraLacre(c.hora, c.variante), c.esperado) << int(c.variante);

    struct CasoGraus {
        // The degree is tested as text, not as a number: "0" prints nothing under SoQuandoNaoZero,
        // but "00" does print.
        string grau1;
        Temperatura variante;
        optional<string> esperado;
    } graus[] = {
        {"-18", Temperatura::SoQuandoNaoZero, "-18 GRAUS"},
        {"0", Temperatura::SoQuandoNaoZero, nullopt},
        {"00", Temperatura::SoQuandoNaoZero, "00 GRAUS"},
        {"0", Temperatura::Sempre, "0 GRAUS"},
    };
    for (const CasoGraus& c : graus) EXPECT_EQ(Graus(c.grau1, "GRAUS", c.variante), c.esperado) << c.grau1;

    struct CasoVias {
        double valor;
        string texto;
        // The first two variants format the number to at least two digits, 3 as "03" and 123 in
        // full. The Texto variants return the text untouched, so 2 stays "2"; plain Texto gives an
        // empty string, not nullopt, when there is no text.
        Copias variante;
        optional<string> esperado;
    } vias[] = {
        {3, "3", Copias::SoAcimaDeZero, "03"},
        {0, "", Copias::SoAcimaDeZero, nullopt},
        {0, "", Copias::Sempre, "00"},
        {123, "123", Copias::Sempre, "123"},
        {2, "2", Copias::TextoAcimaDeZero, "2"},
        {0, "0", Copias::TextoAcimaDeZero, nullopt},
        {0, "0", Copias::Texto, "0"},
        {0, "", Copias::Texto, ""},
    };
    for (const CasoVias& c : vias) EXPECT_EQ(Vias(c.valor, c.texto, c.variante), c.esperado) << c.valor;
}

TEST(RegrasDeValor, OrigemSemEstabelecimento) {
    struct Caso {
        // Filled by position: establishment, typed SIF, the row's SIF, brand. A named
        // establishment is printed as it is. A typed SIF of blanks counts as absent, so "  "
        // yields "SIF - 1234", and SifDaLinha ignores a typed 77 altogether. MarcaESif keeps its
        // separator even when the brand is empty.
        DadosOrigem dados;
        OrigemSemEstabelecimento variante;
        string esperado;
    } casos[] = {
        {{"ENTREPOSTO 5", "77", "1234", "CALBRIO"}, OrigemSemEstabelecimento::SifDigitadoOuDaLinha, "ENTREPOSTO 5"},
        {{"", "77", "1234", "CALBRIO"}, OrigemSemEstabelecimento::SifDigitadoOuDaLinha, "SIF - 77"},
        {{"", "  ", "1234", "CALBRIO"}, OrigemSemEstabelecimento::SifDigitadoOuDaLinha, "SIF - 1234"},
        {{"", "77", "1234", "CALBRIO"}, OrigemSemEstabelecimento::SifDaLinha, "SIF - 1234"},
        {{"", "", "1234", "CALBRIO"}, OrigemSemEstabelecimento::MarcaESif, "CALBRIO - S.I.F 1234"},
        {{"", "", "1234", ""}, OrigemSemEstabelecimento::MarcaESif, " - S.I.F 1234"},
        {{"", "", "1234", ""}, OrigemSemEstabelecimento::SoSif, "S.I.F 1234"},
        {{"", "", "1234", ""}, OrigemSemEstabelecimento::Nada, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(Origem(c.dados, c.variante), c.esperado) << int(c.variante);
}

}  // namespace
}  // namespace impressao::regras
