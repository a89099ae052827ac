/*
 * Keeps the state of a report preview: the generated document, the current page, the zoom and the
 * scroll offset within that page. Attaching a producer resets it; ensureGenerated then runs the
 * producer, and paging, rendering and printing work on the document it returned. Current page 0
 * means there is no page to show; otherwise it runs from 1 to the page count.
 */
#include "platform/report/preview_model.hpp"

#include <algorithm>

#include "platform/report/devices.hpp"
#include "platform/rtl/exceptions.hpp"

namespace report {

namespace {
constexpr double kPixelsPerPoint = 96.0 / 72.0;
}

void PreviewModel::attach(Report& report) {
    // The lambda keeps a reference, so the report must live as long as this producer can still be
    // called.
    attach([&report](const GenerateOptions& options) { return generate(report, options); });
}

void PreviewModel::attach(Producer producer) {
    producer_ = std::move(producer);
    beginShowing();
}

void PreviewModel::beginShowing() {
    executed_ = false;
    document_.reset();
    current_ = 0;
    scrollY_ = 0;
    zoomMode_ = ZoomMode::PageWidth;
    percent_ = 100;
}

void PreviewModel::ensureGenerated() {
    if (executed_) return;
    if (!producer_) throw rtl::Exception("Nenhum relatório ligado à visualização");
    GenerateOptions options;
    options.onPageDone = [this](int page) { setStatus("Gerando página " + std::to_string(page)); };
    // If the producer throws, executed_ is still false and the next call tries again.
    document_ = producer_(options);
    executed_ = true;
    ++generations_;
    // Starting from 0 makes setPage(1) count as a change, so OnPageChange fires for the first
    // page.
    current_ = 0;
    setPage(1);
}

const Document& PreviewModel::document() const {
    if (!document_) throw rtl::Exception("O relatório ainda não foi gerado");
    return *document_;
}

int PreviewModel::pageCount() const { return document_ ? static_cast<int>(document_->pageCount()) : 0; }

void PreviewModel::setPage(int page) {
    if (pageCount() == 0) return;
    page = std::clamp(page, 1, pageCount());
    bool changed = page != current_;
    current_ = page;
    setStatus("Página " + std::to_string(current_) + " de " + std::to_string(pageCount()));
    if (changed && OnPageChange) OnPageChange(current_);
}

void PreviewModel::setStatus(std::string text) {
    if (text == status_) return;
    status_ = std::move(text);
    if (OnStatusChange) OnStatusChange(status_);
}

void PreviewModel::first() {
    setPage(1);
    scrollY_ = 0;
}
void PreviewModel::prior() {
    if (current_ > 1) scrollY_ = 0;
    setPage(current_ - 1);
}
void PreviewModel::next() {
    // On the last page the scroll offset stays, because setPage clamps the number and nothing
    // moves.
    if (current_ < pageCount()) scrollY_ = 0;
    setPage(current_ + 1);
}
void PreviewModel::last() {
    setPage(pageCount());
    scrollY_ = 0;
}
void PreviewModel::goTo(int page) {
    int before = current_;
    setPage(page);
    if (current_ != before) scrollY_ = 0;
}

void PreviewModel::setViewport(double widthPx, double heightPx) {
    viewportWidth_ = std::max(1.0, widthPx);
    viewportHeight_ = std::max(1.0, heightPx);
    // A larger window can leave less to scroll, so the old offset may lie past the new end.
    scrollY_ = std::min(scrollY_, maxScrollY());
}

void PreviewModel::setZoom(ZoomMode mode, int percent) {
    if (mode == ZoomMode::Percentage && (percent < 1 || percent > 1000))
        throw rtl::Exception("Zoom inválido: " + std::to_string(percent) + "%");
    zoomMode_ = mode;
    percent_ = mode == ZoomMode::Percentage ? percent : 100;
    scrollY_ = std::min(scrollY_, maxScrollY());
}

// Page size at 100 %; A4 when nothing is generated yet.
double PreviewModel::pagePixelWidth() const {
    if (!document_ || document_->pages.empty()) return 210 / 25.4 * 96;
    // Page numbers start at 1 and the list at 0; with no current page the first page's size is
    // used.
    const Page& p = document_->pages[static_cast<std::size_t>(std::max(current_, 1) - 1)];
    return toPoints(p.width, document_->unit) * kPixelsPerPoint;
}

double PreviewModel::pagePixelHeight() const {
    if (!document_ || document_->pages.empty()) return 297 / 25.4 * 96;
    const Page& p = document_->pages[static_cast<std::size_t>(std::max(current_, 1) - 1)];
    return toPoints(p.height, document_->unit) * kPixelsPerPoint;
}

double PreviewModel::effectivePercent() const {
    switch (zoomMode_) {
    case ZoomMode::PageWidth:
        // Fits the page between the two side gaps: 1000 free pixels and a page 800 wide give 125.
        // The floor of 1 applies when the window is narrower than the gaps.
        return std::max(1.0, (viewportWidth_ - 2 * kPageGap) / pagePixelWidth() * 100);
    case ZoomMode::WholePage:
        return std::max(1.0, std::min((viewportWidth_ - 2 * kPageGap) / pagePixelWidth(),
                                      (viewportHeight_ - 2 * kPageGap) / pagePixelHeight()) *
                                 100);
    case ZoomMode::Percentage:
        break;
    }
    return percent_;
}

double PreviewModel::maxScrollY() const {
    double content = pagePixelHeight() * effectivePercent() / 100 + 2 * kPageGap;
    return std::max(0.0, content - viewportHeight_);
}

void PreviewModel::scrollBy(double steps) { scrollY_ = std::clamp(scrollY_ + steps * kScrollStep, 0.0, maxScrollY()); }

void PreviewModel::pageUp() {
    if (!atTop()) {
        scrollBy(-10);
    } else if (current_ > 1) {
        setPage(current_ - 1);
        // maxScrollY measures the current page, so the page has to change before the scroll
        // position is set.
        scrollToBottom();
    }
}

void PreviewModel::pageDown() {
    if (!atBottom()) {
        scrollBy(10);
    } else if (current_ < pageCount()) {
        setPage(current_ + 1);
        scrollToTop();
    }
}

std::string PreviewModel::renderCurrentPage() const {
    if (current_ == 0) throw rtl::Exception("O relatório ainda não foi gerado");
    // Zoom is applied as resolution: at 150 % this passes 144 instead of 96.
    return renderPng(*document_, static_cast<std::size_t>(current_ - 1), 96.0 * effectivePercent() / 100);
}

void PreviewModel::print(const PrinterDevice& printer, const PrintJob& job) {
    // A document already generated is printed as it is, without running the report again.
    ensureGenerated();
    printer.print(*document_, job);
}

}  // namespace report
