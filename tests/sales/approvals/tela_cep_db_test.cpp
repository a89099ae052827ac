// The postal-code search form through the scripted user, over a stand-in
// IKPLCep service: the address parts and the limit sent, the rows in the
// service's order, the chosen row resolved; a refused search keeps the rows,
// Esc gives -2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "sales/approvals/u_cep.hpp"
#include "support/stand_in_server.hpp"
#include "tests/sales/approvals/aprovacoes_fixture.hpp"
#include "tests/sales/approvals/servicos_simulados.hpp"

namespace {

using aprovacoes::TF_CEP;
using forms::testing::ScriptedUser;
using testsupport::StandInReply;
using testsupport::StandInServer;
using namespace servicos;

// Reads the cells as displayed and not as stored, joined with "|", so the hyphen in 78000-001 is
// part of what is checked.
std::vector<std::string> Linhas(TF_CEP& f) {
    std::vector<std::string> linhas;
    grid::TableView& v = *f.cxGrid1TableView1;
    for (int r = 0; r < v.record_count(); ++r) {
        std::string linha;
        for (int c = 0; c < v.column_count(); ++c) linha += (c ? "|" : "") + v.display_text(r, v.column(c));
        linhas.push_back(linha);
    }
    return linhas;
}

class TelaCepTest : public AprovacoesDbTest {
protected:
    aprovacoes::ConfiguracaoServicoCep Configuracao() {
        aprovacoes::ConfiguracaoServicoCep c;
        c.servidor = servico_.BaseUrl();
        c.hashAut = kHash;
        return c;
    }

    ScriptedUser user;
    StandInServer servico_;
};

// Follows one search from the typed fields to the stored row: fill, search with F3, double-click a
// row, then check the calls the service received and what the form kept.
TEST_F(TelaCepTest, TheSearchListsTheServicesRowsAndResolvesTheOneChosen) {
    std::vector<Chamada> chamadas;
    // The handler holds a reference to the local list, so the calls can be read after the dialog
    // closes. kOutro is sent first on purpose: the grid must keep that order, which puts kCuiaba
    // in row 1.
    servico_.Route("POST", kCaminhoCep, Servico([&chamadas](const Chamada& c) {
                       chamadas.push_back(c);
                       if (c.operacao == "ConsultaEndereco")
                           return StandInReply(200, Enderecos("ConsultaEndereco", {kOutro, kCuiaba}));
                       return StandInReply(200, Enderecos("ConsultaCep", {kCuiaba}));
                   }));
    forms::Owned<TF_CEP> cep = forms::CreateOwned<TF_CEP>(nullptr, Configuracao());

    // The script is registered before Pesquisa opens the dialog and plays while it is open.
    user.OnModal<TF_CEP>([&](TF_CEP& f) {
        EXPECT_EQ(f.spnLimite->Value(), 30);
        // Typed in lower case; the request is expected to carry "MT" and "GETULIO".
        user.Fill(*f.edtUf, "mt");
        user.Fill(*f.edtEnd, "getulio");
        // F3 starts the search from inside a field, without the button.
        user.PressKey(*f.edtBairro, forms::VK_F3);
        EXPECT_EQ(Linhas(f), (std::vector<std::string>{"78000-001|RUA DE BAIXO|PORTO|CUIABÁ|MT",
                                                       "78000-000|AV. GETÚLIO VARGAS|CENTRO|CUIABÁ|MT"}));
        // After a search with results the focus moves to the grid.
        EXPECT_EQ(f.ActiveControl(), f.cxGrid1);
        // Row 1 is the second row, kCuiaba; taking the first by mistake would resolve 78000001.
        user.Do(f.cxGrid1, [&] { f.cxGrid1->UserCellDblClick(1, f.cxGrid1TableView1->column(0)); });
    });
    EXPECT_EQ(cep->Pesquisa(), 0);

    // One call for the search and a second for the chosen row, looked up again by its postal code.
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0].operacao, "ConsultaEndereco");
    EXPECT_EQ(chamadas[0].parametros.at("uf"), "MT");
    EXPECT_EQ(chamadas[0].parametros.at("endereco"), "GETULIO");
    EXPECT_EQ(chamadas[0].parametros.at("bairro"), "");
    EXPECT_EQ(chamadas[0].parametros.at("limit"), "30");
    EXPECT_EQ(chamadas[1].operacao, "ConsultaCep");
    // The code is sent as bare digits, although the grid, Dados and the table show it with a
    // hyphen.
    EXPECT_EQ(chamadas[1].parametros.at("cep"), "78000000");
    EXPECT_EQ(cep->Dados.CEP, "78000-000");
    EXPECT_EQ(cep->Dados.Endereco, "AV. GETÚLIO VARGAS");
    // Choosing an address also stores its postal code in the local table.
    EXPECT_EQ(column("SELECT cep FROM zavro_fin.cep"), std::vector<std::string>{"78000-000"});
}

// The first search succeeds and the second gets a fault, so there are rows on screen that the
// error could wrongly clear.
TEST_F(TelaCepTest, ARefusedSearchShowsItsErrorKeepsTheRowsAndEscGivesMinusTwo) {
    int buscas = 0;
    servico_.Route("POST", kCaminhoCep, Servico([&buscas](const Chamada&) {
                       // The counter goes up before the comparison, so the first call alone gets
                       // the address.
                       if (++buscas == 1) return StandInReply(200, Enderecos("ConsultaEndereco", {kCuiaba}));
                       return StandInReply(500, Falha("Base de CEP indisponível"));
                   }));
    forms::Owned<TF_CEP> cep = forms::CreateOwned<TF_CEP>(nullptr, Configuracao());
    // The answer to the error message is prepared before the dialog opens, and it names the
    // service's own fault text.
    user.AnswerDialog(forms::mrOk, "Base de CEP indisponível");

    user.OnModal<TF_CEP>([&](TF_CEP& f) {
        user.Click(*f.B_Localiza);
        user.Click(*f.B_Localiza);
        EXPECT_EQ(Linhas(f), std::vector<std::string>{"78000-000|AV. GETÚLIO VARGAS|CENTRO|CUIABÁ|MT"});
        user.PressKey(forms::VK_ESCAPE);
    });
    EXPECT_EQ(cep->Pesquisa(), -2);
    // Leaving with Esc sends no further request, and the check below shows that nothing was
    // stored.
    EXPECT_EQ(buscas, 2);
    EXPECT_EQ(column("SELECT count(*) FROM zavro_fin.cep"), std::vector<std::string>{"0"});
}

}  // namespace
