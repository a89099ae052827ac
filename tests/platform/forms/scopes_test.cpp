// Scope guards of the form kit: the owning pointer of a form nobody owns,
// and a dataset's controls kept quiet for a block.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/data/query.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/form.hpp"

namespace {

using forms::CreateOwned;
using forms::Owned;
using forms::TForm;
using forms::WeakRef;

// A form that asks to be freed when it closes, which lets the tests set an owning pointer against
// a form that goes away by itself.
class TF_Solta : public TForm {
    FORMS_CLASS(TF_Solta, TForm)
public:
    explicit TF_Solta(forms::TComponent* owner) : TForm(owner) {
        OnClose = [](forms::TObject*, forms::TCloseAction& action) { action = forms::caFree; };
    }
};

TEST(Owned, FreesTheFormWhenItsHolderGoesAlsoByAnException) {
    // A weak reference turns false once the form is gone, so the test can look at it after the
    // owner's scope without touching freed memory.
    WeakRef<TF_Solta> seen;
    {
        Owned<TF_Solta> form = CreateOwned<TF_Solta>(nullptr);
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->Created()) << "OnCreate ran";
        seen = form.get();
    }
    EXPECT_FALSE(seen);

    try {
        Owned<TF_Solta> form = CreateOwned<TF_Solta>(nullptr);
        seen = form.get();
        throw std::runtime_error("a print that fails");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(seen) << "no leak when the work in between throws";
}

// The owning pointer has to notice that the form freed itself: it turns false, and reset then does
// nothing. After release it is empty as well, and moving from it must not take the form along.
TEST(Owned, AFormThatFreedItselfIsNotFreedTwice) {
    Owned<TF_Solta> form = CreateOwned<TF_Solta>(nullptr);
    form->Show();
    form->Close();  // caFree: released on the next turn of the loop
    forms::Application().ProcessMessages();
    EXPECT_FALSE(form);
    form.reset();  // nothing left to free

    Owned<TF_Solta> kept = CreateOwned<TF_Solta>(nullptr);
    TF_Solta* mine = kept.release();
    EXPECT_FALSE(kept);
    WeakRef<TF_Solta> seen(mine);
    { Owned<TF_Solta> moved(std::move(kept)); }
    EXPECT_TRUE(seen) << "a released form is the caller's";
    // Freed by hand, since after release no guard does it.
    mine->Free();
}

// Guards on one dataset nest: the inner one ends while the outer still holds, so the controls stay
// disabled until the outer ends. An exception releases the guard in the same way as the end of the
// block.
TEST(ControlsDisabled, KeepsTheControlsQuietForTheBlockAlsoWhenItThrows) {
    data::TQuery dataset;
    {
        forms::ControlsDisabled quiet(dataset);
        EXPECT_TRUE(dataset.ControlsDisabled());
        {
            forms::ControlsDisabled nested(dataset);
        }
        EXPECT_TRUE(dataset.ControlsDisabled()) << "an inner guard gives back only its own";
    }
    EXPECT_FALSE(dataset.ControlsDisabled());

    try {
        forms::ControlsDisabled quiet(dataset);
        throw std::runtime_error("walk failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(dataset.ControlsDisabled());
}

}  // namespace
