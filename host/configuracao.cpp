/*
 * Builds the host's configuration by layering sources: struct defaults, then the optional ini
 * file, then environment variables, then a computed folder for the libraries if none was named.
 * Required values are checked only after the layers are merged, so either source can supply them.
 * The application's secret is read last, once its path is known.
 */
#include "host/configuracao.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/rtl/ini_file.hpp"
#include "platform/rtl/strutils.hpp"

namespace host {

namespace {
// An unset variable and one set to nothing both come back empty, so an empty variable cannot blank
// out an ini value.
std::string Ambiente(const char* nome) {
    const char* valor = std::getenv(nome);
    return valor ? std::string(valor) : std::string();
}

// Only the first line counts. A file with Windows line endings leaves a trailing carriage return
// after getline, which is stripped; blanks are kept as part of the value. The second argument only
// words the error message.
std::string LeSenha(const std::string& arquivo, const char* que = "de senha") {
    std::ifstream entrada(arquivo);
    if (!entrada) throw std::runtime_error(std::string("não foi possível ler o arquivo ") + que + " " + arquivo);
    std::string senha;
    std::getline(entrada, senha);
    while (!senha.empty() && (senha.back() == '\r' || senha.back() == '\n')) senha.pop_back();
    return senha;
}
}  // namespace

// Goes two levels up from the running executable: /opt/erp/bin/host gives /opt/erp/lib. If the
// link cannot be read, the relative "lib" depends on the working directory.
std::string PastaBibliotecasPadrao() {
    std::error_code erro;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", erro);
    if (erro) return "lib";
    return (exe.parent_path().parent_path() / "lib").string();
}

Configuracao LeConfiguracao(const std::string& arquivo_ini) {
    Configuracao c;
    std::string arquivo_senha;
    if (!arquivo_ini.empty()) {
        if (!std::filesystem::exists(arquivo_ini))
            throw std::runtime_error("arquivo de configuração não encontrado: " + arquivo_ini);
        rtl::TMemIniFile ini = rtl::TMemIniFile::LoadFromFile(arquivo_ini);
        c.servidor = ini.ReadString("conexao", "servidor", "");
        c.usuario = ini.ReadString("conexao", "usuario", "");
        arquivo_senha = ini.ReadString("conexao", "arquivo_senha", "");
        c.arquivo_segredo = ini.ReadString("conexao", "arquivo_segredo", "");
        // The current value is passed as the fallback, so an ini file without this key keeps the
        // default "1"; DOVR_HOST_LANGUAGE=3 would still replace it below.
        c.idioma = ini.ReadString("conexao", "idioma", c.idioma);
        c.empresa = ini.ReadString("conexao", "empresa", c.empresa);
        c.pasta_bibliotecas = ini.ReadString("bibliotecas", "pasta", "");
    }
    if (auto v = Ambiente("DOVR_HOST_SERVER"); !v.empty()) c.servidor = v;
    if (auto v = Ambiente("DOVR_HOST_USER"); !v.empty()) c.usuario = v;
    if (auto v = Ambiente("DOVR_HOST_PASSWORD_FILE"); !v.empty()) arquivo_senha = v;
    if (auto v = Ambiente("DOVR_APP_SECRET_FILE"); !v.empty()) c.arquivo_segredo = v;
    if (auto v = Ambiente("DOVR_HOST_LANGUAGE"); !v.empty()) c.idioma = v;
    if (auto v = Ambiente("DOVR_HOST_COMPANY"); !v.empty()) c.empresa = v;
    if (auto v = Ambiente("DOVR_LIB_DIR"); !v.empty()) c.pasta_bibliotecas = v;
    // A password file, even one named only in the ini, takes precedence over DOVR_HOST_PASSWORD.
    if (!arquivo_senha.empty()) c.senha = LeSenha(arquivo_senha);
    else c.senha = Ambiente("DOVR_HOST_PASSWORD");
    if (c.pasta_bibliotecas.empty()) c.pasta_bibliotecas = PastaBibliotecasPadrao();
    if (c.servidor.empty()) throw std::runtime_error("servidor não configurado (DOVR_HOST_SERVER ou [conexao] servidor)");
    if (c.usuario.empty()) throw std::runtime_error("usuário não configurado (DOVR_HOST_USER ou [conexao] usuario)");
    if (c.arquivo_segredo.empty())
        throw std::runtime_error("segredo da aplicação não configurado (DOVR_APP_SECRET_FILE ou [conexao] arquivo_segredo)");
    c.segredo = LeSenha(c.arquivo_segredo, "do segredo da aplicação");
    return c;
}

}  // namespace host
