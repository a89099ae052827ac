#pragma once
// One "busy" flag shared by the guarded buttons of a form: while the handler
// of one of them runs (and lets pending clicks through, as a modal preview
// or a long print does), any further guarded click is dropped silently. A
// double click therefore runs its handler once.
#include "platform/forms/events.hpp"

namespace formularios {

class TCliqueProtegido {
public:
    // Runs handler with sender unless a guarded handler is already running;
    // then it aborts silently (rtl::EAbort, which the event loop swallows).
    // The flag is cleared again however the handler ends.
    void Executa(forms::TObject* sender, const forms::TNotifyEvent& handler);
    bool Ocupado() const { return ocupado_; }

private:
    bool ocupado_ = false;
};

}  // namespace formularios
