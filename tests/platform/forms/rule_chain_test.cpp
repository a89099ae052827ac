// Rule chains: five steps over an order header, run one by one without a
// form, and run as a chain behind a button: each refusal in turn shows its
// message, moves the focus and aborts silently; a question's answer changes
// the record and the chain goes on, or refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/application.hpp"
#include "platform/forms/blocks/layout.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/forms/testing/scripted_user.hpp"

namespace {

namespace rules = forms::rules;
using forms::testing::ScriptedUser;
using ::testing::ElementsAre;

// What the steps read and write: the record, and the controls a refusal
// may focus (none when a step runs without a form).
struct Cabecalho {
    // The steps read with operator[], so a field that was never set reads as empty and is inserted
    // on the way. DESCONTO must hold a number before its step runs, because std::stoi throws on
    // empty text.
    std::map<std::string, std::string> campo;
    forms::TControl* cliente = nullptr;
    forms::TCustomEdit* tabela = nullptr;
    forms::TControl* desconto = nullptr;
    forms::TControl* oculto = nullptr;
    forms::TControl* limite = nullptr;
    // A step appends its name before it tests anything, so the step that refuses is listed too and
    // the last entry tells where the chain stopped.
    std::vector<std::string> passou;
};

rules::Outcome ClienteInformado(Cabecalho& c) {
    c.passou.push_back("cliente");
    if (c.campo["CLIENTE"].empty()) return rules::Warning("Informe o cliente.").Focus(c.cliente);
    return rules::GoOn();
}

// REGIAO is written after the refusal test, so customer 99 leaves it unset. This refusal names no
// control to focus, and the focus stays on the button that was clicked.
rules::Outcome RegiaoDoCliente(Cabecalho& c) {
    c.passou.push_back("regiao");
    if (c.campo["CLIENTE"] == "99") return rules::Information("Cliente sem região.");
    c.campo["REGIAO"] = "SUL";
    return rules::GoOn();
}

rules::Outcome TabelaLiberada(Cabecalho& c) {
    c.passou.push_back("tabela");
    if (c.campo["TABELA"] != "B") return rules::GoOn();
    // The action given to Then is only stored here. It dereferences c.tabela, which is null when
    // the step runs without a form, so returning the outcome must not run it. It holds the record
    // by reference, so the record has to outlive the outcome.
    return rules::Error("Tabela bloqueada!").Focus(c.tabela).Then([&c] {
        // The screen starts with this edit disabled, so it has to be enabled before the focus is
        // sent to it.
        c.tabela->SetEnabled(true);
        c.tabela->Color = forms::clWhite;
    });
}

rules::Outcome DescontoConfirmado(Cabecalho& c) {
    c.passou.push_back("desconto");
    // The limit is inclusive: 10 goes on without a question, 11 asks.
    if (std::stoi(c.campo["DESCONTO"]) <= 10) return rules::GoOn();
    // The step returns the question with a handler for each button and shows nothing itself. That
    // lets a test without a form read the text and pick an answer.
    return rules::Ask("Desconto acima de 10%. Confirma?", forms::mbYesNo)
        .On(forms::mrYes,
            [&c] {
                c.campo["DESCONTO_APROVADO"] = "S";
                return rules::GoOn();
            })
        .On(forms::mrNo, [&c] { return rules::Warning("Reduza o desconto.").Focus(c.desconto); });
}

rules::Outcome LimiteDoCliente(Cabecalho& c) {
    c.passou.push_back("limite");
    if (c.campo["LIMITE"] != "estourado") return rules::GoOn();
    // The first argument replaces the default dialog title. Two controls are offered for the focus
    // in order; the screen makes oculto invisible, so the focus is expected to end on limite.
    return rules::WarningBox("Digitação Pedido", "Limite excedido!").Focus(c.oculto).Focus(c.limite);
}

const rules::Chain<Cabecalho>& AntesDeGravar() {
    // Built on the first call and shared by all callers, which works because what changes during a
    // run lives in the record. The order counts, as a refusal keeps the later steps from running.
    // The names serve both step() and the refusal's Step().
    static const rules::Chain<Cabecalho> chain{"MainTableBeforePost",
                                               {{"cliente", ClienteInformado},
                                                {"regiao", RegiaoDoCliente},
                                                {"tabela", TabelaLiberada},
                                                {"desconto", DescontoConfirmado},
                                                {"limite", LimiteDoCliente}}};
    return chain;
}

// Values that pass all five steps: 10 is neither empty nor 99, A is not B, 5 is within the limit
// and ok is not estourado. The control pointers stay null, so a test with a screen must set them
// afterwards.
Cabecalho Valido() {
    Cabecalho c;
    c.campo = {{"CLIENTE", "10"}, {"TABELA", "A"}, {"DESCONTO", "5"}, {"LIMITE", "ok"}};
    return c;
}

TEST(RuleChainStep, RunsAloneOnARecordWithoutAForm) {
    Cabecalho c = Valido();
    c.campo["TABELA"] = "B";
    // Running one step by name skips those before it, so the record needs just the fields that
    // this step reads.
    const rules::Outcome bloqueada = AntesDeGravar().step("tabela").run(c);
    ASSERT_TRUE(bloqueada.stops());
    EXPECT_EQ(bloqueada.message()->kind, forms::mtError);
    EXPECT_EQ(bloqueada.message()->text, "Tabela bloqueada!");
    EXPECT_TRUE(bloqueada.focus().empty()) << "no form: nothing to focus";

    c.campo["DESCONTO"] = "15";
    const rules::Outcome pergunta = AntesDeGravar().step("desconto").run(c);
    ASSERT_TRUE(pergunta.asks());
    EXPECT_EQ(pergunta.question(), "Desconto acima de 10%. Confirma?");
    EXPECT_EQ(pergunta.buttons(), forms::mbYesNo);
    // No is tried before Yes so that the count below can show that neither asking nor refusing
    // wrote the approval. It uses count because operator[] would insert the key.
    EXPECT_EQ(pergunta.Answered(forms::mrNo).message()->text, "Reduza o desconto.");
    EXPECT_EQ(c.campo.count("DESCONTO_APROVADO"), 0u);
    EXPECT_TRUE(pergunta.Answered(forms::mrYes).goes_on());
    EXPECT_EQ(c.campo["DESCONTO_APROVADO"], "S") << "the answer changed the record";

    EXPECT_THROW(AntesDeGravar().step("frete"), std::out_of_range);
}

// The header's screen: the fields a refusal focuses and the button whose
// click runs the chain (as a save runs the record's checks).
class TF_Cabecalho : public forms::TForm {
    FORMS_CLASS(TF_Cabecalho, forms::TForm)
public:
    explicit TF_Cabecalho(forms::TComponent* owner) : forms::TForm(owner) {
        using namespace forms::layout;
        using enum Event;
        using T = TF_Cabecalho;
        // One description serves all instances of the screen; the member pointers tell Load which
        // field receives each control. E_Tabela starts disabled and E_Oculto invisible because two
        // of the refusals depend on it.
        static const Screen screen{
            .form = {.name = "F_Cabecalho", .caption = {"Cabeçalho"}},
            .items = {{.is = Member(&T::E_Cliente), .name = "E_Cliente"},
                      {.is = Member(&T::E_Tabela), .name = "E_Tabela", .enabled = false, .color = forms::clMenu},
                      {.is = Member(&T::E_Desconto), .name = "E_Desconto"},
                      {.is = Member(&T::E_Oculto), .name = "E_Oculto", .visible = false},
                      {.is = Member(&T::E_Limite), .name = "E_Limite"},
                      {.is = Member(&T::B_Grava), .name = "B_Grava", .caption = {"&Grava"},
                       .on = {{Click, "B_GravaClick"}}}}};
        // The key has to match the handler name in the screen's Click entry, so rename both
        // together.
        static const Methods<T> methods{{"B_GravaClick", &T::B_GravaClick}};
        Load(*this, screen, methods);
    }

