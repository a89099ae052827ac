/*
 * Builds the dialog from a declared screen plus a table of handler names, then runs its lookup and
 * its confirmation on the same statement text, so both apply the same restrictions. The lookup
 * only fills the number field; whether picked or typed, the number counts only after the
 * confirmation has queried it again. The confirmation then writes it into one of two global
 * load-list forms, picked by the order list's parameter row, and lowers the cancel flag last. A
 * failure at an earlier step therefore leaves the flag raised.
 */
#include "sales/orders/u_digitacao_pedido_seleciona_romaneio.hpp"

#include "core/forms/campo_pesquisa.hpp"
#include "core/forms/tela_declarada.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "sales/orders/apoio_dialogos_pedido.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio_carregamento.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

TF_DigitacaoPedidoSelecionaRomaneio* F_DigitacaoPedidoSelecionaRomaneio = nullptr;

namespace {

// Load lists of the regions their seeing user is registered for.
constexpr const char* kRomaneiosRegiao = R"SQL(SELECT DISTINCT /*PRG# 0274*/ r.sequencial_romaneio AS "Romaneio", r.data AS "Data",
       rv.nome AS "Região de Venda"
  FROM zavro_ven.romaneio r
  JOIN zavro_fin.regiao_venda rv ON rv.sequencial_regiao_venda = r.sequencial_regiao_venda
 WHERE EXISTS (SELECT 1 FROM zavro_fin.regiao_usuario ru
                WHERE ru.sequencial_regiao_venda = rv.sequencial_regiao_venda
                  AND ru.usuario = r.usuario_visto)
   AND r.numero_lacre IS NULL
   AND r.data >= CAST(LOCALTIMESTAMP(0) AS date) - 90)SQL";

// Load lists holding an order of a team their seeing user belongs to, once
// per load list and team.
constexpr const char* kRomaneiosEquipe = R"SQL(SELECT /*PRG# 0274*/ r.sequencial_romaneio AS "Romaneio", r.data AS "Data",
       ev.descricao AS "Equipe de Venda"
  FROM zavro_ven.romaneio r
  JOIN zavro_ven.equipe_venda ev
    ON ev.id_equipe_venda IN (SELECT p.id_equipe_venda FROM zavro_ven.pedido p
                               WHERE p.sequencial_romaneio = r.sequencial_romaneio)
 WHERE EXISTS (SELECT 1 FROM zavro_ven.equipe_venda_usuario eu
                WHERE eu.id_equipe_venda = ev.id_equipe_venda
                  AND eu.username = r.usuario_visto)
   AND r.numero_lacre IS NULL
   AND r.data >= CAST(LOCALTIMESTAMP(0) AS date) - 90)SQL";

// Appended to either statement above. It works because both end inside their WHERE clause and both
// call the load-list table r; an ORDER BY at the end of either, or another alias, would break the
// confirmation.
constexpr const char* kCondicaoNumero = "\n   and r.sequencial_romaneio = :sequencial_romaneio";

constexpr const char* kNaoEncontrado = "Atenção! Romaneio não encontrado.";

// Handlers are given here by name and controls by pointer to member, so nothing in the declaration
// belongs to one window and a single static copy serves each instance.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_DigitacaoPedidoSelecionaRomaneio;
    static const Screen tela{
        .form = {.name = "F_DigitacaoPedidoSelecionaRomaneio",
                 .caption = {"Selecione o Romaneio"},
                 .at = {0, 0, 330, 130},
                 .on = {{Create, "FormCreate"}, {Show, "FormShow"}}},
        .items = {
            {.is = Inherited(), .name = "B_Sair", .caption = {"&Ok"}, .on = {{Click, "B_SairClick"}}},
            {.is = Member(&T::SpeedButton3), .name = "SpeedButton3", .parent = "ToolBar1", .caption = {"&Cancel"},
             .hint = {"Sair do programa"}, .on = {{Click, "SpeedButton3Click"}}},
            {.is = Inherited(), .name = "Sair1", .caption = {"C&onfirma"}, .shortcut = "Enter"},
            {.is = Member(&T::Label1), .name = "Label1", .at = {16, 60, 60, 13}, .caption = {"Romaneio"}},
            {.is = Member(&T::NumEdit1), .name = "NumEdit1", .at = {80, 56, 130, 21}, .tab = 0,
             .set = Set<formularios::TNumEdit>([](formularios::TNumEdit& n) {
                 // The number is a whole key, so the field takes no decimals; the separator is for
                 // display, and the handlers read the value through Value() rather than from the
                 // text.
                 n.SetDecimals(0);
                 n.SetShowSeparator(true);
                 n.SetAlignment(forms::taRightJustify);
             })},
            {.is = Member(&T::SpeedButton1), .name = "SpeedButton1", .at = {212, 56, 21, 21},
             .on = {{Click, "SpeedButton1Click"}}},
        }};
    return tela;
}

