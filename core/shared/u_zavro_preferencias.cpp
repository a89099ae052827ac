// Per-user screen preferences: the state of every check box of a screen,
// kept as ini text in ZAVRO.PREFERENCIA_USUARIO (one section per check box,
// key Checked = "True"/"False").
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "core/shared/sql_names.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/ini_file.hpp"
#include "platform/rtl/utf8.hpp"

namespace U_ZAVRO {
namespace {

// The platform's own check boxes anywhere inside Container, depth first.
// Data-aware check boxes follow their field and are not preferences.
void ParaCadaCheckBox(forms::TControl& Container, const std::function<void(forms::TCheckBox&)>& fazer) {
    const std::vector<forms::TControl*> filhos = Container.Controls();
    for (forms::TControl* filho : filhos) {
        if (auto* caixa = dynamic_cast<forms::TCheckBox*>(filho); caixa && !caixa->InheritsFrom("TDBCheckBox"))
            fazer(*caixa);
        ParaCadaCheckBox(*filho, fazer);
    }
}

std::string TextoBooleano(bool valor) { return valor ? "True" : "False"; }

[[noreturn]] void FalhaCopia(const std::string& caminho, const char* passo) {
    throw rtl::Exception("Não foi possível gravar as preferências em \"" + caminho + "\" (" + passo +
                         "): " + std::strerror(errno));
}

// A copy of the preferences read is left in the temporary folder, as the
// screens always did. It goes to a folder private to this user, created
// here when missing and refused when it is a link, someone else's or open to
// others, and the file itself is never reached through a link.
void GravaCopiaTemporaria(const std::string& Formulario, const std::string& texto) {
    const std::string pasta = DiretorioTemporario() + "dovrantis-" + std::to_string(::geteuid());
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST) FalhaCopia(pasta, "mkdir");
    const int dir = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) FalhaCopia(pasta, "open");
    struct stat info {};
    if (::fstat(dir, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        ::close(dir);
        errno = EPERM;
        FalhaCopia(pasta, "pasta não privada");
    }
    const std::string arquivo = Formulario + ".INI";
    const int fd = ::openat(dir, arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    ::close(dir);
    if (fd < 0) FalhaCopia(pasta + "/" + arquivo, "open");
    const std::string bytes = rtl::utf8::to_cp1252(texto);
    std::size_t escrito = 0;
    while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int erro = errno;
            ::close(fd);
            errno = erro;
            FalhaCopia(pasta + "/" + arquivo, "write");
        }
        escrito += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) FalhaCopia(pasta + "/" + arquivo, "close");
}

}  // namespace

std::string DiretorioTemporario() { return forms::GetTempFolder(); }

void GravaPreferenciasUsuario(std::string_view Formulario, forms::TControl& Container) {
    rtl::TMemIniFile ini;
    ParaCadaCheckBox(Container, [&](forms::TCheckBox& caixa) {
        ini.WriteString(caixa.Name(), "Checked", TextoBooleano(caixa.Checked()));
    });
    data::TQuery q;
    q.SQL.Add("SELECT zavro.grava_preferencia_usuario(:FORM, :PREFERENCIA) FROM dual");
    q.ParamByName("FORM").AsString(Formulario);
    q.ParamByName("PREFERENCIA").AsBlob(rtl::utf8::to_cp1252(ini.Text()));
    q.Open();
}

void LePreferenciasUsuario(std::string_view Formulario, forms::TControl& Container) {
    // The name becomes a file name: only a plain name may.
    if (!sqlnames::IsIdentifier(Formulario))
        throw rtl::Exception("Nome de formulário inválido: \"" + std::string(Formulario) + "\"");
    std::string texto;
    {
        data::TQuery q;
        q.SQL.Add("SELECT PREFERENCIA FROM ZAVRO.PREFERENCIA_USUARIO");
        q.SQL.Add("WHERE USERNAME = session_user AND FORM = :FORM");
        q.ParamByName("FORM").AsString(Formulario);
        q.Open();
        if (!q.IsEmpty()) texto = q.FieldByName("PREFERENCIA").AsString();
    }
    GravaCopiaTemporaria(std::string(Formulario), texto);
    const rtl::TMemIniFile ini = rtl::TMemIniFile::FromText(texto);
    ParaCadaCheckBox(Container, [&](forms::TCheckBox& caixa) {
        const std::string lido = ini.ReadString(caixa.Name(), "Checked", TextoBooleano(caixa.Checked()));
        bool marcado = false;
        if (rtl::TryStrToBool(lido, marcado)) caixa.SetChecked(marcado);
    });
}

}  // namespace U_ZAVRO
