#pragma once
// Event handler types. A handler is a plain value: assign it, read it, compare
// it with nullptr, save it in a variable, set it to nullptr and put it back.
// A descendant replaces a base form's handler by assigning its own, which may
// call the base member function (the "inherited" handler) itself.
#include <functional>

#include "platform/forms/types.hpp"

namespace forms {

class TObject;

using TNotifyEvent = std::function<void(TObject* sender)>;
using TKeyEvent = std::function<void(TObject* sender, Word& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& can_close)>;
using TCanResizeEvent = std::function<void(TObject* sender, int& new_width, int& new_height, bool& resize)>;
using TTabChangingEvent = std::function<void(TObject* sender, bool& allow_change)>;

// Binds a member function of obj as a handler: Bind(this, &TF_X::FormShow).
template <class C, class R, class... A>
std::function<R(A...)> Bind(C* obj, R (C::*method)(A...)) {
    return [obj, method](A... args) -> R { return (obj->*method)(std::forward<A>(args)...); };
}

// Runs a handler if it is set.
template <class F, class... A>
void Fire(const F& handler, A&&... args) {
    if (handler) handler(std::forward<A>(args)...);
}

}  // namespace forms