// Each handler name used in Declaracao() has its entry here under the same spelling; a handler
// added there needs one here too.
const forms::layout::Methods<TF_DigitacaoPedidoSelecionaRomaneio>& Metodos() {
    using T = TF_DigitacaoPedidoSelecionaRomaneio;
    static const forms::layout::Methods<T> metodos{
        {"FormCreate", &T::FormCreate},          {"FormShow", &T::FormShow},
        {"SpeedButton1Click", &T::SpeedButton1Click}, {"B_SairClick", &T::B_SairClick},
        {"SpeedButton3Click", &T::SpeedButton3Click},
    };
    return metodos;
}

// The load-list form the order list opened, chosen as the list chose it.
void EntregaAoRomaneio(const std::string& numero) {
    const data::TQuery& parametros = ListaDePedidos().Q_Parametros;
    // A closed or empty parameter query and a missing column all leave this null, which counts the
    // same as a null or 0 setting: the form without loading order.
    const data::TField* ordem =
        parametros.Active() && !parametros.IsEmpty() ? parametros.FindField("utiliza_ordem_carregamento") : nullptr;
    const bool comOrdemCarregamento = ordem != nullptr && !ordem->IsNull() && ordem->AsFloat() != 0;
    // Generic because the two form classes share only the member names used here. A form that is
    // not open raises before anything is written, so no half-finished hand-over is left behind.
    const auto entrega = [&numero](auto* romaneio) {
        if (romaneio == nullptr) throw rtl::Exception("A tela de montagem do Romaneio não está aberta.");
        romaneio->sequencial_romaneio = numero;
        romaneio->existe_romaneio = true;
    };
    if (comOrdemCarregamento) entrega(F_AdicionaPedidoRomaneioCarregamento);
    else entrega(F_AdicionaPedidoRomaneio);
}

}  // namespace

// The comparison is exact: "r" or an empty text also selects the team statement. With confirmando
// the caller must bind :sequencial_romaneio before opening.
std::string TF_DigitacaoPedidoSelecionaRomaneio::SelecaoRomaneios(const std::string& filtro, bool confirmando) {
    std::string sql = filtro == "R" ? kRomaneiosRegiao : kRomaneiosEquipe;
    if (confirmando) sql += kCondicaoNumero;
    return sql;
}

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(forms::TComponent* owner)
    : formularios::TF_Single_Form5(owner) {
    // The control pointers start null and the handlers use them unchecked, so the screen has to be
    // assembled here, before any handler can run.
    formularios::MontaTela(*this, Declaracao(), Metodos());
}

void TF_DigitacaoPedidoSelecionaRomaneio::FormCreate(forms::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    vFiltroDigitacaoPedido = "R";
}

// Raised again at each showing, so a dialog shown twice does not carry over the false of an
// earlier confirmation.
void TF_DigitacaoPedidoSelecionaRomaneio::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    cancela = true;
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click(forms::TObject*) {
    NumEdit1->SetFocus();
    const rtl::Variant escolhido =
        formularios::PesquisaGlobal5()({.statement = {SelecaoRomaneios(vFiltroDigitacaoPedido, false)},
                                        .result_column = 1,
                                        .search_column = 2,
                                        .search_operator = 3,
                                        .word_search = true});
    // A clear result leaves the number already in the field untouched.
    if (!escolhido.is_clear()) NumEdit1->SetValue(escolhido.as_float());
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick(forms::TObject* Sender) {
    const double numero = NumEdit1->Value();
    {
        data::TQuery confirma;
        confirma.SQL.SetText(SelecaoRomaneios(vFiltroDigitacaoPedido, true));
        confirma.ParamByName("sequencial_romaneio").AsFloat(numero);
        confirma.Open();
        // The abort leaves the handler at once: hand-over, flag and inherited click are all
        // skipped, and the user can correct the number.
        if (confirma.IsEmpty()) {
            forms::MessageDlg(kNaoEncontrado, forms::mtInformation, {forms::mbOK});
            rtl::Abort();
        }
    }
    // Must come before the flag is lowered. If the target form is not open this raises, and
    // cancela is still true for the caller.
    EntregaAoRomaneio(rtl::FloatToStr(numero));
    cancela = false;
    TF_Single_Form5::B_SairClick(Sender);
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click(forms::TObject*) {
    cancela = true;
    Close();
}

}  // namespace pedidos
