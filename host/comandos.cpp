/*
 * Opens the forms exported by two shared libraries, giving each library a database connection
 * first and shutting it down afterwards. For a single form, the path is chosen from the
 * configuration, then one shared routine connects, loads, binds with DBSync, runs the form, calls
 * LibExit and unloads. CarregaAmbas walks the same steps itself because both libraries must be
 * present at once. DBSync has to precede any exported form, and LibExit has to precede unloading.
 */
#include "host/comandos.hpp"

#include <iostream>

#include "host/biblioteca_carregada.hpp"
#include "host/janelas.hpp"
#include "host/sessao_host.hpp"

namespace host {

std::string CaminhoDovrantis(const Configuracao& c) { return c.pasta_bibliotecas + "/libDovrantis.so"; }
std::string CaminhoDovrantis2(const Configuracao& c) { return c.pasta_bibliotecas + "/libDovrantis_2.so"; }

namespace {
// Load, bind, run, LibExit, unload: the host's whole road with one library.
template <class Acao>
void ComBiblioteca(const Configuracao& c, const std::string& caminho, Acao&& acao) {
    // Declared before the library object, so it is destroyed after it: the raw connection handed
    // to DBSync outlives the loaded library.
    Conexao conexao = Conecta(c);
    std::cout << "host: conectado como " << c.usuario << std::endl;
    BibliotecaCarregada biblioteca(caminho);
    std::cout << "host: carregada " << caminho << std::endl;
    {
        // The inner block ends this object's life before the form runs. Entregues is reached only
        // if DBSync returned without throwing.
        ParametrosSessaoGravados parametros(conexao.get(), c);
        biblioteca.DBSync(conexao.get());
        parametros.Entregues();
    }
    std::cout << "host: DBSync feito" << std::endl;
    // LibExit must also run when the action throws, while the library is still loaded; the
    // exception then goes on to the caller.
    try {
        acao(biblioteca, conexao.get());
    } catch (...) {
        biblioteca.LibExit();
        throw;
    }
    biblioteca.LibExit();
    biblioteca.Descarrega();
    std::cout << "host: LibExit feito, biblioteca descarregada" << std::endl;
}

void AbreFormulario(const Configuracao& c, const std::string& caminho, const std::string& exportacao, bool modal) {
    ComBiblioteca(c, caminho, [&](BibliotecaCarregada& biblioteca, PGconn*) {
        // The export is looked up by name at run time and called through the FnFormulario
        // signature, so both must match what the library exports.
        biblioteca.Rotina<FnFormulario>(exportacao)(nullptr, modal);
        std::cout << "host: " << exportacao << (modal ? " (modal) retornou" : " (não modal) retornou com a tela aberta")
                  << std::endl;
        AguardaJanelas();  // a screen left open in a window stays until the person closes it
    });
}
}  // namespace

void AbrePedidos(const Configuracao& c, bool modal) {
    AbreFormulario(c, CaminhoDovrantis(c), "Ex_F_DigitacaoPedido", modal);
}

void AbreConsultaEstoque(const Configuracao& c, bool modal) {
    AbreFormulario(c, CaminhoDovrantis2(c), "Ex_F_ConsultaEstoqueVendas", modal);
}

void CarregaAmbas(const Configuracao& c) {
    Conexao conexao = Conecta(c);
    BibliotecaCarregada primeira(CaminhoDovrantis(c));
    BibliotecaCarregada segunda(CaminhoDovrantis2(c));
    std::cout << "host: as duas bibliotecas carregadas no mesmo processo" << std::endl;
    // Each pass writes and hands over a fresh set of session parameters, so the second DBSync does
    // not depend on those of the first. Both share one connection.
    for (BibliotecaCarregada* b : {&primeira, &segunda}) {
        ParametrosSessaoGravados parametros(conexao.get(), c);
        b->DBSync(conexao.get());
        parametros.Entregues();
    }
    primeira.Rotina<FnFormulario>("Ex_F_DigitacaoPedido")(nullptr, true);
    segunda.Rotina<FnFormulario>("Ex_F_ConsultaEstoqueVendas")(nullptr, true);
    // Each library gets its LibExit just before its own unload, while its code can still be
    // called.
    for (BibliotecaCarregada* b : {&primeira, &segunda}) {
        b->LibExit();
        b->Descarrega();
    }
    std::cout << "host: LibExit das duas, descarregadas" << std::endl;
}

}  // namespace host