    forms::TEdit* E_Cliente = nullptr;
    forms::TEdit* E_Tabela = nullptr;
    forms::TEdit* E_Desconto = nullptr;
    forms::TEdit* E_Oculto = nullptr;
    forms::TEdit* E_Limite = nullptr;
    forms::TButton* B_Grava = nullptr;

    Cabecalho cabecalho;
    std::string recusou;  // the step that refused
    bool gravou = false;

    // Run returns normally when no step refused, and just then is the save marked as done. A
    // refusal arrives as an exception that carries the names of the chain and the step.
    void B_GravaClick(forms::TObject*) {
        try {
            AntesDeGravar().Run(cabecalho);
        } catch (const rules::ERefused& e) {
            EXPECT_EQ(e.Chain(), "MainTableBeforePost");
            recusou = e.Step();
            // The same exception goes on to the kit, which ends the click without an error dialog.
            // Swallowing it here would fall through and mark the record as saved.
            throw;
        }
        gravou = true;
    }
};

TEST(RuleChain, EachRefusalShowsItsMessageMovesTheFocusAndAbortsSilently) {
    // One row per outcome of the chain. campo lists just the changes to the valid record, and an
    // empty recusou means that the save went through.
    struct Case {
        std::string what;
        std::map<std::string, std::string> campo;
        std::optional<forms::TModalResult> resposta;  // the question's answer
        std::vector<std::string> dialogos;            // DialogRecord::Describe of each
        std::string recusou;                          // empty: saved
        std::string foco;                             // where the focus ends
        std::vector<std::string> passou;
    };
    const std::string pergunta = "[confirmation] Confirmação: \"Desconto acima de 10%. Confirma?\" (Yes/No)";
    const std::vector<Case> cases{
        {"nothing to refuse", {}, {}, {}, "", "B_Grava", {"cliente", "regiao", "tabela", "desconto", "limite"}},
        {"no customer",
         {{"CLIENTE", ""}},
         {},
         {"[warning] Aviso: \"Informe o cliente.\" (OK)"},
         "cliente",
         "E_Cliente",
         {"cliente"}},
        {"customer without region",
         {{"CLIENTE", "99"}},
         {},
         {"[information] Informação: \"Cliente sem região.\" (OK)"},
         "regiao",
         "B_Grava",
         {"cliente", "regiao"}},
        {"blocked table",
         {{"TABELA", "B"}},
         {},
         {"[error] Erro: \"Tabela bloqueada!\" (OK)"},
         "tabela",
         "E_Tabela",
         {"cliente", "regiao", "tabela"}},
        {"discount confirmed",
         {{"DESCONTO", "15"}},
         forms::mrYes,
         {pergunta},
         "",
         "B_Grava",
         {"cliente", "regiao", "tabela", "desconto", "limite"}},
        {"discount refused",
         {{"DESCONTO", "15"}},
         forms::mrNo,
         {pergunta, "[warning] Aviso: \"Reduza o desconto.\" (OK)"},
         "desconto",
         "E_Desconto",
         {"cliente", "regiao", "tabela", "desconto"}},
        {"limit exceeded",
         {{"LIMITE", "estourado"}},
         {},
         {"[warning] Digitação Pedido: \"Limite excedido!\" (OK)"},
         "limite",
         "E_Limite",
         {"cliente", "regiao", "tabela", "desconto", "limite"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case, since passou, recusou and gravou would otherwise carry over
        // from the case before.
        forms::Owned<TF_Cabecalho> f = forms::CreateOwned<TF_Cabecalho>(&forms::Application());
        f->cabecalho = Valido();
        for (const auto& [nome, valor] : c.campo) f->cabecalho.campo[nome] = valor;
        // Set after the record is assigned, because that assignment replaces the whole struct and
        // brings null pointers with it.
        f->cabecalho.cliente = f->E_Cliente;
        f->cabecalho.tabela = f->E_Tabela;
        f->cabecalho.desconto = f->E_Desconto;
        f->cabecalho.oculto = f->E_Oculto;
        f->cabecalho.limite = f->E_Limite;

        ScriptedUser user;
        if (c.resposta) user.AnswerDialog(*c.resposta, "Desconto acima de 10%");
        // The question, when there is one, is the first dialog and already has its answer, so
        // counting starts at 1. The refused discount has two dialogs and gets one OK; the
        // confirmed one has a single dialog and gets none.
        for (std::size_t i = c.resposta ? 1 : 0; i < c.dialogos.size(); ++i) user.AnswerDialog(forms::mrOk);
        f->Show();
        user.Click(*f->B_Grava);

        std::vector<std::string> dialogos;
        for (const auto& d : user.Dialogs()) dialogos.push_back(d.Describe());
        EXPECT_EQ(dialogos, c.dialogos) << "no error dialog: the abort is silent";
        EXPECT_EQ(f->recusou, c.recusou);
        EXPECT_EQ(f->gravou, c.recusou.empty());
        ASSERT_NE(f->ActiveControl(), nullptr);
        EXPECT_EQ(f->ActiveControl()->Name(), c.foco);
        EXPECT_EQ(f->cabecalho.passou, c.passou) << "nothing after the refusing step ran";
        // REGIAO is empty for a refusal in cliente, which comes before the step that writes it,
        // and in regiao, which refuses before writing. Later refusals do not undo it.
        EXPECT_EQ(f->cabecalho.campo["REGIAO"], c.recusou == "cliente" || c.recusou == "regiao" ? "" : "SUL");
        // An empty optional never equals mrYes, so the cases without a question expect no
        // approval.
        EXPECT_EQ(f->cabecalho.campo["DESCONTO_APROVADO"], c.resposta == forms::mrYes ? "S" : "");
        EXPECT_EQ(f->E_Tabela->Enabled(), c.recusou == "tabela") << "the refusal's action ran before the focus";
        f->Close();
    }
}

}  // namespace
