/*
 * Lets the user enter filter criteria row by row and rewrites the caller's query to match. Filtro
 * copies the query's SQL and parameter values, offers its fields and shows the dialog. On OK,
 * Aplica builds the new text from those copies, Testa opens it on a separate query, and only then
 * does the caller's query change; if its reopening fails, the earlier text and parameters go back.
 * Meanwhile the operator of the current row decides, through AjustaValores, which value boxes
 * accept typing.
 */
#include "core/forms/c_filtroglobal2.hpp"

#include <exception>

#include "core/forms/consulta_criterios.hpp"
#include "core/forms/tela_declarada.hpp"
#include "platform/data/errors.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/strutils.hpp"

namespace formularios {

namespace {

// Without a current row the result is empty, which AjustaValores treats like an ordinary operator:
// first value open, second locked.
std::string OperadorAtual(const data::TQuery& q) {
    if (!q.Active() || q.IsEmpty()) return "";
    return rtl::Trim(q.FieldByName("OPERADOR").AsString());
}

}  // namespace

// Serves the trial query and the real one alike, so both run with the same values. The built SQL
// must already be assigned, because the parameters are looked up by name.
void AtribuiParametrosFiltro(data::TQuery& consulta, const TFiltroMontado& filtro) {
    for (const auto& p : filtro.parametros) {
        data::TParam& param = consulta.ParamByName(p.nome);
        // Dates travel as date-time values and everything else as text.
        if (p.data)
            param.AsDateTime(p.valor.as_datetime());
        else
            param.AsString(rtl::VarToStr(p.valor));
    }
}

namespace {

// The filter dialog: one row of criteria per record of Q_Criterio
// (connector, field, operator, two values), the navigator that adds and
// removes rows, OK and Cancel.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_FiltroGlobal2;
    // Enter is the control gaining focus, not the key, so reaching a value box by Tab also checks
    // its lock again.
    static const std::vector<On> valores{{Click, "ValoresClick"}, {DblClick, "ValoresClick"}, {Enter, "ValoresClick"}};
    static const Screen tela{
        .form = {.name = "F_FiltroGlobal2",
                 .caption = {"Filtro"},
                 .border = forms::bsSingle,
                 .position = forms::poScreenCenter},
        .items = {
            {.is = Member(&T::Label1), .name = "Label1", .caption = {"Critério de Seleção"}},
            {.is = Member(&T::Label2), .name = "Label2", .caption = {"Campo"}},
            {.is = Member(&T::Label3), .name = "Label3", .caption = {"Operador"}},
            {.is = Member(&T::Label4), .name = "Label4", .caption = {"Valor"}},
            {.is = Member(&T::DBCtrlGrid1), .name = "DBCtrlGrid1", .source = "DS_Criterio",
             .set = Set<forms::TDBCtrlGrid>([](forms::TDBCtrlGrid& g) { g.RowCount = 8; })},
            {.is = Member(&T::DBComboBox3), .name = "DBComboBox3", .parent = "DBCtrlGrid1", .source = "DS_Criterio",
             .field = "CONECTOR",
             .set = Set<forms::TDBComboBox>([](forms::TDBComboBox& c) { c.SetItems(ConectoresFiltro()); })},
            {.is = Member(&T::DBComboBox1), .name = "DBComboBox1", .parent = "DBCtrlGrid1", .source = "DS_Criterio",
             .field = "CAMPO"},
            {.is = Member(&T::DBComboBox2), .name = "DBComboBox2", .parent = "DBCtrlGrid1", .source = "DS_Criterio",
             .field = "OPERADOR", .set = Set<forms::TDBComboBox>([](forms::TDBComboBox& c) {
                 c.Sorted = true;
                 c.SetItems(OperadoresFiltro());
             })},
            {.is = Member(&T::DBEdit1), .name = "DBEdit1", .parent = "DBCtrlGrid1", .source = "DS_Criterio",
             .field = "VALOR1", .on = valores},
            {.is = Member(&T::DBEdit2), .name = "DBEdit2", .parent = "DBCtrlGrid1", .source = "DS_Criterio",
             .field = "VALOR2", .on = valores},
            {.is = Member(&T::DBNavigator1), .name = "DBNavigator1", .source = "DS_Criterio",
             .set = Set<forms::TDBNavigator>([](forms::TDBNavigator& n) {
                 n.VisibleButtons = {forms::TNavigateBtn::nbInsert, forms::TNavigateBtn::nbDelete};
                 // Deleting needs no question, because the rows are the dialog's own copy and
                 // Cancel leaves the caller's criteria alone.
                 n.ConfirmDelete = false;
             })},
            {.is = Member(&T::B_OK), .name = "B_OK", .caption = {"&OK"},
             .set = Set<forms::TBitBtn>([](forms::TBitBtn& b) { b.ModalResult = forms::mrOk; })},
            {.is = Member(&T::B_Cancela), .name = "B_Cancela", .caption = {"&Cancela"},
             .set = Set<forms::TBitBtn>([](forms::TBitBtn& b) { b.ModalResult = forms::mrCancel; })},
        }};
    return tela;
}

const forms::layout::Methods<TF_FiltroGlobal2>& Metodos() {
    static const forms::layout::Methods<TF_FiltroGlobal2> metodos{
        {"ValoresClick", &TF_FiltroGlobal2::ValoresClick}};
    return metodos;
}

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(forms::TComponent* owner) : forms::TForm(owner) {
    Q_Criterio.Name = "Q_Criterio";
    Q_Criterio.DatabaseName = "Data_base";
    PreparaConsultaCriterios(Q_Criterio, Upd_Criterio);
    Q_Criterio.OnNewRecord = [this](data::TDataSet& ds) { Q_CriterioNewRecord(ds); };
    // The field has to exist by now, so PreparaConsultaCriterios must come first.
    Q_Criterio.FieldByName("OPERADOR").OnChange = [this](data::TField& f) { OperadorChange(f); };
    // Each row has its own operator, so moving to another row has to set the value boxes again.
    Q_Criterio.AfterScroll = [this](data::TDataSet&) { AjustaValores(); };
    DS_Criterio.SetDataSet(&Q_Criterio);
    QryTeste.Name = "QryTeste";

    // DS_Criterio is a plain member and not an item of the layout, so it is handed over under the
    // name that the source entries use.
    MontaTela(*this, Declaracao(), Metodos(), {{"DS_Criterio", &DS_Criterio}});
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    // The data controls go with the form; the criteria must not notify them
    // once they are gone.
    DS_Criterio.SetDataSet(nullptr);
}

// A new row starts as E, IGUAL and the first field of the list, so it needs only a value. A field
// name that is already there is kept.
void TF_FiltroGlobal2::Q_CriterioNewRecord(data::TDataSet& ds) {
    ds.FieldByName("CONECTOR").AsString("E");
    ds.FieldByName("OPERADOR").AsString("IGUAL");
    if (ds.FieldByName("CAMPO").AsString().empty()) ds.FieldByName("CAMPO").AsString(CampoDefault);
}

// Clears values the new operator does not use, so that none stays behind in a locked box. From
// ENTRE to IGUAL, VALOR1 stays and VALOR2 is emptied; to NULO, both are emptied.
void TF_FiltroGlobal2::OperadorChange(data::TField& campo) {
    data::TDataSet& ds = campo.DataSet();
    const std::string operador = rtl::Trim(campo.AsString());
    if (operador == "NULO") ds.FieldByName("VALOR1").Clear();
    if (operador != "ENTRE") ds.FieldByName("VALOR2").Clear();
    AjustaValores();
}

void TF_FiltroGlobal2::ValoresClick(forms::TObject*) { AjustaValores(); }

// ENTRE opens both boxes, NULO locks both, and any other operator opens only the first. The cursor
// shows the lock before the user types.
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
    // The caller may already have copied criteria in, so an active query is left as it is.
    if (!Q_Criterio.Active()) Q_Criterio.Open();
    Q_Criterio.First();
    AjustaValores();
    // Reset before the dialog opens, so every early way out reports that no filter was applied.
    OK = false;
    // Its destructor clears the copied parameter values on each way out: Cancel, normal return or
    // exception. Aplica still finds them, as it runs before this scope ends.
    struct Esquece {
        data::TParams& valores;
        ~Esquece() { valores.Clear(); }
    } esquece{ParametersValues};

