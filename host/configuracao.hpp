#pragma once
// Where the stand-in host finds its connection: an optional ini file
// ([conexao] servidor, usuario, arquivo_senha, arquivo_segredo, idioma, empresa;
// [bibliotecas] pasta) and the environment, which wins:
//   DOVR_HOST_SERVER     libpq connection string or host[:port][/dbname]
//   DOVR_HOST_USER       ERP user (login role)
//   DOVR_HOST_PASSWORD_FILE  file holding the password (first line)
//   DOVR_HOST_PASSWORD   the password itself (when no file is given)
//   DOVR_APP_SECRET_FILE file holding the application's secret (first line),
//                        which the libraries read too
//   DOVR_HOST_LANGUAGE   1 Portuguese, 2 Spanish, 3 English
//   DOVR_HOST_COMPANY    company code
//   DOVR_LIB_DIR         folder of libDovrantis.so and libDovrantis_2.so
// Nothing of it comes from the repository.
#include <string>

namespace host {

struct Configuracao {
    std::string servidor;
    std::string usuario;
    std::string senha;
    std::string arquivo_segredo;  // the application's secret: its file
    std::string segredo;          // and what it holds
    std::string idioma = "1";
    std::string empresa = "1";
    std::string pasta_bibliotecas;
};

// Throws std::runtime_error naming what is missing or unreadable.
Configuracao LeConfiguracao(const std::string& arquivo_ini);

// The folder of the libraries when nothing names one: ../lib beside the host.
std::string PastaBibliotecasPadrao();

}  // namespace host
