/*
 * Looks a company up in a state's registry, checks its postal code and lets the user choose
 * between the registry's address and the postal one. ConsultaNovoCNPJ stores the request and shows
 * the form modally; cxButton1Click runs the lookup and sets _Resultado, and b_confirmarClick puts
 * the chosen address into XMLCadastro before closing. ConsultaCNPJ and Consulta do the registry
 * part alone, without showing the form. FormCreate must have run before the form is shown, as it
 * keeps the full height and creates the postal-code form.
 */
#include "sales/approvals/u_sefaz.hpp"

#include "core/forms/tela_declarada.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/dialogs.hpp"

namespace aprovacoes {

namespace {

constexpr const char* kTextoProgressoInicial =
    "Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\".";
constexpr const char* kTextoValidandoCep = "Validando CEP...";
constexpr const char* kTextoCepNaoEncontrado = "CEP não encontrado!";
constexpr const char* kTextoEscolhaEndereco = "Escolha o endereço e clique em \"Confirmar\".";
constexpr const char* kTextoFalhaServicoCep =
    "Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente consultar novamente.";
constexpr const char* kTextoNovaConsulta = "Deseja efetuar nova consulta?";

// The document and the state on top with the button that runs the lookup,
// the progress line under them, and the bottom panel (hidden until a
// registration was read) with the name, the two addresses and the postal
// code.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_SEFAZ;
    static const Screen tela{
        .form = {.name = "F_SEFAZ",
                 .caption = {"Consulta Cadastro"},
                 .at = {0, 0, 520, 240},
                 .border = forms::bsDialog,
                 .position = forms::poScreenCenter,
                 .on = {{Create, "FormCreate"}, {Destroy, "FormDestroy"}, {Show, "FormShow"}}},
        .items = {
            {.is = Member(&T::LTipoDocumento), .name = "LTipoDocumento", .at = {16, 16, 40, 13}},
            {.is = Member(&T::edDocumento), .name = "edDocumento", .at = {64, 12, 180, 21},
             .set = Set<forms::TEdit>([](forms::TEdit& e) {
                 // The document comes from the caller through FormShow, so it is shown but can't
                 // be changed or reached with Tab.
                 e.ReadOnly = true;
                 e.TabStop = false;
             })},
            {.is = Member(&T::cmbUF), .name = "cmbUF", .at = {252, 12, 56, 21}, .tab = 0,
             .on = {{KeyPress, "cmbUFKeyPress"}},
             .set = Set<forms::TComboBox>([](forms::TComboBox& c) {
                 // The list holds 27 entries, the 26 states and DF, and the drop-down count equals
                 // it so that all show without scrolling.
                 c.Style = forms::csDropDownList;
                 c.DropDownCount = 27;
                 c.SetItems({"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                             "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"});
             })},
            {.is = Member(&T::cxButton1), .name = "cxButton1", .at = {316, 10, 100, 25}, .tab = 1,
             .caption = {"&Prosseguir"}, .on = {{Click, "cxButton1Click"}}},
            {.is = Member(&T::LProgresso), .name = "LProgresso", .at = {16, 48, 488, 13},
             .caption = {kTextoProgressoInicial}, .set = Set<forms::TLabel>([](forms::TLabel& l) {
                 // The label leaves its parent's font so that its own colour holds.
                 l.ParentFont = false;
                 l.Font.Color = forms::clBlue;
             })},
            {.is = Member(&T::Panel1), .name = "Panel1", .at = {0, 128, 520, 112}, .align = forms::alBottom,
             .visible = false},
            // The registry's name is shown as it is ("M&M LTDA").
            {.is = Member(&T::L_nome), .name = "L_nome", .parent = "Panel1", .at = {16, 8, 488, 13},
             .set = Set<forms::TLabel>([](forms::TLabel& l) { l.ShowAccelChar = false; })},
            {.is = Member(&T::R_endereco1), .name = "R_endereco1", .parent = "Panel1", .at = {16, 28, 488, 17},
             .tab = 0, .set = Set<forms::TRadioButton>([](forms::TRadioButton& r) { r.SetChecked(true); })},
            {.is = Member(&T::R_endereco2), .name = "R_endereco2", .parent = "Panel1", .at = {16, 50, 488, 17},
             .tab = 1},
            {.is = Member(&T::L_cep), .name = "L_cep", .parent = "Panel1", .at = {16, 78, 200, 13}},
            {.is = Member(&T::b_confirmar), .name = "b_confirmar", .parent = "Panel1", .at = {404, 74, 100, 25},
             .tab = 2, .enabled = false, .caption = {"C&onfirmar"}, .on = {{Click, "b_confirmarClick"}}},
        }};
    return tela;
}

const forms::layout::Methods<TF_SEFAZ>& Metodos() {
    using T = TF_SEFAZ;
    // Each name must equal the one used in an .on list of Declaracao().
    static const forms::layout::Methods<T> metodos{
        {"FormCreate", &T::FormCreate},         {"FormDestroy", &T::FormDestroy},
        {"FormShow", &T::FormShow},             {"cmbUFKeyPress", &T::cmbUFKeyPress},
        {"cxButton1Click", &T::cxButton1Click}, {"b_confirmarClick", &T::b_confirmarClick},
    };
    return metodos;
}

}  // namespace

TF_SEFAZ::TF_SEFAZ(forms::TComponent* owner) : forms::TForm(owner), XMLCadastro(consulta_.XMLCadastro) {
    formularios::MontaTela(*this, Declaracao(), Metodos());
    // Set after MontaTela because Progresso writes to LProgresso, which does not exist before.
    consulta_.OnProgresso = [this](const std::string& texto) { Progresso(texto); };
}

void TF_SEFAZ::Progresso(const std::string& Texto) {
    LProgresso->SetCaption(Texto);
    // The lookup runs inside the click handler, so the new text would not be painted until it
    // ended. Lookups made without showing the form skip this.
    if (Showing()) forms::Application().ProcessMessages();
}

void TF_SEFAZ::Inicializa(double CodigoEmpresa) {
    consulta_.Inicializa(CodigoEmpresa);
    // -1 stands for "no lookup made yet".
    _Resultado = -1;
}

int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF) {
    return ConsultaCNPJ(CodigoEmpresa, CNPJ, UF, kTempoLimiteConsultaSefaz);
}

int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF,
                           std::chrono::milliseconds TempoLimite) {
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    // The result is returned but not kept in _Resultado; only the click handler stores it, so
    // direct calls leave the dialog's result alone.
    const int resultado = consulta_.ConsultaCNPJ(CodigoEmpresa, CNPJ, UF, TempoLimite);
    MostraCadastro();
    return resultado;
}

