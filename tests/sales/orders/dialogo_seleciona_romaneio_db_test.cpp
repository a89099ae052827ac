// The load-list picker as the load-list forms use it (a stand-in load-list
// form opens it, then reads cancela and its own number): which load lists
// it finds by region and by team, the lookup, Enter and Esc, and the ways
// to leave it without a number.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogos_fixture.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio_carregamento.hpp"
#include "sales/orders/u_digitacao_pedido_seleciona_romaneio.hpp"

namespace {

using dialogospedido::DialogosDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoSelecionaRomaneio;
using ::testing::ElementsAre;

// Load lists, dated from the server's day. VISTO_R is registered for region
// 10; VISTO_E belongs to teams 101 and 202 (ids 1 and 2), not to team 303.
//
//  load list  region  seen by   seal   day            orders of teams
//  601        10      VISTO_R   -      today - 10
//  602        10      VISTO_R   L-1    today - 1
//  603        10      VISTO_R   -      today - 90 (00:00:00)
//  604        10      VISTO_R   -      today - 91 (23:59:59)
//  605        11      VISTO_R   -      today - 1
//  701        -       VISTO_E   -      today - 5      101, 202, 101
//  702        -       VISTO_E   -      today - 5      303
constexpr const char* kRomaneios = R"SQL(
INSERT INTO zavro_fin.regiao_usuario (sequencial_regiao_venda, username, usuario) VALUES (10, 'VISTO_R', 'VISTO_R');
INSERT INTO zavro_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) VALUES (3, 303, 'EQUIPE 303');
INSERT INTO zavro_ven.equipe_venda_usuario (id_equipe_venda, username) VALUES (1, 'VISTO_E'), (2, 'VISTO_E');
INSERT INTO zavro_ven.romaneio (sequencial_romaneio, sequencial_regiao_venda, usuario_visto, numero_lacre, data)
SELECT r, reg, visto, lacre, CAST(LOCALTIMESTAMP(0) AS date) - dias + CAST(hora AS interval)
  FROM (VALUES (601, 10, 'VISTO_R', NULL, 10, '08:00:00'), (602, 10, 'VISTO_R', 'L-1', 1, '08:00:00'),
               (603, 10, 'VISTO_R', NULL, 90, '00:00:00'), (604, 10, 'VISTO_R', NULL, 91, '23:59:59'),
               (605, 11, 'VISTO_R', NULL, 1, '08:00:00'),
               (701, NULL, 'VISTO_E', NULL, 5, '08:00:00'), (702, NULL, 'VISTO_E', NULL, 5, '08:00:00'))
       AS v(r, reg, visto, lacre, dias, hora);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, id_equipe_venda,
                              sequencial_romaneio)
VALUES (7011, 7011, 1, 'A', 1, 1, 701), (7012, 7012, 1, 'A', 1, 2, 701), (7013, 7013, 1, 'A', 1, 1, 701),
       (7021, 7021, 1, 'A', 1, 3, 702);
)SQL";

// Plays the part of the load-list forms around the picker. The forms are reached through global
// pointers, so each case has to create them before opening the picker and free them before the
// next case creates new ones.
class SelecionaRomaneioDb : public DialogosDb {
protected:
    void SetUp() override {
        dialogospedido::CarregaListaDosDialogos();
        Executa(kRomaneios);
        Entra("LISTA_BUSCA");
        AbreLista(rtl::EncodeDate(2026, 3, 31));
    }
    void TearDown() override {
        LiberaFormulariosDeRomaneio();
        DialogosDb::TearDown();
    }

    // The stand-ins of the two load-list forms, each holding the number of
    // an earlier load list.
    void CriaFormulariosDeRomaneio() {
        pedidos::F_AdicionaPedidoRomaneio = forms::Create<pedidos::TF_AdicionaPedidoRomaneio>(&forms::Application());
        // The two old numbers differ, 55 here and 56 in the other form, so a result shows which
        // form was written and which was left alone.
        pedidos::F_AdicionaPedidoRomaneio->sequencial_romaneio = "55";
        pedidos::F_AdicionaPedidoRomaneioCarregamento =
            forms::Create<pedidos::TF_AdicionaPedidoRomaneioCarregamento>(&forms::Application());
        pedidos::F_AdicionaPedidoRomaneioCarregamento->sequencial_romaneio = "56";
    }

    // Clears the pointers after freeing the forms, so a second call, as from TearDown after a test
    // that already cleaned up, finds null and frees nothing.
    static void LiberaFormulariosDeRomaneio() {
        // The casts bring two unrelated pointer types to their common base, without which the
        // braced list would have no single element type.
        for (forms::TForm* romaneio : {static_cast<forms::TForm*>(pedidos::F_AdicionaPedidoRomaneio),
                                       static_cast<forms::TForm*>(pedidos::F_AdicionaPedidoRomaneioCarregamento)})
            if (romaneio) romaneio->Free();
        pedidos::F_AdicionaPedidoRomaneio = nullptr;
        pedidos::F_AdicionaPedidoRomaneioCarregamento = nullptr;
    }

