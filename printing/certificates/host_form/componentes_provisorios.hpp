#pragma once
// Controls the certificate forms declare that the kits do not offer yet: the
// numeric edit and the two data-aware controls. Each keeps only what the
// layouts read; when the shared numeric edit and the form kit's data-aware
// controls exist, these names become aliases of them.
#include <string>
#include <vector>

#include "platform/data/dataset.hpp"
#include "platform/forms/stdctrls.hpp"

namespace certificados {

// Numeric edit: the number is read back from the text the user left.
class TNumEdit : public forms::TEdit {
    FORMS_CLASS(TNumEdit, forms::TEdit)
public:
    explicit TNumEdit(forms::TComponent* owner) : forms::TEdit(owner) {}
    int Decimals = 2;

    // 0 for an empty text and for a text equal to the control's name;
    // otherwise "0" followed by the text's digits and its first decimal
    // separator (every other character ignored), negative when the text
    // starts with "-".
    double Value() const;
    // Shows the number with the control's decimals.
    void SetValue(double value);
};

// Multi-select grid over a dataset: the layouts read only its selection.
class TDBGrid : public forms::TWinControl {
    FORMS_CLASS(TDBGrid, forms::TWinControl)
public:
    explicit TDBGrid(forms::TComponent* owner) : forms::TWinControl(owner) {}
    data::TDataSet* DataSet = nullptr;
    std::vector<data::TBookmark> SelectedRows;
};

// Memo showing one text field of its dataset's current row.
class TDBMemo : public forms::TMemo {
    FORMS_CLASS(TDBMemo, forms::TMemo)
public:
    explicit TDBMemo(forms::TComponent* owner) : forms::TMemo(owner) {}
    data::TDataSet* DataSet = nullptr;
    std::string DataField;
    // The field's text on the current row; the memo's own text while unbound
    // or while the dataset is closed.
    std::string TextoCampo() const;
};

}  // namespace certificados
