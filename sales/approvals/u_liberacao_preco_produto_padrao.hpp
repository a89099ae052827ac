#pragma once
// TF_LiberacaoPrecoProdutoPadrao ("Produtos Padrão"): the default products
// every batch price sheet lists, whatever their releases; adds a product
// that is no default product yet, removes the current one.
#include "core/forms/c_form5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/stdctrls.hpp"

namespace aprovacoes {

class TF_LiberacaoPrecoProdutoPadrao : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_LiberacaoPrecoProdutoPadrao, formularios::TF_Single_Form5)
public:
    explicit TF_LiberacaoPrecoProdutoPadrao(forms::TComponent* owner);
    ~TF_LiberacaoPrecoProdutoPadrao() override;

    forms::TDBGrid* DBGrid1 = nullptr;
    forms::TPanel* Panel2 = nullptr;
    forms::TButton* B_Adiciona = nullptr;
    forms::TButton* B_Exclui = nullptr;
    data::TQuery Q_ProdutosPadrao;
    data::TDataSource DataSource1;

    void FormShow(forms::TObject* Sender);
    void B_AdicionaClick(forms::TObject* Sender);
    void B_ExcluiClick(forms::TObject* Sender);
};

extern TF_LiberacaoPrecoProdutoPadrao* F_LiberacaoPrecoProdutoPadrao;

}  // namespace aprovacoes
