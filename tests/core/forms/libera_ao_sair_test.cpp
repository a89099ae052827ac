// The guard of a form created into a variable others read: the form freed
// and the variable cleared when the call ends, also by an exception, and a
// form that freed itself on close not freed a second time.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/forms/libera_ao_sair.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/form.hpp"

namespace {

class TF_Avulso : public forms::TForm {
    FORMS_CLASS(TF_Avulso, forms::TForm)
public:
    explicit TF_Avulso(forms::TComponent* owner) : forms::TForm(owner) {
        OnClose = [](forms::TObject*, forms::TCloseAction& action) { action = forms::caFree; };
    }
};

TF_Avulso* F_Avulso = nullptr;

TEST(LiberaAoSair, LiberaOFormularioELimpaAVariavelTambemNumaExcecao) {
    forms::WeakRef<TF_Avulso> visto;
    {
        F_Avulso = forms::Create<TF_Avulso>(nullptr);
        formularios::LiberaAoSair libera(F_Avulso);
        visto = F_Avulso;
    }
    EXPECT_FALSE(visto);
    EXPECT_EQ(F_Avulso, nullptr);

    try {
        F_Avulso = forms::Create<TF_Avulso>(nullptr);
        formularios::LiberaAoSair libera(F_Avulso);
        visto = F_Avulso;
        throw std::runtime_error("a impressão falhou");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(visto);
    EXPECT_EQ(F_Avulso, nullptr);
}

TEST(LiberaAoSair, UmFormularioQueSeLiberouAoFecharNaoELiberadoDeNovo) {
    {
        F_Avulso = forms::Create<TF_Avulso>(nullptr);
        formularios::LiberaAoSair libera(F_Avulso);
        F_Avulso->Show();
        F_Avulso->Close();  // caFree: released on the next turn of the loop
        forms::Application().ProcessMessages();
    }
    EXPECT_EQ(F_Avulso, nullptr);
}

}  // namespace