    // What the load-list form does: the picker with itself as owner, its
    // filter copied, shown modally; afterwards whether it goes on, and with
    // which number.
    struct Resultado {
        bool cancela;
        std::string romaneio;         // the plain load-list form's number
        bool existe = false;
        std::string carregamento;     // the loading-order form's number
        bool existeCarregamento = false;
    };
    Resultado AbrePelaMontagem(const std::string& filtro, std::function<void(TF_DigitacaoPedidoSelecionaRomaneio&)> roteiro,
                               ScriptedUser& user) {
        pedidos::F_DigitacaoPedidoSelecionaRomaneio =
            forms::Create<TF_DigitacaoPedidoSelecionaRomaneio>(pedidos::F_AdicionaPedidoRomaneio);
        TF_DigitacaoPedidoSelecionaRomaneio& picker = *pedidos::F_DigitacaoPedidoSelecionaRomaneio;
        EXPECT_EQ(picker.vFiltroDigitacaoPedido, "R") << "after creation";
        // Creation sets "R", so the caller's filter has to be assigned after it and before the
        // picker is shown.
        picker.vFiltroDigitacaoPedido = filtro;
        user.OnModal<TF_DigitacaoPedidoSelecionaRomaneio>(std::move(roteiro));
        picker.ShowModal();
        // Everything is copied into the result before the picker is freed, because cancela belongs
        // to the picker itself.
        Resultado r{picker.cancela, pedidos::F_AdicionaPedidoRomaneio->sequencial_romaneio,
                    pedidos::F_AdicionaPedidoRomaneio->existe_romaneio,
                    pedidos::F_AdicionaPedidoRomaneioCarregamento->sequencial_romaneio,
                    pedidos::F_AdicionaPedidoRomaneioCarregamento->existe_romaneio};
        picker.Free();
        pedidos::F_DigitacaoPedidoSelecionaRomaneio = nullptr;
        return r;
    }
};

