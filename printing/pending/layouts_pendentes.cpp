/*
 * Gives each entry of the .def list a body that only throws; the header expands the same list into
 * the declarations, so one entry adds both.
 */
#include "printing/pending/layouts_pendentes.hpp"

#include "platform/rtl/exceptions.hpp"

namespace impressao_pendente {

std::string MensagemLayoutPendente(const char* nome_layout, const char* rotina) {
    return std::string("Layout de impressão ") + nome_layout + " (" + rotina + ") ainda não disponível.";
}

}  // namespace impressao_pendente

// Has to be defined before the include that expands it; #rotina turns the routine's name into the
// text the message shows in parentheses.
#define LAYOUT_PENDENTE(ns, rotina, formulario, nome)                                            \
    namespace ns {                                                                              \
    void rotina(formulario** /*form*/) {                                                        \
        throw rtl::Exception(impressao_pendente::MensagemLayoutPendente(nome, #rotina));        \
    }                                                                                           \
    }
#include "printing/pending/layouts_pendentes.def"
#undef LAYOUT_PENDENTE
