// dovrantis-host: a stand-in for the ERP host executable. It connects as an
// ERP user, hands its connection to a library and calls one export.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/campos_digitados.hpp"
#include "host/comandos.hpp"
#include "host/configuracao.hpp"
#include "host/janelas.hpp"

namespace {

// Printed by --help and after every usage error, with the form's field list appended by Ajuda. The
// limits and defaults written here are plain text: the loop in main enforces them separately, so a
// change to a range, such as -160 to 160, has to be made in both places.
const char* const kUso = R"(uso: dovrantis-host [opções] COMANDO [argumentos]

comandos:
  pedidos [--modal|--nao-modal]     abre a lista de pedidos (Dovrantis)
  estoque [--modal|--nao-modal]     abre a consulta de estoque x vendas (Dovrantis_2)
  ambas                             carrega as duas bibliotecas no mesmo processo
  imprimir EXPORTACAO PEDIDO...     imprime um layout para os pedidos (Dovrantis); com --janelas mostra
                                    depois as folhas numa janela

opções:
  --config ARQUIVO      configuração (ini: [conexao] servidor, usuario, arquivo_senha, arquivo_segredo, idioma,
                        empresa)
  --driver auto|console usuário das bibliotecas (padrão: auto)
  --janelas             mostra as telas em janelas (precisa de DISPLAY, WAYLAND_DISPLAY ou QT_QPA_PLATFORM)
  --saida PASTA         pasta dos arquivos impressos (padrão: .)
  --documento N         número do certificado ou guia (padrão: o próximo do tipo)
  --deslocamento N      imprimir: colunas que os rodapés do formulário andam à direita (DeslocamentoColuna,
                        de -160 a 160; padrão 0)
  --campo NOME=VALOR    imprimir: o que se digita no formulário de certificado (repetível)
  --campos ARQUIVO      imprimir: linhas NOME=VALOR com o que se digita no formulário
  --sem-diario          não mostra o diário das bibliotecas
A conexão também vem do ambiente: DOVR_HOST_SERVER, DOVR_HOST_USER,
DOVR_HOST_PASSWORD_FILE (ou DOVR_HOST_PASSWORD), DOVR_APP_SECRET_FILE (o segredo
da aplicação), DOVR_HOST_LANGUAGE, DOVR_HOST_COMPANY, DOVR_LIB_DIR.
)";

std::string Ajuda() { return kUso + std::string("\ncampos do formulário de certificado (--campo, --campos):\n") + host::DescricaoDosCampos(); }

