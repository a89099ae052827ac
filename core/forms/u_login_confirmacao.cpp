/*
 * Asks for a user and password and proves them by opening a second connection, Database_Login, to
 * the server and database the main connection uses. The constructor loads the declared screen,
 * showing it opens Query1, and B_OKClick runs ProvaCredenciais, whose answer ends up in conectou
 * and current_user. The proving connection lives only for the length of one check. Cancelling by
 * button, menu or Escape clears conectou and closes the window.
 */
#include "core/forms/u_login_confirmacao.hpp"

#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/errors.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/strutils.hpp"

namespace formularios {

TF_Login_Confirmacao* F_Login_Confirmacao = nullptr;

namespace {

// The data kit's state for a connection the server or the network refused.
constexpr const char* kConexaoRecusada = "08001";

// A value of a libpq connection string, quoted.
std::string ValorConexao(const char* valor) {
    // Quotes let a value contain blanks or be empty, and a null pointer becomes ''. Inside them a
    // quote or backslash needs a backslash before it, so a'b is written 'a\'b'.
    std::string texto = "'";
    for (const char* p = valor ? valor : ""; *p; ++p) {
        if (*p == '\'' || *p == '\\') texto += '\\';
        texto += *p;
    }
    return texto + "'";
}

}  // namespace

rtl::TStringList ParametrosProvaCredenciais(PGconn* principal, const std::string& usuario,
                                            const std::string& senha) {
    rtl::TStringList parametros;
    // Must come before the PQ calls, which read the target from this handle. ProvaCredenciais
    // calls this outside its try block, so the error reaches the caller instead of counting as a
    // wrong password.
    if (!principal) throw data::EDatabaseError("Banco de dados não conectado");
    // Host, port and database come from the live main connection, so the credentials are tried
    // against the same server and database.
    parametros.SetValues("SERVER NAME", "host=" + ValorConexao(PQhost(principal)) +
                                            " port=" + ValorConexao(PQport(principal)) +
                                            " dbname=" + ValorConexao(PQdb(principal)));
    parametros.SetValues("USER NAME", usuario);
    parametros.SetValues("PASSWORD", senha);
    return parametros;
}

namespace {

// The picture, the user and password boxes on the OK/Cancel dialog base,
// and a popup menu attached to no control: Enter in the password box must
// reach its own key handler, which proves the credentials.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_Login_Confirmacao;
    // Built on the first call and reused afterwards. Handlers are named by strings that Metodos()
    // maps to member functions, so renaming one means changing both tables.
    static const Screen tela{
        .form = {.name = "F_Login_Confirmacao",
                 .caption = {"Login"},
                 .on = {{Activate, "FormActivate"}, {Show, "FormShow"}, {Close, "FormClose"},
                        {KeyPress, "FormKeyPress"}}},
        .items = {
            {.is = Member(&T::Image1), .name = "Image1", .at = {8, 44, 48, 48}},
            {.is = Member(&T::Label1), .name = "Label1", .at = {64, 44, 220, 13},
             .caption = {"Digite o nome do usuário e a senha"}},
            {.is = Member(&T::Label2), .name = "Label2", .at = {64, 72, 40, 13}, .caption = {"Usuário"}},
            {.is = Member(&T::Usuario), .name = "Usuario", .at = {120, 68, 160, 21}, .tab = 0,
             .on = {{Exit, "UsuarioExit"}, {KeyDown, "UsuarioKeyDown"}},
             .set = Set<forms::TEdit>([](forms::TEdit& e) { e.CharCase = forms::ecUpperCase; })},
            {.is = Member(&T::Label3), .name = "Label3", .at = {64, 100, 40, 13}, .caption = {"Senha"}},
            {.is = Member(&T::Senha), .name = "Senha", .at = {120, 96, 160, 21}, .tab = 1,
             .on = {{KeyDown, "SenhaKeyDown"}},
             .set = Set<forms::TEdit>([](forms::TEdit& e) { e.PasswordChar = U'*'; })},
            {.is = Member(&T::PopupMenu1), .name = "PopupMenu1"},
            {.is = Member(&T::Ok1), .name = "Ok1", .parent = "PopupMenu1", .caption = {"Ok"}, .shortcut = "Enter"},
            {.is = Member(&T::Cancel1), .name = "Cancel1", .parent = "PopupMenu1", .caption = {"Cancel"},
             .shortcut = "Esc", .on = {{Click, "BitBtn2Click"}}},
            {.is = Inherited(), .name = "B_OK", .on = {{Click, "B_OKClick"}}},
            {.is = Inherited(), .name = "B_Cancela", .on = {{Click, "B_CancelaClick"}}},
        }};
    return tela;
}

const forms::layout::Methods<TF_Login_Confirmacao>& Metodos() {
    using T = TF_Login_Confirmacao;
    static const forms::layout::Methods<T> metodos{
        {"B_OKClick", &T::B_OKClick},
        {"B_CancelaClick", &T::B_CancelaClick},
        {"BitBtn2Click", &T::BitBtn2Click},
        {"FormActivate", &T::FormActivate},
        {"FormShow", &T::FormShow},
        {"FormClose", &T::FormClose},
        {"FormKeyPress", &T::FormKeyPress},
        {"UsuarioExit", &T::UsuarioExit},
        {"UsuarioKeyDown", &T::UsuarioKeyDown},
        {"SenhaKeyDown", &T::SenhaKeyDown},
    };
    return metodos;
}

}  // namespace

