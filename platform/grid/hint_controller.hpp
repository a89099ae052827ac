#pragma once
// A form's hint window for hints a handler shows itself (over one grid
// column, say), apart from the controls' own Hint texts.

#include <optional>
#include <string>

#include "platform/forms/component.hpp"

namespace grid {

struct ShownHint {
    std::string text;
    int x = 0;  // where the handler asked for it (the window puts it under the mouse)
    int y = 0;
};

class TcxHintStyleController : public forms::TComponent {
    FORMS_CLASS(TcxHintStyleController, forms::TComponent)
public:
    using forms::TComponent::TComponent;

    void ShowHint(int x, int y, std::string text) { shown_ = ShownHint{std::move(text), x, y}; }
    void HideHint() { shown_.reset(); }
    const std::optional<ShownHint>& Shown() const { return shown_; }

private:
    std::optional<ShownHint> shown_;
};

}  // namespace grid
