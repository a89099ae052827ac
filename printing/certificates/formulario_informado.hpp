#pragma once
// Every print routine receives the address of the host's variable that
// holds its form; a missing address or an empty variable is a clear error
// naming the document, before anything is read or printed.
#include <string>

#include "platform/rtl/exceptions.hpp"

namespace certificados {

template <class Formulario>
Formulario& FormularioInformado(Formulario** form, const std::string& documento) {
    if (form == nullptr || *form == nullptr)
        throw rtl::Exception(documento + ": o formulário de impressão não foi informado");
    return **form;
}

}  // namespace certificados
