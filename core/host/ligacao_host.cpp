/*
 * Carries the library from load to unload. BlocoPrincipal builds the listed objects, DBSync
 * attaches the host's connection and takes over its session rows, ExibeFormulario runs the
 * screens, and LibExit and FimDaBiblioteca take everything down. A failure at load is not thrown
 * but kept in the state returned by estado(), and VerificaCarga throws it at the next entry point
 * that calls it. DBSync uses F_Erro and DataModule_Library directly, so the main block has to have
 * created them first.
 */
#include "core/host/ligacao_host.hpp"

#include <cmath>
#include <cstdio>

#include "core/host/datamodule_library.hpp"
#include "core/host/diario.hpp"
#include "core/host/relogio_teste.hpp"
#include "core/host/u_erro.hpp"
#include "core/host/usuario_console.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/grid/unit_loader.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/format_settings.hpp"
#include "platform/rtl/strutils.hpp"

namespace biblioteca {

namespace {
struct EstadoCarga {
    std::vector<ObjetoPrincipal> objetos;
    std::string falha;
};
// A function-local static is built on first use, so the state is ready even if the main block runs
// during static initialization.
EstadoCarga& estado() {
    static EstadoCarga e;
    return e;
}

// 0.125 x 86,400,000 ms = 10,800,000 ms, which is three hours.
constexpr long long kToleranciaMs = 10'800'000;  // 0.125 day
}  // namespace

void BlocoPrincipal(std::string_view nome_biblioteca, std::vector<ObjetoPrincipal> objetos) {
    EstadoCarga& e = estado();
    // Stored before anything can fail, so LibExit can walk the whole list after a partial load;
    // the release made by Objeto skips a variable that is still null.
    e.objetos = std::move(objetos);
    try {
        IniciaDiario(nome_biblioteca);
        InstalaUsuarioDoAmbiente();
        InstalaRelogioDeTeste();
        grid::dxInitialize();
        Anota("unidades da grade inicializadas");
        for (ObjetoPrincipal& objeto : e.objetos) {
            objeto.cria();
            Anota("criado " + objeto.variavel);
        }
        // The current settings are read, changed in one field and written back, so the other
        // formats keep their values.
        rtl::FormatSettings formato = rtl::GetFormatSettings();
        formato.ShortDateFormat = "dd/mm/yyyy";
        rtl::SetFormatSettings(formato);
    } catch (const std::exception& falha) {
        e.falha = std::string("Falha ao carregar a biblioteca ") + std::string(nome_biblioteca) + ": " + falha.what();
        Anota(e.falha);
        std::fprintf(stderr, "%s\n", e.falha.c_str());
    }
}

void VerificaCarga() {
    if (!estado().falha.empty()) throw rtl::Exception(estado().falha);
}

rtl::TStringList LeListaParametrosSessao() {
    data::TDatabase& banco = data::DatabaseByName("Data_Base");
    // Reading and deleting in one transaction: the password is never left
    // behind by a half-done read. Inside a transaction of the host's the
    // pair already is one.
    data::TransactionScope transacao(banco);
    rtl::TStringList lista;
    data::TQuery query("Data_Base");
    // In LIKE only % and _ are wildcards, so the asterisks are matched literally. A row named
    // "*BDE*LANGUAGE" with the value 2 becomes the item "LANGUAGE=2".
    query.SQL.SetText(
        "select name, c_value, n_value from zavro.zavro_session where name like '*BDE*%' order by n_value");
    query.Open();
    while (!query.Eof()) {
        std::string nome = rtl::StringReplace(query.FieldByName("name").AsString(), "*BDE*", "");
        // One item per row: a value that holds a line break stays whole.
        lista.Add(nome + "=" + query.FieldByName("c_value").AsString());
        query.Next();
    }
    query.Close();
    query.SQL.SetText("delete from zavro.zavro_session where name like '*BDE*%'");
    query.ExecSQL();
    transacao.Commit();
    return lista;
}

std::string LeParametrosSessao() {
    rtl::TStringList lista = LeListaParametrosSessao();
    return lista.Count() == 0 ? std::string() : lista.Text();
}

void DBSync(PGconn* handle) {
    VerificaCarga();
    if (!handle) throw rtl::Exception("DBSync: o host não passou a conexão com o banco de dados.");
    forms::TApplication& aplicacao = forms::Application();
    aplicacao.HandleNeeded();
    TF_Erro* erro = F_Erro;
    // The handler keeps the pointer F_Erro has at this moment, not the variable, so it must be
    // removed before that form is freed; LibExit does so first.
    aplicacao.OnException = [erro](forms::TObject* sender, const std::exception& e) { erro->Translate(sender, e); };

    data::TDatabase& banco = DataModule_Library->Database1;
    banco.CloseDataSets();
    banco.Close();
    banco.SetHandle(handle);
    Anota("DBSync: conexão do host adotada");
    rtl::TStringList parametros = LeListaParametrosSessao();
    // The rows can only be read with the handle bound, but the parameters are assigned with none
    // bound, so the second SetHandle binds a connection whose parameters are already in place.
    banco.SetHandle(nullptr);
    banco.Params.Assign(parametros);
    banco.SetHandle(handle);
    for (std::size_t i = 0; i < banco.Params.Count(); ++i)
        Anota("parâmetro " + ParametroParaDiario(banco.Params.Strings(i)));

    // Language 1 is the fallback: a value such as "abc", or a number that is_language_number
    // rejects, ends as 1.
    std::int64_t idioma = 1;
    if (!rtl::TryStrToInt(rtl::Trim(banco.Params.Values("LANGUAGE")), idioma) || !i18n::is_language_number(static_cast<int>(idioma)))
        idioma = 1;
    DataModule_Library->siLangDispatcher_Main.set_active_language(static_cast<int>(idioma));
    Anota("idioma " + std::to_string(idioma));
}

bool RelogioAceito(rtl::TDateTime servidor, rtl::TDateTime local) {
    // Rounding to whole milliseconds keeps floating-point error from rejecting the limit itself: a
    // difference of 10,800,000 passes and 10,800,001 fails, whichever clock is ahead.
    long long diferenca = std::llround((servidor - local) * 86'400'000.0);
    return std::llabs(diferenca) <= kToleranciaMs;
}

void ExibeFormulario(forms::TForm* form, bool modal, const std::function<void()>& limpa_variavel) {
    rtl::TDateTime servidor = U_ZAVRO::DataHoraServidor();
    rtl::TDateTime local = rtl::Now();
    if (!modal) {
        form->Show();
        Anota("ExibeFormulario: " + form->ClassName() + " não modal");
        return;
    }
    // Copied now because the guard below still logs the class name after the form is gone.
    std::string classe = form->ClassName();
    // The destructor frees the form and clears its variable on each way out from here: the clock
    // refused, the form closed, or an exception from ShowModal.
    struct Libera {
        forms::TForm* form;
        const std::function<void()>& limpa;
        std::string classe;
        ~Libera() {
            form->Free();
            limpa();
            Anota("ExibeFormulario: " + classe + " liberado");
        }
    } libera{form, limpa_variavel, classe};
    if (!RelogioAceito(servidor, local)) {
        Anota("ExibeFormulario: relógio local " + rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", local) +
              ", servidor " + rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", servidor));
        forms::MessageDlg("Data/hora do servidor é muito diferente do computador local.", forms::mtWarning,
                          forms::TMsgDlgButtons{forms::mbOK});
        return;
    }
    Anota("ExibeFormulario: " + classe + " modal");
    form->ShowModal();
}

void LibExit() {
    // The error dialog is about to go: no exception may reach it afterwards.
    forms::Application().OnException = nullptr;
    // The grid kit was initialized before these objects were created, so it is finalized only
    // after they are freed.
    for (ObjetoPrincipal& objeto : estado().objetos) {
        objeto.libera();
        Anota("liberado " + objeto.variavel);
    }
    grid::dxFinalize();
    Anota("unidades da grade finalizadas");
}

// An exception from unload() is taken as a missing LibExit: it is reported and the grid kit is
// finalized here instead. Nothing may escape, since an exception leaving a noexcept function ends
// the process.
void FimDaBiblioteca() noexcept {
    try {
        grid::unit_loader().unload();
        Anota("descarregada");
    } catch (const std::exception& e) {
        Anota(std::string("descarregada sem LibExit: ") + e.what());
        std::fprintf(stderr, "%s: %s\n", NomeBiblioteca().c_str(), e.what());
        grid::dxFinalize();
    }
    // The application object and whatever it still owns (the main-block
    // objects when LibExit never ran, screens left open without a modal loop)
    // go with the library: nothing of it runs after this.
    try {
        forms::Application().OnException = nullptr;
        forms::Application().Free();
    } catch (...) {
    }
}

}  // namespace biblioteca