// Exits with status 2, which sets a badly written command line apart from a command that failed
// (status 1). Since it never returns, callers need no return or else after it; the lambda valor in
// main relies on that when an option's value is missing.
[[noreturn]] void Uso(const std::string& erro) {
    std::cerr << "dovrantis-host: " << erro << "\n\n" << Ajuda();
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    std::string arquivo_config, driver = "auto", saida = ".", arquivo_campos;
    std::vector<std::string> campos_digitados;
    // Zero stands for no number given: Imprime then takes the next number of the document's kind.
    // That is why --documento refuses 0 instead of passing it on.
    int documento = 0, deslocamento = 0;
    bool diario = true, modal = true, janelas = false;
    std::vector<std::string> posicionais;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        // Takes the next argument as the option's value and moves i past it, so the loop doesn't
        // read the value again as an option or a positional. The value is taken as it stands, even
        // when it starts with a dash, which lets --deslocamento -5 work. The reference a stays
        // good because argumentos doesn't change.
        auto valor = [&]() -> std::string {
            if (i + 1 >= argumentos.size()) Uso(a + " precisa de um valor");
            return argumentos[++i];
        };
        if (a == "--config") arquivo_config = valor();
        else if (a == "--driver") driver = valor();
        else if (a == "--saida") saida = valor();
        else if (a == "--documento") {
            const std::string texto = valor();
            char* fim = nullptr;
            // The whole text has to be a number: for "12x" strtol stops at the x, fim doesn't
            // point at the end, and the text is refused. The upper limit is the largest 32-bit
            // int, so the cast below keeps the value.
            const long numero = std::strtol(texto.c_str(), &fim, 10);
            if (texto.empty() || !fim || *fim != '\0' || numero <= 0 || numero > 2147483647L)
                Uso("número de documento inválido: " + texto);
            documento = static_cast<int>(numero);
        }
        else if (a == "--deslocamento") {
            const std::string texto = valor();
            char* fim = nullptr;
            // Negative values are accepted here, unlike for --documento; both ends of the range,
            // -160 and 160, are allowed.
            const long colunas = std::strtol(texto.c_str(), &fim, 10);
            if (texto.empty() || !fim || *fim != '\0' || colunas < -160 || colunas > 160)
                Uso("deslocamento de colunas inválido: " + texto + " (um número inteiro de -160 a 160)");
            deslocamento = static_cast<int>(colunas);
        }
        else if (a == "--campo") campos_digitados.push_back(valor());
        else if (a == "--campos") arquivo_campos = valor();
        else if (a == "--sem-diario") diario = false;
        else if (a == "--janelas") janelas = true;
        else if (a == "--modal") modal = true;
        else if (a == "--nao-modal") modal = false;
        else if (a == "-h" || a == "--help") {
            // Help ends the run as soon as it is met: later arguments are not looked at, and the
            // text goes to standard output with status 0.
            std::cout << Ajuda();
            return 0;
        } else if (a.rfind("--", 0) == 0) Uso("opção desconhecida " + a);
        else posicionais.push_back(a);
    }
    // These checks wait for the end of the loop because options may stand before or after the
    // command, so which command they belong to is known only now.
    if (posicionais.empty()) Uso("falta o comando");
    if (driver != "auto" && driver != "console") Uso("driver desconhecido " + driver);
    // Typed fields given to another command are refused rather than silently dropped.
    if ((!campos_digitados.empty() || !arquivo_campos.empty()) && posicionais[0] != "imprimir")
        Uso("--campo e --campos valem só para imprimir");
    if (deslocamento != 0 && posicionais[0] != "imprimir") Uso("--deslocamento vale só para imprimir");

    // Declared outside the try block so that the Qt application outlives whatever the commands
    // create and load inside it, on the error path as well. It stays null without --janelas.
    std::unique_ptr<host::Janelas> aplicacao;
    if (janelas) {
        // Asked before the application is built, because Qt ends the process itself when it can't
        // start a platform plugin, and no exception would reach the handler below.
        if (!host::HaTela()) {
            std::cerr << "dovrantis-host: não há tela para as janelas (nem DISPLAY, nem WAYLAND_DISPLAY, nem "
                         "QT_QPA_PLATFORM); rode numa sessão gráfica, com xvfb-run -a (uma tela virtual) "
                         "ou sem --janelas"
                      << std::endl;
            return 1;
        }
        // Qt may remove the arguments it recognises from argc and argv; the parsing above worked
        // on its own copy and is already done.
        aplicacao = std::make_unique<host::Janelas>(argc, argv);
        // Replaces whatever --driver said. This value is set after the check of the driver's name,
        // which accepts only auto and console from the command line.
        driver = "janelas";
    }

    // The libraries read these as they load.
    setenv("DOVR_UI_DRIVER", driver.c_str(), 1);
    // A journal setting already in the environment is kept, and --sem-diario merely skips this
    // default.
    if (diario && !std::getenv("DOVR_LIBRARY_JOURNAL")) setenv("DOVR_LIBRARY_JOURNAL", "-", 1);

    try {
        // What the user typed is checked before anything connects or prints.
        const host::CamposDigitados campos = host::LeCamposDigitados(campos_digitados, arquivo_campos);
        // Read after the typed fields, so a mistake in those is reported first. The path of the
        // secret it yields has to be in the environment before a command below loads a library.
        host::Configuracao c = host::LeConfiguracao(arquivo_config);
        // The libraries' own connections prove the same secret.
        setenv("DOVR_APP_SECRET_FILE", c.arquivo_segredo.c_str(), 1);
        const std::string& comando = posicionais[0];
        if (comando == "pedidos") host::AbrePedidos(c, modal);
        else if (comando == "estoque") host::AbreConsultaEstoque(c, modal);
        else if (comando == "ambas") host::CarregaAmbas(c);
        else if (comando == "imprimir") {
            // The positionals are the command, the export and then the orders, so three is the
            // least a print can have: "imprimir", an export name and one order.
            if (posicionais.size() < 3) Uso("imprimir precisa da exportação e de ao menos um pedido");
            std::vector<double> pedidos;
            for (std::size_t i = 2; i < posicionais.size(); ++i) {
                char* fim = nullptr;
                // Orders travel through the host as doubles. The text must be consumed to its end:
                // "1234" gives 1234, while "12a" stops at the a and is refused before Imprime
                // connects to anything. Repeated orders are left in, since Imprime sorts them and
                // drops duplicates.
                double numero = std::strtod(posicionais[i].c_str(), &fim);
                if (!fim || *fim != '\0' || posicionais[i].empty()) Uso("pedido inválido: " + posicionais[i]);
                pedidos.push_back(numero);
            }
            // The --janelas flag also serves as the request for the preview after the print.
            host::Imprime(c, posicionais[1], pedidos, saida, documento, campos, deslocamento, janelas);
        } else Uso("comando desconhecido " + comando);
    } catch (const std::exception& e) {
        std::cerr << "dovrantis-host: erro: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