TEST_F(SelecionaRomaneioDb, ByRegionOnlyAnOpenRecentLoadListOfItsSeersRegionIsFound) {
    struct Caso {
        const char* caso;
        int numero;
        bool achado;
    };
    // The two age cases sit on either side of the limit: 603 is from the first moment of the day
    // 90 days back and is found, while 604 is one second older, at 23:59:59 of the day before, and
    // is not.
    const std::vector<Caso> casos = {
        {"unknown", 999, false},
        {"sealed", 602, false},
        {"91 days old", 604, false},
        {"a region its seer is not registered for", 605, false},
        {"90 days old", 603, true},
        {"ten days old", 601, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        CriaFormulariosDeRomaneio();
        ScriptedUser user;
        // The message is scripted only where it is expected.
        if (!c.achado) user.AnswerDialog(forms::mrOk, "Atenção! Romaneio não encontrado.");
        bool ficou = false;
        const Resultado r = AbrePelaMontagem("R", [&](TF_DigitacaoPedidoSelecionaRomaneio& p) {
            user.Fill(*p.NumEdit1, std::to_string(c.numero));
            user.Click(*p.B_Sair);
            ficou = p.ModalResult() == forms::mrNone;
            // A load list that is not found leaves the picker open, so the script closes it
            // itself. Otherwise ShowModal would not return.
            if (ficou) user.CloseForm(p);
        }, user);
        EXPECT_EQ(ficou, !c.achado) << "not found keeps the dialog open";
        // After a miss the picker is left by its close box, so cancela is true. After a hit, Ok
        // has closed it and cancela is false.
        EXPECT_EQ(r.cancela, !c.achado);
        // A found number replaces the earlier 55. After a miss, 55 has to be still there.
        EXPECT_EQ(r.romaneio, c.achado ? std::to_string(c.numero) : "55");
        EXPECT_EQ(r.existe, c.achado);
        EXPECT_EQ(r.carregamento, "56") << "the list's company loads without loading order";
        if (!c.achado) {
            ASSERT_EQ(user.Dialogs().size(), 1u);
            EXPECT_EQ(user.Dialogs()[0].kind, forms::TMsgDlgType::mtInformation);
        }
        EXPECT_TRUE(erros.empty());
        // Frees this case's forms before the next round creates new ones and overwrites the global
        // pointers.
        LiberaFormulariosDeRomaneio();
    }
}

// Follows the other route on both sides: load lists are found through the teams of their orders,
// and the chosen number goes to the loading-order form because the company's parameter is switched
// on.
TEST_F(SelecionaRomaneioDb, ByTeamTheLookupOffersALoadListOncePerTeamAndEnterConfirmsIntoTheLoadingOrderForm) {
    Executa("UPDATE zavro_ven.parametros SET utiliza_ordem_carregamento = 1 WHERE codigo_empresa = 1");
    // The list opened its parameters in SetUp, before the update above, so the query is reopened
    // to pick up the new value.
    lista->Q_Parametros.Close();
    lista->Q_Parametros.Open();
    CriaFormulariosDeRomaneio();
    ScriptedUser user;
    std::vector<std::string> oferecidos;
    // The lookup opens from inside the picker, so its handler is queued before the picker is
    // shown.
    user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& d) {
        for (d.Query.First(); !d.Query.Eof(); d.Query.Next())
            oferecidos.push_back(d.Query.FieldByName("Romaneio").AsString() + " " +
                                 d.Query.FieldByName("Equipe de Venda").AsString());
        // Both rows offered belong to load list 701, so the number taken does not depend on which
        // of them is clicked.
        user.ClickCell(*d.DBGrid1, 2, 0);
        user.Click(*d.B_OK);
    });
    std::vector<std::string> legendas;
    const Resultado r = AbrePelaMontagem("E", [&](TF_DigitacaoPedidoSelecionaRomaneio& p) {
        legendas = {p.Caption(), p.B_Sair->Caption(), p.SpeedButton3->Caption(), p.Sair1->Caption.get(),
                    forms::ShortCutToText(p.Sair1->ShortCut.get())};
        // Returns once the lookup is closed. By then the number is filled in and the field has the
        // focus, so Enter can follow at once.
        user.Click(*p.SpeedButton1);
        EXPECT_EQ(p.NumEdit1->Value(), 701);
        EXPECT_TRUE(p.NumEdit1->Focused());
        user.PressKey(forms::VK_ESCAPE);
        EXPECT_EQ(p.ModalResult(), forms::mrNone) << "Esc does nothing here";
        // Enter is the shortcut of the confirm menu item and closes the picker just as the Ok
        // button would.
        user.PressKey(forms::VK_RETURN);
    }, user);

    // Sorted because the order of the lookup's rows is not what is being tested.
    std::sort(oferecidos.begin(), oferecidos.end());
    // Load list 701 has three orders, two of them from team 101, yet that team appears once. 702
    // is missing because its only order belongs to team 303, where its seer is not registered.
    EXPECT_THAT(oferecidos, ElementsAre("701 EQUIPE 101", "701 EQUIPE 202"));
    EXPECT_THAT(legendas, ElementsAre("Selecione o Romaneio", "&Ok", "&Cancel", "C&onfirma", "Enter"));
    EXPECT_FALSE(r.cancela);
    // Only the loading-order form receives the number and the flag. The plain form keeps 55 and
    // its flag stays false.
    EXPECT_EQ(r.carregamento, "701");
    EXPECT_TRUE(r.existeCarregamento);
    EXPECT_EQ(r.romaneio, "55");
    EXPECT_FALSE(r.existe);
    EXPECT_TRUE(erros.empty());
}

// Both exits are tried with a valid number already typed, so an unchanged form shows that leaving
// this way does not take the number over.
TEST_F(SelecionaRomaneioDb, TheCloseBoxAndCancelLeaveTheLoadListFormStoppedAndUnwritten) {
    const std::vector<std::pair<const char*, std::function<void(ScriptedUser&, TF_DigitacaoPedidoSelecionaRomaneio&)>>>
        saidas = {
            {"close box", [](ScriptedUser& user, TF_DigitacaoPedidoSelecionaRomaneio& p) { user.CloseForm(p); }},
            {"&Cancel", [](ScriptedUser& user, TF_DigitacaoPedidoSelecionaRomaneio& p) { user.Click(*p.SpeedButton3); }},
        };
    for (const auto& [caso, sai] : saidas) {
        SCOPED_TRACE(caso);
        CriaFormulariosDeRomaneio();
        ScriptedUser user;
        const Resultado r = AbrePelaMontagem("R", [&](TF_DigitacaoPedidoSelecionaRomaneio& p) {
            user.Fill(*p.NumEdit1, "601");  // a load list that would be found
            sai(user, p);
        }, user);
        // The load-list form reads this flag to know that it must not go on.
        EXPECT_TRUE(r.cancela);
        EXPECT_EQ(r.romaneio, "55");
        EXPECT_FALSE(r.existe);
        // No message appears, not even the one for a load list that is not found.
        EXPECT_TRUE(user.Dialogs().empty());
        LiberaFormulariosDeRomaneio();
    }
}

}  // namespace
