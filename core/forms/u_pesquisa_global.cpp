#include "core/forms/u_pesquisa_global.hpp"

#include "core/forms/componente.hpp"
#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/pesquisa_condicao.hpp"
#include "platform/forms/application.hpp"
#include "platform/rtl/strutils.hpp"

namespace formularios {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(forms::TComponent* owner) : forms::TForm(owner) {
    SetCaption("Pesquisa");
    Position = forms::poScreenCenter;
    Query.Name = "Query";
    DataSource1.SetDataSet(&Query);

    Panel1 = Componente<forms::TPanel>(this, this, "Panel1");
    Panel1->Align = forms::alTop;
    Word_Search = Componente<forms::TEdit>(this, Panel1, "Word_Search");
    ComboBox1 = Componente<forms::TComboBox>(this, Panel1, "ComboBox1");
    ComboBox1->Style = forms::csDropDownList;
    ComboBox1->SetItems({"Conteúdo", "Iniciado por", "Finalizado por"});
    ComboBox1->SetItemIndex(0);
    B_Pesquisa = Componente<forms::TButton>(this, Panel1, "B_Pesquisa");
    B_Pesquisa->SetCaption("&Pesquisar");
    B_Pesquisa->OnClick = forms::Bind(this, &TF_PesquisaGlobal::B_PesquisaClick);

    DBGrid1 = Componente<forms::TDBGrid>(this, this, "DBGrid1");
    DBGrid1->Align = forms::alClient;
    DBGrid1->ReadOnly = true;
    DBGrid1->SetDataSource(&DataSource1);
    DBGrid1->OnDblClick = forms::Bind(this, &TF_PesquisaGlobal::DBGrid1DblClick);
    DBGrid1->OnTitleClick = [this](forms::TObject* sender, const forms::TColumn& column) {
        DBGrid1TitleClick(sender, column);
    };

    Panel2 = Componente<forms::TPanel>(this, this, "Panel2");
    Panel2->Align = forms::alBottom;
    B_OK = Componente<forms::TButton>(this, Panel2, "B_OK");
    B_OK->SetCaption("&OK");
    B_OK->ModalResult = forms::mrOk;
    B_Cancela = Componente<forms::TButton>(this, Panel2, "B_Cancela");
    B_Cancela->SetCaption("&Cancela");
    B_Cancela->ModalResult = forms::mrCancel;
    B_Cancela->Cancel = true;

    OnShow = forms::Bind(this, &TF_PesquisaGlobal::FormShow);
}

rtl::Variant TF_PesquisaGlobal::Open() {
    Valores.clear();
    Query.Close();
    if (Query.HasParam(kParametro)) Query.ParamByName(kParametro).AsString("%");
    Query.Open();
    FechaAoSair fecha(Query);
    if (ShowModal() != forms::mrOk || !Query.Active() || Query.IsEmpty()) return rtl::Variant::Null();
    for (int i = 0; i < Query.FieldCount(); ++i) Valores.push_back(Query.Fields(i).Value());
    return Query.Fields(ResultField - 1).Value();
}

void TF_PesquisaGlobal::FormShow(forms::TObject*) { SetActiveControl(Word_Search); }

void TF_PesquisaGlobal::B_PesquisaClick(forms::TObject*) {
    forms::TCursorSaver ampulheta;
    const std::string palavra = rtl::UpperCase(rtl::Trim(Word_Search->Text()));
    std::string padrao;
    switch (ComboBox1->ItemIndex()) {
        case 1: padrao = palavra + "%"; break;
        case 2: padrao = "%" + palavra; break;
        default: padrao = "%" + palavra + "%"; break;
    }
    Query.Close();
    Query.ParamByName(kParametro).AsString(padrao);
    Query.Open();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::DBGrid1DblClick(forms::TObject*) { SetModalResult(forms::mrOk); }

// The statement's own sort gives way to the clicked column; its condition
// stays as the caller wrote it.
void TF_PesquisaGlobal::DBGrid1TitleClick(forms::TObject*, const forms::TColumn& column) {
    forms::TCursorSaver ampulheta;
    Query.Close();
    Query.SQL.BeginUpdate();
    for (int i = static_cast<int>(Query.SQL.Count()) - 1; i >= 0; --i) {
        if (rtl::StartsText("ORDER BY", rtl::TrimLeft(Query.SQL[static_cast<std::size_t>(i)]))) {
            while (static_cast<int>(Query.SQL.Count()) > i) Query.SQL.Delete(static_cast<std::size_t>(i));
            break;
        }
    }
    Query.SQL.Add("ORDER BY " + IdentificadorSql(column.FieldName));
    Query.SQL.EndUpdate();
    Query.Open();
}

}  // namespace formularios