    if (ShowModal() != forms::mrOk) return;
    Aplica(MTable);
}

// Tries the criteria on a separate query, so the list keeps its rows meanwhile. Exceptions other
// than EDBEngineError go straight to the caller.
bool TF_FiltroGlobal2::Testa(data::TQuery& MTable, const TFiltroMontado& filtro) {
    QryTeste.Close();
    QryTeste.SetDatabase(&MTable.Database());
    QryTeste.SQL.Assign(filtro.linhasTeste);
    // The values of the list's own parameters go in first, then those of the criteria; Aplica
    // keeps the same order on the real query.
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
        // Calculated fields are worked out on the client, so the server's SQL cannot name them.
        if (!campo.Calculated()) campos.push_back({campo.FieldName(), campo.DataType()});
    }
    std::vector<std::string> existentes;
    for (int i = 0; i < ParametersValues.Count(); ++i) existentes.push_back(ParametersValues.Items(i).Name);

    TFiltroMontado filtro;
    try {
        filtro = MontaFiltro(SQLCopia, LeCriterios(Q_Criterio), campos, existentes);
    } catch (const EDataInvalida& e) {
        forms::MessageDlg(e.Message(), forms::mtError, {forms::mbOK});
        // Abort raises a silent exception, so this case also leaves Filtro and the handler that
        // called it, while the two cases below return normally with OK still false.
        rtl::Abort();
    } catch (const ECriterioInvalido&) {
        forms::MessageDlg(kMensagemErroCriterio, forms::mtError, {forms::mbOK});
        return;
    } catch (const EListaDentroLonga& e) {
        forms::MessageDlg(e.Message(), forms::mtError, {forms::mbOK});
        return;
    }
    // Nothing in MTable has changed up to here, so a refusal needs no undoing.
    if (!Testa(MTable, filtro)) {
        forms::MessageDlg(kMensagemErroCriterio, forms::mtError, {forms::mbOK});
        return;
    }

    rtl::TStringList textoAnterior;
    textoAnterior.Assign(MTable.SQL.List());
    // Copied before the new SQL is assigned, since changing the text also changes the query's
    // parameter list.
    const data::TParams parametrosAnteriores = MTable.Params;
    MTable.Close();
    MTable.SQL.Assign(filtro.linhas);
    MTable.Params.AssignValues(ParametersValues);
    try {
        // Inside the try, so that a failure to set a parameter restores the old list too.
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
        // The inner handler has ended by now, so this rethrows the error of the filtered query and
        // not that of the reopening.
        throw;
    }
    OK = true;
}

}  // namespace formularios
