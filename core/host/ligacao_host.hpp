#pragma once
// The library's face towards the host: the main block that runs at load,
// DBSync binding the host's connection and session parameters, the show
// routine of the feature exports, and LibExit. Each deliverable lists its own
// main-block objects and calls these from its exports.
#include <libpq-fe.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/application.hpp"
#include "platform/forms/form.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/string_list.hpp"

namespace biblioteca {

// One object of the main block: created with the application as owner into
// its variable, freed by LibExit (variable cleared first).
struct ObjetoPrincipal {
    std::string variavel;
    std::function<void()> cria;
    std::function<void()> libera;
};

template <class T>
ObjetoPrincipal Objeto(std::string variavel, T*& referencia) {
    return {std::move(variavel), [&referencia] { forms::Application().CreateForm(referencia); },
            [&referencia] {
                T* objeto = referencia;
                referencia = nullptr;
                if (objeto) objeto->Free();
            }};
}

// The main block, run once when the library loads: the environment's
// journal, user and test clock; the grid kit's unit loader; the objects in
// order; the short date format. A failure is kept and raised again by every
// later call of the library (a loader cannot be told).
void BlocoPrincipal(std::string_view nome_biblioteca, std::vector<ObjetoPrincipal> objetos);
// Raises the load failure, if there was one.
void VerificaCarga();

// DBSync with the host's open connection.
void DBSync(PGconn* handle);
// The session parameter rows as a parameter list, one name=value item per
// row whatever its value holds (a line break included); the rows are deleted.
rtl::TStringList LeListaParametrosSessao();
// The same list as text, lines separated by line breaks.
std::string LeParametrosSessao();

// Shows form: modal after the clock check (then frees it and clears the
// variable through limpa_variavel), or not modal at once.
void ExibeFormulario(forms::TForm* form, bool modal, const std::function<void()>& limpa_variavel);
template <class T>
void ExibeFormulario(T*& variavel, bool modal) {
    ExibeFormulario(variavel, modal, [&variavel] { variavel = nullptr; });
}
// A feature export's whole work: the load checked, the form created into its
// variable (application as owner) and shown.
template <class T>
void CriaEExibeFormulario(T*& variavel, bool modal) {
    VerificaCarga();
    forms::Application().CreateForm(variavel);
    ExibeFormulario(variavel, modal);
}
// True when the local clock is within 0.125 day of the server's (compared
// to the millisecond, so exactly 0.125 day still passes).
bool RelogioAceito(rtl::TDateTime servidor, rtl::TDateTime local);

// Frees the main-block objects in creation order and finalizes the grid kit.
void LibExit();

// Called as the library is unloaded: reports a missing LibExit.
void FimDaBiblioteca() noexcept;

}  // namespace biblioteca