RespostaConsultaCadastro TF_SEFAZ::Consulta(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF,
                                            std::chrono::milliseconds TempoLimite) {
    // Runs first, so that the XML returned below belongs to this lookup.
    const int resultado = ConsultaCNPJ(CodigoEmpresa, CNPJ, UF, TempoLimite);
    return {resultado, XMLCadastro.XML};
}

// The panel's labels show a registration only when one was read; otherwise
// they keep what they showed.
void TF_SEFAZ::MostraCadastro() {
    const TPainelCadastro& painel = consulta_.Painel;
    if (painel.Endereco.empty()) return;
    L_nome->SetCaption(painel.Nome);
    // Only the first option is filled from the registry; the second gets its text in
    // cxButton1Click, once the postal code has been looked up.
    R_endereco1->SetCaption(painel.Endereco);
    L_cep->SetCaption(painel.CEP);
}

// Returns what the last lookup found, or -1 if none was made. It does not tell whether the user
// confirmed, since the modal result is not read here.
int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ) {
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    _Resultado = -1;
    ShowModal();
    return _Resultado;
}

void TF_SEFAZ::FormCreate(forms::TObject*) {
    // Taken once, while the form still has its full height, because FormShow shrinks it and
    // cxButton1Click brings it back.
    v_Height = Height();
    _F_CEP = forms::Create<TF_CEP>(this);
}

