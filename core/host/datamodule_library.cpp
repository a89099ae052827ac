/*
 * Prepares the shared database connection and the grid texts when the module is created. The
 * constructor sets the parameters and the connect handler before anything can connect, then loads
 * the translation. Each connection the database opens itself passes through Database1AfterConnect,
 * which sets up the session; SetEmpresa can change the company later.
 */
#include "core/host/datamodule_library.hpp"

#include <filesystem>

#include "core/host/diario.hpp"
#include "core/host/papel_aplicacao.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/application.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"

namespace biblioteca {

TDataModule_Library* DataModule_Library = nullptr;

rtl::TStringList TDataModule_Library::ParametrosProjeto() {
    rtl::TStringList lista;
    for (const char* linha : {"NET PROTOCOL=TNS", "OPEN MODE=READ/WRITE", "SCHEMA CACHE SIZE=8",
                              "LANGDRIVER=BLLT1PT0", "SQLQRYMODE=SERVER", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
                              "SCHEMA CACHE TIME=-1", "MAX ROWS=-1", "BATCH COUNT=200",
                              "ENABLE SCHEMA CACHE=FALSE", "SCHEMA CACHE DIR=", "ENABLE BCD=FALSE",
                              "ENABLE INTEGERS=FALSE", "LIST SYNONYMS=NONE", "ROWSET SIZE=20",
                              "BLOBS TO CACHE=6144", "BLOB SIZE=8192", "DEFAULT COMPANY=1"})
        lista.Add(linha);
    return lista;
}

TDataModule_Library::TDataModule_Library(forms::TComponent* owner)
    : forms::TComponent(owner), cxLocalizer(i18n::kit_localizer()) {
    SetName("DataModule_Library");
    Database1.SetDatabaseName("Data_Base");
    Database1.Params = ParametrosProjeto();
    Database1.AfterConnect = [this](data::TDatabase& db) { Database1AfterConnect(db); };
    siLangDispatcher_Main.set_active_language(i18n::Language::Portuguese);
    DataModuleCreate();
}

// The database closes with the module: an adopted handle is only released.
TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::DataModuleCreate() {
    std::string caminho = forms::ExecutableFolder() + kArquivoTraducaoGrade;
    // A missing file is not an error: it is noted in the journal and the localizer is left
    // untouched.
    if (!std::filesystem::exists(caminho)) {
        Anota("localizador: " + caminho + " ausente");
        return;
    }
    cxLocalizer.load_from_file(caminho);
    cxLocalizer.set_language_index(1);
    cxLocalizer.set_active(true);
    // A negative index means no language was selected, so the name is not asked for.
    Anota("localizador: " + caminho + " carregado, idioma " +
          (cxLocalizer.language_index() < 0 ? std::string("(nenhum)") : cxLocalizer.language_name()));
}

void TDataModule_Library::Database1AfterConnect(data::TDatabase& database) {
    HabilitaPapelAplicacao(database);
    data::TQuery query(database);
    query.SQL.SetText("SELECT zavro.set_nls_parameters()");
    // The SELECT is opened only for the function's effect on the session; its result is dropped.
    query.Open();
    query.Close();
    // A missing or non-numeric value falls back to company 1, while "3" gives 3.
    double empresa = rtl::StrToFloatDef(database.Params.Values("DEFAULT COMPANY"), 1);
    query.SQL.SetText("SELECT zavro.pkg_zavro__set_empresa(:empresa)");
    query.ParamByName("empresa").AsFloat(empresa);
    query.Open();
    query.Close();
    Anota("conexão própria: papel, formatos e empresa definidos");
}

// Acts on the session of the shared connection, so it affects later queries of every screen that
// uses Database1.
void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    data::TQuery query(Database1);
    query.SQL.SetText("SELECT zavro.pkg_zavro__set_empresa(:empresa)");
    query.ParamByName("empresa").AsFloat(codigo_empresa);
    query.Open();
    query.Close();
}

}  // namespace biblioteca
