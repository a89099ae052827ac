#pragma once
// The frame of the library's quick reports: A4 portrait, a page header with
// the title and the current company's logo (loaded once, before the report
// or its page header prints), a footer with the system's name, the print
// date and time and the page number.
#include "platform/forms/form.hpp"
#include "platform/report/listing_report.hpp"

namespace formularios {

class TF_Relatorio_Default5 : public forms::TForm {
    FORMS_CLASS(TF_Relatorio_Default5, forms::TForm)
public:
    explicit TF_Relatorio_Default5(forms::TComponent* owner);

    report::ListingReport QuickRep1;
    report::Report& Relatorio() { return QuickRep1.report(); }

    // The report in the preview window; returns when the preview closes.
    void Preview();
};

}  // namespace formularios