TF_Login_Confirmacao::TF_Login_Confirmacao(forms::TComponent* owner)
    : TFilter(owner), Database_Login("Database_Senha") {
    // The handlers use Usuario and Senha without checking them, so the screen has to be loaded
    // before any event can run.
    MontaTela(*this, Declaracao(), Metodos());
    // The text must be in place before FormShow or ProvaCredenciais opens Query1.
    Query1.SQL.Add("SELECT /*PRG #4760*/ * FROM DUAL");
}

void TF_Login_Confirmacao::FormShow(forms::TObject*) { Query1.Open(); }

// Runs on every activation, so it replaces a name typed before the window lost and regained
// activation.
void TF_Login_Confirmacao::FormActivate(forms::TObject*) { Usuario->SetText(U_ZAVRO::UsuarioAtual()); }

// Every refusal of the proving connection (wrong password, unknown or locked
// user, unreachable server) reads the same to the user. A connection proves
// the password only when the server really asked for it. Anything else (the
// main connection lost, a failure on the way) is no answer about the
// credentials and propagates.
bool TF_Login_Confirmacao::ProvaCredenciais() {
    // Its destructor runs on every way out, exceptions included, so neither the open connection
    // nor the password in Params outlasts the check. It is declared first so that it also covers a
    // failure of Query1.Open.
    struct Esquece {
        data::TDatabase& banco;
        ~Esquece() {
            banco.Close();
            banco.Params.Clear();
        }
    } esquece{Database_Login};
    // Opened outside the try block, so a failure of the main connection is not mistaken for
    // refused credentials.
    Query1.Open();
    Database_Login.Close();
    const std::string usuario = Usuario->Text();
    const std::string senha = Senha->Text();
    // An empty box is answered without contacting the server for a login.
    if (usuario.empty() || senha.empty()) return false;
    Database_Login.Params = ParametrosProvaCredenciais(Query1.Database().Handle(), usuario, senha);
    try {
        Database_Login.Open();
    } catch (const data::EDBEngineError& recusa) {
        // Only this state means refused; any other one is rethrown.
        if (recusa.SqlState() != kConexaoRecusada) throw;
        return false;
    }
    return Database_Login.Connected() && PQconnectionUsedPassword(Database_Login.Handle()) == 1;
}

void TF_Login_Confirmacao::B_OKClick(forms::TObject*) {
    // Success records the name before closing, so both results are set once the window is gone. A
    // refusal keeps the window open with the focus back in the password box. An exception from the
    // check skips both outcomes.
    if (ProvaCredenciais()) {
        current_user = Usuario->Text();
        conectou = true;
        Close();
        return;
    }
    conectou = false;
    forms::MessageDlg("Senha e usuário não combinam !", forms::mtError, {forms::mbOK});
    Senha->SetFocus();
}

// Esquece already closes the connection after each check; this keeps the same rule for a window
// closed without one.
void TF_Login_Confirmacao::FormClose(forms::TObject*, forms::TCloseAction&) { Database_Login.Close(); }

void TF_Login_Confirmacao::B_CancelaClick(forms::TObject*) {
    conectou = false;
    Close();
}

void TF_Login_Confirmacao::BitBtn2Click(forms::TObject*) {
    conectou = false;
    Close();
}

// Folds the whole text again on leaving the box, so a name that did not come from typing is also
// in capitals when it is read later.
void TF_Login_Confirmacao::UsuarioExit(forms::TObject*) { Usuario->SetText(rtl::UpperCase(Usuario->Text())); }

void TF_Login_Confirmacao::UsuarioKeyDown(forms::TObject*, forms::Word& key, forms::TShiftState) {
    // Goes through the button's click, so Escape follows the same path as cancelling with the
    // mouse and conectou is cleared in one place.
    if (key == forms::VK_ESCAPE) B_Cancela->Click();
}

void TF_Login_Confirmacao::SenhaKeyDown(forms::TObject*, forms::Word& key, forms::TShiftState) {
    if (key == forms::VK_RETURN)
        B_OK->Click();
    else if (key == forms::VK_ESCAPE)
        B_Cancela->Click();
}

// Enter does not move between the two boxes.
void TF_Login_Confirmacao::FormKeyPress(forms::TObject*, char32_t&) {}

// Looks up the permission of the user named in the box, which is read at the time of the call.
bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
    data::TQuery consulta;
    consulta.SQL.Add("SELECT PERMITE_CLIENTE_DEV_ROMANEIO FROM ZAVRO_RH.FUNCIONARIO WHERE USERNAME = :USUARIO");
    consulta.ParamByName("USUARIO").AsString(Usuario->Text());
    consulta.Open();
    // No row for the user means no permission, and so does a null in the column.
    if (consulta.IsEmpty()) return false;
    data::TField& campo = consulta.Fields(0);
    // Only exactly 1 grants it; 0 or any other number gives false. The value 1 is exact in a
    // double, so the equality test is reliable.
    return !campo.IsNull() && campo.AsFloat() == 1.0;
}

}  // namespace formularios
