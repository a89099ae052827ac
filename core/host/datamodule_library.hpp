#pragma once
// The library's one non-visual module: the shared connection "Data_Base" on
// which every query of every screen runs, the language dispatcher of the
// translatable forms, and the grid kit's localizer.
#include <string>

#include "platform/data/database.hpp"
#include "platform/forms/component.hpp"
#include "platform/i18n/dispatcher.hpp"
#include "platform/i18n/localizer.hpp"

namespace biblioteca {

// File of the grid kit's texts, looked for beside the host executable.
inline constexpr const char* kArquivoTraducaoGrade = "traducaodevexpress.ini";

class TDataModule_Library : public forms::TComponent {
    FORMS_CLASS(TDataModule_Library, forms::TComponent)
public:
    explicit TDataModule_Library(forms::TComponent* owner);
    ~TDataModule_Library() override;

    i18n::LangDispatcher siLangDispatcher_Main;
    data::TDatabase Database1;
    i18n::Localizer& cxLocalizer;

    // Sets the session's current company.
    void SetEmpresa(double codigo_empresa);

    // Creation handler: loads the localizer when the file is beside the host.
    void DataModuleCreate();
    // Runs only after a connection of the database's own (never for an
    // adopted handle): application role, session formats, company.
    void Database1AfterConnect(data::TDatabase& database);

    // The design-time parameter list, in force until DBSync replaces it.
    static rtl::TStringList ParametrosProjeto();
};

extern TDataModule_Library* DataModule_Library;

}  // namespace biblioteca
