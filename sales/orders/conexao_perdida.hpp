#pragma once
// The one failure the list's services never take for an answer: the
// database connection is gone, so whatever was asked is unknown.
#include "platform/data/errors.hpp"
#include "platform/rtl/exceptions.hpp"

namespace pedidos {

inline bool ConexaoPerdida(const rtl::Exception& erro) {
    const auto* banco = dynamic_cast<const data::EDBEngineError*>(&erro);
    return banco != nullptr && banco->ConnectionLost();
}

}  // namespace pedidos
