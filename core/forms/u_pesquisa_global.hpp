#pragma once
// The oldest lookup dialog: the caller prepares Query itself with a
// :WordSearch parameter in its condition; the dialog binds the upper-cased
// search word to it as a pattern ("Conteúdo", "Iniciado por", "Finalizado
// por") and returns column ResultField of the chosen row, keeping every
// column of that row in Valores. The library creates it and frees it; no
// screen opens it.
#include <string>
#include <vector>

#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/variant.hpp"

namespace formularios {

class TF_PesquisaGlobal : public forms::TForm {
    FORMS_CLASS(TF_PesquisaGlobal, forms::TForm)
public:
    explicit TF_PesquisaGlobal(forms::TComponent* owner);

    // Opens Query (an error propagates before showing) and returns column
    // ResultField (from 1) of the confirmed row, or Null.
    rtl::Variant Open();

    int ResultField = 1;
    // Every column of the confirmed row; empty after a cancel.
    std::vector<rtl::Variant> Valores;

    data::TQuery Query;
    data::TDataSource DataSource1;
    forms::TPanel* Panel1;
    forms::TEdit* Word_Search;
    forms::TComboBox* ComboBox1;
    forms::TDBGrid* DBGrid1;
    forms::TPanel* Panel2;
    forms::TButton* B_Pesquisa;
    forms::TButton* B_OK;
    forms::TButton* B_Cancela;

    void B_PesquisaClick(forms::TObject* sender);
    void DBGrid1DblClick(forms::TObject* sender);
    void DBGrid1TitleClick(forms::TObject* sender, const forms::TColumn& column);
    void FormShow(forms::TObject* sender);

    static constexpr const char* kParametro = "WordSearch";
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace formularios
