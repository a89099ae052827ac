#include "core/forms/u_login_confirmacao.hpp"

#include "core/forms/componente.hpp"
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
    if (!principal) throw data::EDatabaseError("Banco de dados não conectado");
    parametros.SetValues("SERVER NAME", "host=" + ValorConexao(PQhost(principal)) +
                                            " port=" + ValorConexao(PQport(principal)) +
                                            " dbname=" + ValorConexao(PQdb(principal)));
    parametros.SetValues("USER NAME", usuario);
    parametros.SetValues("PASSWORD", senha);
    return parametros;
}

TF_Login_Confirmacao::TF_Login_Confirmacao(forms::TComponent* owner)
    : TFilter(owner), Database_Login("Database_Senha") {
    SetName("F_Login_Confirmacao");
    SetCaption("Login");

    Image1 = Componente<forms::TImage>(this, this, "Image1");
    Image1->SetBounds(8, 44, 48, 48);

    Label1 = Componente<forms::TLabel>(this, this, "Label1");
    Label1->SetCaption("Digite o nome do usuário e a senha");
    Label1->SetBounds(64, 44, 220, 13);

    Label2 = Componente<forms::TLabel>(this, this, "Label2");
    Label2->SetCaption("Usuário");
    Label2->SetBounds(64, 72, 40, 13);

    Usuario = Componente<forms::TEdit>(this, this, "Usuario");
    Usuario->CharCase = forms::ecUpperCase;
    Usuario->SetBounds(120, 68, 160, 21);
    Usuario->SetTabOrder(0);
    Usuario->OnExit = forms::Bind(this, &TF_Login_Confirmacao::UsuarioExit);
    Usuario->OnKeyDown = forms::Bind(this, &TF_Login_Confirmacao::UsuarioKeyDown);

    Label3 = Componente<forms::TLabel>(this, this, "Label3");
    Label3->SetCaption("Senha");
    Label3->SetBounds(64, 100, 40, 13);

    Senha = Componente<forms::TEdit>(this, this, "Senha");
    Senha->PasswordChar = U'*';
    Senha->SetBounds(120, 96, 160, 21);
    Senha->SetTabOrder(1);
    Senha->OnKeyDown = forms::Bind(this, &TF_Login_Confirmacao::SenhaKeyDown);

    // Not attached to a control: Enter in the password box must reach its
    // own key handler, which proves the credentials.
    PopupMenu1 = new forms::TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Ok1 = PopupMenu1->AddItem("Ok1", "Ok", forms::ShortCut(forms::VK_RETURN));
    Cancel1 = PopupMenu1->AddItem("Cancel1", "Cancel", forms::ShortCut(forms::VK_ESCAPE),
                                  forms::Bind(this, &TF_Login_Confirmacao::BitBtn2Click));

    Query1.SQL.Add("SELECT /*PRG #4760*/ * FROM DUAL");

    B_OK->OnClick = forms::Bind(this, &TF_Login_Confirmacao::B_OKClick);
    B_Cancela->OnClick = forms::Bind(this, &TF_Login_Confirmacao::B_CancelaClick);
    OnActivate = forms::Bind(this, &TF_Login_Confirmacao::FormActivate);
    OnShow = forms::Bind(this, &TF_Login_Confirmacao::FormShow);
    OnClose = forms::Bind(this, &TF_Login_Confirmacao::FormClose);
    OnKeyPress = forms::Bind(this, &TF_Login_Confirmacao::FormKeyPress);
}

void TF_Login_Confirmacao::FormShow(forms::TObject*) { Query1.Open(); }

void TF_Login_Confirmacao::FormActivate(forms::TObject*) { Usuario->SetText(U_ZAVRO::UsuarioAtual()); }

// Every refusal of the proving connection (wrong password, unknown or locked
// user, unreachable server) reads the same to the user. A connection proves
// the password only when the server really asked for it. Anything else (the
// main connection lost, a failure on the way) is no answer about the
// credentials and propagates.
bool TF_Login_Confirmacao::ProvaCredenciais() {
    struct Esquece {
        data::TDatabase& banco;
        ~Esquece() {
            banco.Close();
            banco.Params.Clear();
        }
    } esquece{Database_Login};
    Query1.Open();
    Database_Login.Close();
    const std::string usuario = Usuario->Text();
    const std::string senha = Senha->Text();
    if (usuario.empty() || senha.empty()) return false;
    Database_Login.Params = ParametrosProvaCredenciais(Query1.Database().Handle(), usuario, senha);
    try {
        Database_Login.Open();
    } catch (const data::EDBEngineError& recusa) {
        if (recusa.SqlState() != kConexaoRecusada) throw;
        return false;
    }
    return Database_Login.Connected() && PQconnectionUsedPassword(Database_Login.Handle()) == 1;
}

void TF_Login_Confirmacao::B_OKClick(forms::TObject*) {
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

void TF_Login_Confirmacao::FormClose(forms::TObject*, forms::TCloseAction&) { Database_Login.Close(); }

void TF_Login_Confirmacao::B_CancelaClick(forms::TObject*) {
    conectou = false;
    Close();
}

void TF_Login_Confirmacao::BitBtn2Click(forms::TObject*) {
    conectou = false;
    Close();
}

void TF_Login_Confirmacao::UsuarioExit(forms::TObject*) { Usuario->SetText(rtl::UpperCase(Usuario->Text())); }

void TF_Login_Confirmacao::UsuarioKeyDown(forms::TObject*, forms::Word& key, forms::TShiftState) {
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

bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
    data::TQuery consulta;
    consulta.SQL.Add("SELECT PERMITE_CLIENTE_DEV_ROMANEIO FROM ZAVRO_RH.FUNCIONARIO WHERE USERNAME = :USUARIO");
    consulta.ParamByName("USUARIO").AsString(Usuario->Text());
    consulta.Open();
    if (consulta.IsEmpty()) return false;
    data::TField& campo = consulta.Fields(0);
    return !campo.IsNull() && campo.AsFloat() == 1.0;
}

}  // namespace formularios
