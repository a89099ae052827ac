#pragma once
// The report viewer control of the preview window: the report kit's preview
// model sized to the control, plus the sideways scrolling of a page wider
// than the window, and what the preview's keys do to it.
#include "platform/forms/control.hpp"
#include "platform/forms/types.hpp"
#include "platform/report/preview_model.hpp"

namespace formularios {

class TppViewer : public forms::TControl {
    FORMS_CLASS(TppViewer, forms::TControl)
public:
    explicit TppViewer(forms::TComponent* owner);

    report::PreviewModel Modelo;
    forms::TColor PageColor = forms::clWindow;

    // Sideways position inside the current page, in screen pixels.
    double ScrollX() const { return scroll_x_; }
    double MaxScrollX() const;
    void ScrollHorizontal(double steps);

    // The current page as a window shows it (see forms::TControl).
    std::string FaceKey() const override;
    std::string FacePng() const override;

protected:
    void Resized() override;

private:
    double scroll_x_ = 0;
};

// The page box's keys: Page Up/Down scroll ten steps or turn the page at its
// edge, Ctrl+Home/End go to the first/last page, Home/End alone scroll to
// the top/bottom of the page, the arrows scroll one step. Returns whether
// the key was one of these (the caller swallows it then).
bool TeclaDoVisualizador(TppViewer& viewer, forms::Word key, forms::TShiftState shift);

}  // namespace formularios
