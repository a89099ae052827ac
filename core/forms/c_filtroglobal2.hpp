#pragma once
// The ad-hoc filter dialog of the list screens: the user lists criteria
// (connector, field, operator, values) and OK rebuilds the WHERE section of
// the screen's query, after a trial run of the new text.
#include <string>

#include "core/forms/filtro_criterios.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/string_list.hpp"

namespace formularios {

class TF_FiltroGlobal2 : public forms::TForm {
    FORMS_CLASS(TF_FiltroGlobal2, forms::TForm)
public:
    explicit TF_FiltroGlobal2(forms::TComponent* owner);
    ~TF_FiltroGlobal2() override;

    // The dialog on a main table. OK applies the criteria: MTable gets the new
    // text and is reopened, and OK turns true. A date that cannot be read
    // shows "Data Inválida!" and aborts silently; a DENTRO list longer than
    // the filter takes says so; any other invalid criterion, or one the
    // server refuses, shows "Erro no Critério de Seleção!". Either way MTable
    // stays as it was. A lost connection propagates as itself.
    void Filtro(data::TQuery& MTable);

    // ---- components ----
    data::TQuery Q_Criterio;
    data::TUpdateSQL Upd_Criterio;
    data::TDataSource DS_Criterio;
    data::TQuery QryTeste;
    forms::TLabel* Label1;
    forms::TLabel* Label2;
    forms::TLabel* Label3;
    forms::TLabel* Label4;
    forms::TDBCtrlGrid* DBCtrlGrid1;
    forms::TDBComboBox* DBComboBox3;  // connector
    forms::TDBComboBox* DBComboBox1;  // field
    forms::TDBComboBox* DBComboBox2;  // operator
    forms::TDBEdit* DBEdit1;
    forms::TDBEdit* DBEdit2;
    forms::TDBNavigator* DBNavigator1;
    forms::TBitBtn* B_OK;
    forms::TBitBtn* B_Cancela;

    bool OK = false;

    // ---- handlers ----
    void Q_CriterioNewRecord(data::TDataSet& DataSet);
    void OperadorChange(data::TField& Field);
    void ValoresClick(forms::TObject* Sender);

private:
    void AjustaValores();
    void Aplica(data::TQuery& MTable);
    bool Testa(data::TQuery& MTable, const TFiltroMontado& filtro);

    std::string CampoDefault;
    data::TParams ParametersValues;
    rtl::TStringList SQLCopia;
};

// The criteria parameters into a query's parameters.
void AtribuiParametrosFiltro(data::TQuery& consulta, const TFiltroMontado& filtro);

}  // namespace formularios
