/*
 * The kind of the active control decides what Enter does; only the branch that moves the focus
 * clears key.
 */
#include "core/forms/tecla_enter.hpp"

#include "platform/forms/dbctrls.hpp"
#include "platform/forms/stdctrls.hpp"

namespace formularios {

void AvancaComEnter(forms::TForm& form, char32_t& key) {
    if (key != U'\r') return;
    forms::TControl* ativo = form.ActiveControl();
    if (auto* grade = forms::As<forms::TDBGrid>(ativo)) {
        int colunas = grade->ColumnCount();
        // With three columns, index 1 goes to 2 and index 2 wraps to 0.
        if (colunas > 0) grade->SetSelectedIndex(grade->SelectedIndex() + 1 < colunas ? grade->SelectedIndex() + 1 : 0);
        return;
    }
    if (forms::Is<forms::TMemo>(ativo)) return;
    key = 0;
    form.SelectNext(ativo, true, true);
}

}  // namespace formularios