void TF_SEFAZ::FormDestroy(forms::TObject*) {
    if (_F_CEP != nullptr) _F_CEP->Free();
    _F_CEP = nullptr;
}

void TF_SEFAZ::FormShow(forms::TObject*) {
    LTipoDocumento->SetCaption(NomeDocumento());
    edDocumento->SetText(_Documento);
    // Worked out from the stored height, not the current one, so repeated showings don't shrink
    // the form further: with 240 and a panel of 112 it is 128 each time, where the current height
    // would give 16 on the second.
    SetHeight(v_Height - Panel1->Height());
    Panel1->SetVisible(false);
}

// The state is only picked from the list.
void TF_SEFAZ::cmbUFKeyPress(forms::TObject*, char32_t& Key) { Key = 0; }

void TF_SEFAZ::cxButton1Click(forms::TObject*) {
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->Text());
    // Only these two results mean that a registration was read, so only they have a postal code to
    // check.
    if (_Resultado == kCadastroHabilitado || _Resultado == kCadastroNaoHabilitado) {
        Progresso(kTextoValidandoCep);
        if (!XMLCadastro.CEP.empty()) {
            switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case kCepNaoEncontrado:
                LProgresso->SetCaption(kTextoCepNaoEncontrado);
                R_endereco2->SetCaption(kTextoCepNaoEncontrado);
                // The second option is disabled and the first one checked, because a choice left
                // from an earlier lookup would make b_confirmarClick copy postal data that does
                // not belong to this company. The changed result still opens the panel below.
                R_endereco2->SetEnabled(false);
                R_endereco1->SetChecked(true);
                _Resultado = kCadastroCepNaoEncontrado;
                break;
            case kCepEncontrado: {
                const TDadosCEP& dados = _F_CEP->Dados;
                LProgresso->SetCaption(kTextoEscolhaEndereco);
                // Needed after an earlier lookup that had disabled the option.
                R_endereco2->SetEnabled(true);
                R_endereco2->SetCaption(dados.Endereco + " " + dados.Bairro + " " + dados.Municipio + "-" + dados.UF);
                // The registry's own answer stands: a registration that is
                // not enabled is never turned into an enabled one because
                // its postal code exists.
                break;
            }
            default:
                // Any other answer counts as a failed service. The result is overwritten, so the
                // panel test below fails and the user is asked about a new lookup, even though the
                // registry had answered.
                LProgresso->SetCaption(kTextoFalhaServicoCep);
                _Resultado = kCadastroNaoConsultado;
                break;
            }
        }
    }
    // A registration that is not enabled opens the panel too; the caller learns the difference
    // from the returned result.
    if (_Resultado == kCadastroHabilitado || _Resultado == kCadastroNaoHabilitado ||
        _Resultado == kCadastroCepNaoEncontrado) {
        SetHeight(v_Height);
        Panel1->SetVisible(true);
        b_confirmar->SetEnabled(true);
        return;
    }
    // Yes keeps the form open with the focus on the state, ready for another try; anything else
    // closes it as cancelled.
    if (forms::MessageDlg(kTextoNovaConsulta, forms::mtConfirmation, {forms::mbYes, forms::mbNo}) == forms::mrYes) {
        cmbUF->SetFocus();
        return;
    }
    SetModalResult(forms::mrCancel);
}

void TF_SEFAZ::b_confirmarClick(forms::TObject*) {
    // With the first option nothing is copied and the registry's address stays as read. The second
    // replaces the address fields one by one and leaves the others, such as the postal code,
    // alone.
    if (R_endereco2->Checked()) {
        const TDadosCEP& dados = _F_CEP->Dados;
        XMLCadastro.Endereco = dados.Endereco;
        // Emptied so that the number of the registry's address is not joined to the other street.
        XMLCadastro.Numero.clear();
        XMLCadastro.Bairro = dados.Bairro;
        XMLCadastro.Cidade = dados.Municipio;
        XMLCadastro.UF = dados.UF;
    }
    SetModalResult(forms::mrOk);
}

}  // namespace aprovacoes
