#pragma once
// Lookup fields: one binding for "code edit + description + search button +
// F3 + exit check".
//
// The code edit (data-aware or not) holds a code; its description is read
// with a statement whose values are bound, never pasted, and shown in a
// label or written to a field of the code's record. The search button (and
// F3 in the code edit, while the button is enabled) focuses the code, asks
// the lookup dialog over a statement built at that moment, writes the chosen
// code and checks it as leaving the edit does. Leaving the edit checks the
// code: empty clears the description and gives the empty outcome (go on
// unless the screen says otherwise); unknown clears it and gives the not
// found outcome, which stops as a rule chain does (message, focus on the
// code unless the outcome names another control, silent abort).
//
//   Produto.Attach({.name = "Produto", .code = E_Produto, .button = B_Produto,
//                   .dialog = formularios::PesquisaGlobal5(),
//                   .search = [this] { return forms::LookupSearch{{kProdutos, {{"GRUPO", grupo}}}, 1, 2, 3}; },
//                   .describe = [](const std::string& codigo) {
//                       return forms::BoundSql{"SELECT descricao FROM produto WHERE codigo = :CODIGO",
//                                              {{"CODIGO", codigo}}}; },
//                   .description = L_Produto,
//                   .not_found = [](const std::string&) { return forms::rules::Warning("Produto não cadastrado!"); }});
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/variant.hpp"

namespace forms {

// A statement and the values bound to its :NAME parameters.
struct BoundSql {
    std::string sql{};
    std::vector<std::pair<std::string, rtl::Variant>> params{};
};

// What the lookup dialog is asked: the statement it lists, the column it
// returns (from 1), the column and operator preselected for the word search,
// whether the search panel shows, and the column of the first sort.
struct LookupSearch {
    BoundSql statement{};
    int result_column = 1;
    int search_column = 1;
    int search_operator = 1;
    bool word_search = true;
    std::string order_field{};
};

// The lookup dialog: the result column of the row the user chose, Null when
// the user cancelled.
using LookupDialog = std::function<rtl::Variant(const LookupSearch&)>;

class LookupField {
public:
    struct Binding {
        std::string name;  // names the refusals (ERefused::Chain)
        TCustomEdit* code = nullptr;
        TControl* button = nullptr;  // optional
        LookupDialog dialog{};
        std::function<LookupSearch()> search{};
        std::function<BoundSql(const std::string& code)> describe{};
        TControl* description = nullptr;  // its caption shows the description
        std::string description_field{};    // or this field of the code's record takes it
        std::function<rules::Outcome(const std::string& code)> not_found{};
        std::function<rules::Outcome()> empty{};  // unset: go on
        // A known code, once described: what follows (a screen resolving
        // the code into its keys); a refusal is treated as not found's is.
        // Unset: go on.
        std::function<rules::Outcome(const std::string& code)> found{};
    };

    LookupField() = default;
    LookupField(const LookupField&) = delete;
    LookupField& operator=(const LookupField&) = delete;

    // Takes the code edit's exit and the button's click, and F3 of the code
    // edit (its other keys still reach the key handler it had).
    // std::invalid_argument when a part is missing or the exit or click is
    // bound already.
    void Attach(Binding binding);

    // The search button: dialog, chosen code written, Check. A cancelled
    // dialog changes nothing.
    void Search();
    // The exit check (see the top); other code may run it as the exit would.
    void Check();

    const Binding& binding() const { return binding_; }

private:
    void Describe(const std::string& text);
    void WriteCode(const rtl::Variant& code);
    void Refuse(rules::Outcome outcome, const std::string& why);

    Binding binding_{};
};

}  // namespace forms
