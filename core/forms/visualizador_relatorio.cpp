/*
 * Sizes the preview model to the control and adds sideways scrolling, which is kept here while the
 * model keeps page, zoom and vertical position. Keys arrive through TeclaDoVisualizador, which
 * sends them to one or the other.
 */
#include "core/forms/visualizador_relatorio.hpp"

#include <algorithm>

#include "platform/report/units.hpp"

namespace formularios {

namespace {
// A point is 1/72 inch and the screen is taken as 96 pixels per inch, so 72 points become 96
// pixels.
constexpr double kPixelsPorPonto = 96.0 / 72.0;
}

TppViewer::TppViewer(forms::TComponent* owner) : forms::TControl(owner) {
    Align = forms::alClient;
}

void TppViewer::Resized() {
    Modelo.setViewport(Width(), Height());
    // A wider control leaves less to scroll, so the old position is pulled back to the new limit.
    scroll_x_ = std::min(scroll_x_, MaxScrollX());
}

// How far the page and its two side gaps stick out of the control. A page 600 points wide at 150%
// takes 1200 pixels; in a control of 1000 that leaves 200 plus the gaps. A page that fits gives 0.
double TppViewer::MaxScrollX() const {
    if (Modelo.currentPage() == 0) return 0;
    const report::Document& documento = Modelo.document();
    const report::Page& pagina = documento.pages[static_cast<std::size_t>(Modelo.currentPage() - 1)];
    double largura = report::toPoints(pagina.width, documento.unit) * kPixelsPorPonto *
                         Modelo.effectivePercent() / 100 +
                     2 * report::PreviewModel::kPageGap;
    return std::max(0.0, largura - std::max(1, Width()));
}

// Joins the values the picture depends on, so a change in one of them yields a different key.
std::string TppViewer::FaceKey() const {
    // Never empty: the viewer draws itself even before its first page.
    return "pagina " + std::to_string(Modelo.currentPage()) + " de " + std::to_string(Modelo.generationCount()) +
           " zoom " + std::to_string(Modelo.effectivePercent()) + " y " + std::to_string(Modelo.scrollY()) + " x " +
           std::to_string(scroll_x_);
}

std::string TppViewer::FacePng() const { return Modelo.currentPage() == 0 ? std::string() : Modelo.renderCurrentPage(); }

void TppViewer::ScrollHorizontal(double steps) {
    // MaxScrollX is never negative, which keeps the clamp's bounds in order.
    scroll_x_ = std::clamp(scroll_x_ + steps * report::PreviewModel::kScrollStep, 0.0, MaxScrollX());
}

bool TeclaDoVisualizador(TppViewer& viewer, forms::Word key, forms::TShiftState shift) {
    report::PreviewModel& modelo = viewer.Modelo;
    const bool ctrl = shift.contains(forms::ssCtrl);
    switch (key) {
    case forms::VK_PRIOR: modelo.pageUp(); return true;
    case forms::VK_NEXT: modelo.pageDown(); return true;
    case forms::VK_HOME:
        if (ctrl) modelo.first();
        else modelo.scrollToTop();
        return true;
    case forms::VK_END:
        if (ctrl) modelo.last();
        else modelo.scrollToBottom();
        return true;
    case forms::VK_UP: modelo.scrollBy(-1); return true;
    case forms::VK_DOWN: modelo.scrollBy(1); return true;
    case forms::VK_LEFT: viewer.ScrollHorizontal(-1); return true;
    case forms::VK_RIGHT: viewer.ScrollHorizontal(1); return true;
    default: return false;
    }
}

}  // namespace formularios
