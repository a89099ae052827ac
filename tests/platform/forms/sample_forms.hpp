#pragma once
// Small screens used by the form kit's tests, built as real screens are:
// components made in the constructor, handlers bound as members.
#include <string>
#include <vector>

#include "platform/forms/application.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/exceptions.hpp"

namespace formstest {

using namespace forms;

template <class T>
T* Make(TComponent* owner, const std::string& name, TControl* parent) {
    T* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    return c;
}

// A screen with two edits, a memo, an OK button and a speed button, which
// logs every event it sees.
class TF_Sample : public TForm {
    FORMS_CLASS(TF_Sample, TForm)
public:
    explicit TF_Sample(TComponent* owner) : TForm(owner) {
        SetCaption("Amostra");
        Edit1 = Make<TEdit>(this, "Edit1", this);
        Edit2 = Make<TEdit>(this, "Edit2", this);
        Memo1 = Make<TMemo>(this, "Memo1", this);
        B_OK = Make<TButton>(this, "B_OK", this);
        B_OK->SetCaption("&OK");
        B_OK->ModalResult = mrOk;
        B_Grava = Make<TSpeedButton>(this, "B_Grava", this);
        for (TControl* c : std::vector<TControl*>{Edit1, Edit2, Memo1}) {
            c->OnEnter = [this](TObject* s) { Log("enter " + Name(s)); };
            c->OnExit = [this](TObject* s) { Log("exit " + Name(s)); };
        }
        OnCreate = [this](TObject*) { Log("create"); };
        OnShow = [this](TObject*) { Log("show"); };
        OnActivate = [this](TObject*) { Log("activate"); };
        OnClose = [this](TObject*, TCloseAction&) { Log("close"); };
        OnCloseQuery = [this](TObject*, bool&) { Log("closequery"); };
        OnDestroy = [this](TObject*) { Log("destroy"); };
    }

    TEdit* Edit1;
    TEdit* Edit2;
    TMemo* Memo1;
    TButton* B_OK;
    TSpeedButton* B_Grava;
    std::vector<std::string>* log = nullptr;

    void Log(const std::string& line) {
        events.push_back(line);
        if (log) log->push_back(line);
    }
    static std::string Name(TObject* sender) { return dynamic_cast<TComponent*>(sender)->Name(); }
    std::vector<std::string> events;
};

// A dialog that asks a confirmation and opens a nested dialog.
class TF_Child : public TForm {
    FORMS_CLASS(TF_Child, TForm)
public:
    explicit TF_Child(TComponent* owner) : TForm(owner) {
        SetCaption("Filho");
        Valor = Make<TEdit>(this, "Valor", this);
        B_OK = Make<TButton>(this, "B_OK", this);
        B_OK->ModalResult = mrOk;
    }
    TEdit* Valor;
    TButton* B_OK;
};

}  // namespace formstest
