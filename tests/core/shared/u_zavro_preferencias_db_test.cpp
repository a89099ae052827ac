// Per-user screen preferences: check boxes saved and restored per user and
// screen, and the copy left in the temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/shared/u_zavro.hpp"
#include "helpers_fixture.hpp"
#include "platform/forms/stdctrls.hpp"

using namespace U_ZAVRO;
namespace fs = std::filesystem;

namespace {

// Builds a small tree of form controls, saves its check boxes to a database table and loads them
// into a second tree, so only what was stored can carry the state across. Each test gets its own
// temporary folder, set as TMPDIR, and starts without rows for its two users. Loading also leaves
// an .INI copy in a subfolder there, and one test plants links and open permissions in that place
// to see the load refuse.
template <class T>
T* Make(forms::TControl* parent, const std::string& name) {
    T* c = new T(parent);
    c->SetName(name);
    c->SetParent(parent);
    return c;
}

// cbPedidos starts ticked at design time, cbItens (inside a panel) not.
struct Tela {
    // Members are initialised in declaration order, so root must come before the controls built on
    // it, and painel before itens.
    forms::TPanel* root = new forms::TPanel(nullptr);
    forms::TCheckBox* pedidos = Make<forms::TCheckBox>(root, "cbPedidos");
    forms::TPanel* painel = Make<forms::TPanel>(root, "pnlFiltros");
    forms::TCheckBox* itens = Make<forms::TCheckBox>(painel, "cbItens");
    forms::TEdit* edit = Make<forms::TEdit>(painel, "Edit1");
    Tela() { pedidos->SetChecked(true); }
    ~Tela() { root->Free(); }
};

std::string ler(const fs::path& path) {
    // Binary mode keeps the \r\n pairs that the tests compare. A file that cannot be opened gives
    // "" just like an empty one, so existence has to be checked separately.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

class UZavroPreferencias : public HelpersDbTest {
protected:
    void SetUp() override {
        HelpersDbTest::SetUp();
        tmp_ = fs::path(::testing::TempDir()) /
               ("prefs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder carries the test's name, so what can be left in it comes from an earlier run
        // of the same test.
        fs::remove_all(tmp_);
        fs::create_directories(tmp_);
        ::setenv("TMPDIR", tmp_.c_str(), 1);
        exec("DELETE FROM zavro.preferencia_usuario WHERE username IN ('HELPERS_USER', 'HELPERS_OUTRO')");
    }
    fs::path pasta() const { return tmp_ / ("dovrantis-" + std::to_string(::geteuid())); }

    fs::path tmp_;
};

TEST_F(UZavroPreferencias, RoundTripRestoresTheCheckBoxesOfThatUserAndScreen) {
    {
        Tela tela;
        tela.pedidos->SetChecked(false);
        tela.itens->SetChecked(true);
        GravaPreferenciasUsuario("F_SelecaoPedido", *tela.root);
        tela.itens->SetChecked(false);  // saved twice: one row, last state
        GravaPreferenciasUsuario("F_SelecaoPedido", *tela.root);
    }
    EXPECT_EQ(column("SELECT username || '|' || form || '|' || preferencia FROM zavro.preferencia_usuario "
                     "WHERE username = 'HELPERS_USER'"),
              std::vector<std::string>{"HELPERS_USER|F_SelecaoPedido|[cbPedidos]\r\nChecked=False\r\n\r\n"
                                       "[cbItens]\r\nChecked=False\r\n"});
    {
        Tela tela;
        // With cbPedidos ticked by design, both boxes now stand opposite to the stored False, so a
        // load that did nothing would fail both checks.
        tela.itens->SetChecked(true);
        LePreferenciasUsuario("F_SelecaoPedido", *tela.root);
        EXPECT_FALSE(tela.pedidos->Checked());
        EXPECT_FALSE(tela.itens->Checked());
        EXPECT_EQ(ler(pasta() / "F_SelecaoPedido.INI"), "[cbPedidos]\r\nChecked=False\r\n\r\n[cbItens]\r\nChecked=False\r\n");
    }
    // Another screen of the same user, and the same screen of another user,
    // keep their design states.
    {
        Tela tela;
        LePreferenciasUsuario("F_Outra", *tela.root);
        EXPECT_TRUE(tela.pedidos->Checked());
        EXPECT_FALSE(tela.itens->Checked());
        EXPECT_TRUE(fs::exists(pasta() / "F_Outra.INI"));
        EXPECT_EQ(fs::file_size(pasta() / "F_Outra.INI"), 0u);  // never saved: an empty copy
    }
    auto outro = testcore::ConectaPapel("HELPERS_OUTRO");
    db_->SetHandle(outro.get());
    {
        Tela tela;
        LePreferenciasUsuario("F_SelecaoPedido", *tela.root);
        EXPECT_TRUE(tela.pedidos->Checked());
        EXPECT_FALSE(tela.itens->Checked());
    }
    // The handle was lent as a raw pointer, so it is taken back before outro goes out of scope at
    // the end of the body.
    db_->SetHandle(nullptr);
}

TEST_F(UZavroPreferencias, AValueThatIsNotABooleanLeavesThatBoxAlone) {
    exec("INSERT INTO zavro.preferencia_usuario (id_preferencia_usuario, username, form, preferencia) VALUES "
         "(nextval('zavro.sq_preferencia_usuario'), 'HELPERS_USER', 'F_Teste', "
         "E'[cbPedidos]\\r\\nChecked=talvez\\r\\n[cbItens]\\r\\nChecked=1\\r\\n')");
    // cbPedidos starts ticked and cbItens unticked: "talvez" must leave the first as it is rather
    // than count as False, while 1 turns the second on. One bad value does not stop the section
    // after it.
    Tela tela;
    LePreferenciasUsuario("F_Teste", *tela.root);
    EXPECT_TRUE(tela.pedidos->Checked());
    EXPECT_TRUE(tela.itens->Checked());
}

TEST_F(UZavroPreferencias, TheTemporaryCopyIsNeverWrittenThroughALinkOrAnOpenFolder) {
    const fs::path alvo = tmp_ / "alvo.txt";
    std::ofstream(alvo) << "intacto";

    fs::create_directory(pasta());
    // With owner-only permissions the folder itself gives no reason to refuse, which leaves the
    // link as the cause.
    fs::permissions(pasta(), fs::perms::owner_all);
    fs::create_symlink(alvo, pasta() / "F_Teste.INI");
    Tela tela;
    EXPECT_THROW(LePreferenciasUsuario("F_Teste", *tela.root), rtl::Exception);
    EXPECT_EQ(ler(alvo), "intacto");

    fs::remove(pasta() / "F_Teste.INI");
    fs::permissions(pasta(), fs::perms::owner_all | fs::perms::others_all);
    EXPECT_THROW(LePreferenciasUsuario("F_Teste", *tela.root), rtl::Exception);
    EXPECT_FALSE(fs::exists(pasta() / "F_Teste.INI"));

    // remove deletes a folder only when it is empty, so this step relies on the refused load
    // having left no file.
    fs::remove(pasta());
    fs::create_directory_symlink(tmp_, pasta());
    EXPECT_THROW(LePreferenciasUsuario("F_Teste", *tela.root), rtl::Exception);
    // The link leads to tmp_, so a copy written through it would turn up right here.
    EXPECT_FALSE(fs::exists(tmp_ / "F_Teste.INI"));

    // The screen name becomes a file name: only a plain name is taken.
    EXPECT_THROW(LePreferenciasUsuario("../F_Teste", *tela.root), rtl::Exception);
}
