/*
 * Puts an environment-driven clock in place of the library's own. The variable only has to exist
 * at installation: while it is empty, Now gives the system time.
 */
#include "core/host/relogio_teste.hpp"

#include <cstdlib>
#include <memory>

#include "platform/rtl/convert.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format_settings.hpp"

namespace biblioteca {

namespace {
constexpr const char* kVariavel = "DOVR_TEST_CLOCK";

class RelogioDoAmbiente : public rtl::Clock {
public:
    rtl::TDateTime Now() const override {
        const char* texto = std::getenv(kVariavel);
        if (!texto || !*texto) return rtl::SystemClock().Now();
        rtl::TDateTime valor{};
        // Parsed with invariant settings because BlocoPrincipal changes the short date format to
        // dd/mm/yyyy, which must not alter how this text is read.
        if (!rtl::TryStrToDateTime(texto, valor, rtl::FormatSettings::Invariant()))
            throw rtl::Exception(std::string(kVariavel) + " inválido: '" + texto + "'");
        return valor;
    }
};
}  // namespace

void InstalaRelogioDeTeste() {
    if (std::getenv(kVariavel)) rtl::SetClock(std::make_shared<RelogioDoAmbiente>());
}

}  // namespace biblioteca
