#include "core/forms/c_filtroglobal2.hpp"

#include <exception>

#include "core/forms/componente.hpp"
#include "core/forms/consulta_criterios.hpp"
#include "platform/data/errors.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/strutils.hpp"

namespace formularios {

namespace {

forms::TLabel* Rotulo(forms::TForm* form, const char* name, const char* caption) {
    auto* l = Componente<forms::TLabel>(form, form, name);
    l->SetCaption(caption);
    return l;
}

std::string OperadorAtual(const data::TQuery& q) {
    if (!q.Active() || q.IsEmpty()) return "";
    return rtl::Trim(q.FieldByName("OPERADOR").AsString());
}

}  // namespace

void AtribuiParametrosFiltro(data::TQuery& consulta, const TFiltroMontado& filtro) {
    for (const auto& p : filtro.parametros) {
        data::TParam& param = consulta.ParamByName(p.nome);
        if (p.data)
            param.AsDateTime(p.valor.as_datetime());
        else
            param.AsString(rtl::VarToStr(p.valor));
    }
}

TF_FiltroGlobal2::TF_FiltroGlobal2(forms::TComponent* owner) : forms::TForm(owner) {
    SetName("F_FiltroGlobal2");
    SetCaption("Filtro");
    BorderStyle = forms::bsSingle;
    Position = forms::poScreenCenter;

    Q_Criterio.Name = "Q_Criterio";
    Q_Criterio.DatabaseName = "Data_base";
    PreparaConsultaCriterios(Q_Criterio, Upd_Criterio);
    Q_Criterio.OnNewRecord = [this](data::TDataSet& ds) { Q_CriterioNewRecord(ds); };
    Q_Criterio.FieldByName("OPERADOR").OnChange = [this](data::TField& f) { OperadorChange(f); };
    Q_Criterio.AfterScroll = [this](data::TDataSet&) { AjustaValores(); };
    DS_Criterio.SetDataSet(&Q_Criterio);
    QryTeste.Name = "QryTeste";

    Label1 = Rotulo(this, "Label1", "Critério de Seleção");
    Label2 = Rotulo(this, "Label2", "Campo");
    Label3 = Rotulo(this, "Label3", "Operador");
    Label4 = Rotulo(this, "Label4", "Valor");

    DBCtrlGrid1 = Componente<forms::TDBCtrlGrid>(this, this, "DBCtrlGrid1");
    DBCtrlGrid1->RowCount = 8;
    DBCtrlGrid1->SetDataSource(&DS_Criterio);
    DBComboBox3 = Componente<forms::TDBComboBox>(this, DBCtrlGrid1, "DBComboBox3");
    DBComboBox3->SetDataSource(&DS_Criterio);
    DBComboBox3->SetDataField("CONECTOR");
    DBComboBox3->SetItems(ConectoresFiltro());
    DBComboBox1 = Componente<forms::TDBComboBox>(this, DBCtrlGrid1, "DBComboBox1");
    DBComboBox1->SetDataSource(&DS_Criterio);
    DBComboBox1->SetDataField("CAMPO");
    DBComboBox2 = Componente<forms::TDBComboBox>(this, DBCtrlGrid1, "DBComboBox2");
    DBComboBox2->SetDataSource(&DS_Criterio);
    DBComboBox2->SetDataField("OPERADOR");
    DBComboBox2->Sorted = true;
    DBComboBox2->SetItems(OperadoresFiltro());
    DBEdit1 = Componente<forms::TDBEdit>(this, DBCtrlGrid1, "DBEdit1");
    DBEdit1->SetDataSource(&DS_Criterio);
    DBEdit1->SetDataField("VALOR1");
    DBEdit2 = Componente<forms::TDBEdit>(this, DBCtrlGrid1, "DBEdit2");
    DBEdit2->SetDataSource(&DS_Criterio);
    DBEdit2->SetDataField("VALOR2");
    for (forms::TDBEdit* edit : {DBEdit1, DBEdit2}) {
        edit->OnClick = forms::Bind(this, &TF_FiltroGlobal2::ValoresClick);
        edit->OnDblClick = forms::Bind(this, &TF_FiltroGlobal2::ValoresClick);
        edit->OnEnter = forms::Bind(this, &TF_FiltroGlobal2::ValoresClick);
    }

    DBNavigator1 = Componente<forms::TDBNavigator>(this, this, "DBNavigator1");
    DBNavigator1->SetDataSource(&DS_Criterio);
    DBNavigator1->VisibleButtons = {forms::TNavigateBtn::nbInsert, forms::TNavigateBtn::nbDelete};
    DBNavigator1->ConfirmDelete = false;

    B_OK = Componente<forms::TBitBtn>(this, this, "B_OK");
    B_OK->SetCaption("&OK");
    B_OK->ModalResult = forms::mrOk;
    B_Cancela = Componente<forms::TBitBtn>(this, this, "B_Cancela");
    B_Cancela->SetCaption("&Cancela");
    B_Cancela->ModalResult = forms::mrCancel;
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    // The data controls go with the form; the criteria must not notify them
    // once they are gone.
    DS_Criterio.SetDataSet(nullptr);
}

void TF_FiltroGlobal2::Q_CriterioNewRecord(data::TDataSet& ds) {
    ds.FieldByName("CONECTOR").AsString("E");
    ds.FieldByName("OPERADOR").AsString("IGUAL");
    if (ds.FieldByName("CAMPO").AsString().empty()) ds.FieldByName("CAMPO").AsString(CampoDefault);
}

void TF_FiltroGlobal2::OperadorChange(data::TField& campo) {
    data::TDataSet& ds = campo.DataSet();
    const std::string operador = rtl::Trim(campo.AsString());
    if (operador == "NULO") ds.FieldByName("VALOR1").Clear();
    if (operador != "ENTRE") ds.FieldByName("VALOR2").Clear();
    AjustaValores();
}

void TF_FiltroGlobal2::ValoresClick(forms::TObject*) { AjustaValores(); }

void TF_FiltroGlobal2::AjustaValores() {
    const std::string operador = OperadorAtual(Q_Criterio);
    DBEdit1->ReadOnly = operador == "NULO";
    DBEdit1->Cursor = DBEdit1->ReadOnly ? forms::crNo : forms::crIBeam;
    DBEdit2->ReadOnly = operador != "ENTRE";
    DBEdit2->Cursor = DBEdit2->ReadOnly ? forms::crNo : forms::crIBeam;
}

void TF_FiltroGlobal2::Filtro(data::TQuery& MTable) {
    std::vector<std::string> campos;
    for (int i = 0; i < MTable.FieldCount(); ++i) campos.push_back(MTable.Fields(i).FieldName());
    DBComboBox1->SetItems(campos);
    CampoDefault = campos.empty() ? std::string() : campos.front();
    ParametersValues = MTable.Params;
    SQLCopia.Assign(MTable.SQL.List());
    if (!Q_Criterio.Active()) Q_Criterio.Open();
    Q_Criterio.First();
    AjustaValores();
    OK = false;
    struct Esquece {
        data::TParams& valores;
        ~Esquece() { valores.Clear(); }
    } esquece{ParametersValues};

    if (ShowModal() != forms::mrOk) return;
    Aplica(MTable);
}

bool TF_FiltroGlobal2::Testa(data::TQuery& MTable, const TFiltroMontado& filtro) {
    QryTeste.Close();
    QryTeste.SetDatabase(&MTable.Database());
    QryTeste.SQL.Assign(filtro.linhasTeste);
    QryTeste.Params.AssignValues(ParametersValues);
    AtribuiParametrosFiltro(QryTeste, filtro);
    try {
        QryTeste.Open();
        QryTeste.Close();
        return true;
    } catch (const data::EDBEngineError& recusa) {
        // Only the server's refusal of the criteria is a bad criterion; a
        // lost connection is reported as what it is.
        QryTeste.Close();
        if (recusa.ConnectionLost()) throw;
        return false;
    }
}

void TF_FiltroGlobal2::Aplica(data::TQuery& MTable) {
    std::vector<TCampoFiltro> campos;
    for (int i = 0; i < MTable.FieldCount(); ++i) {
        const data::TField& campo = MTable.Fields(i);
        if (!campo.Calculated()) campos.push_back({campo.FieldName(), campo.DataType()});
    }
    std::vector<std::string> existentes;
    for (int i = 0; i < ParametersValues.Count(); ++i) existentes.push_back(ParametersValues.Items(i).Name);

    TFiltroMontado filtro;
    try {
        filtro = MontaFiltro(SQLCopia, LeCriterios(Q_Criterio), campos, existentes);
    } catch (const EDataInvalida& e) {
        forms::MessageDlg(e.Message(), forms::mtError, {forms::mbOK});
        rtl::Abort();
    } catch (const ECriterioInvalido&) {
        forms::MessageDlg(kMensagemErroCriterio, forms::mtError, {forms::mbOK});
        return;
    } catch (const EListaDentroLonga& e) {
        forms::MessageDlg(e.Message(), forms::mtError, {forms::mbOK});
        return;
    }
    if (!Testa(MTable, filtro)) {
        forms::MessageDlg(kMensagemErroCriterio, forms::mtError, {forms::mbOK});
        return;
    }

    rtl::TStringList textoAnterior;
    textoAnterior.Assign(MTable.SQL.List());
    const data::TParams parametrosAnteriores = MTable.Params;
    MTable.Close();
    MTable.SQL.Assign(filtro.linhas);
    MTable.Params.AssignValues(ParametersValues);
    try {
        AtribuiParametrosFiltro(MTable, filtro);
        MTable.Open();
    } catch (...) {
        // The trial passed but the real open did not: the screen keeps its
        // previous list.
        MTable.Close();
        MTable.SQL.Assign(textoAnterior);
        MTable.Params.AssignValues(parametrosAnteriores);
        try {
            MTable.Open();
        } catch (const data::EDatabaseError&) {
            // The failure of the filtered open is the one to report.
        }
        throw;
    }
    OK = true;
}

}  // namespace formularios
