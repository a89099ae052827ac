// Anchors: a parent's resize moves and stretches the controls anchored to its
// edges, measured from where they stood, so shrinking and growing again
// gives back the screen as it was drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/blocks/scopes.hpp"
#include "tests/platform/forms/sample_forms.hpp"

namespace formstest {
namespace {

// Gathers the four values into one TBounds so that a test compares position and size in a single
// check.
TBounds BoundsOf(const TControl& c) { return {c.Left, c.Top, c.Width(), c.Height()}; }

// Builds a form holding a 400x300 panel that holds a button at 300,250 sized 80x20. The tests
// resize the panel or the form and compare the button's bounds with values worked out from these
// numbers.
class Anchoring : public ::testing::Test {
protected:
    // Has no owner component, so this holder frees the form. The panel and the button are owned by
    // the form, which is why plain pointers to them are enough.
    Owned<TForm> form = CreateOwned<TForm>(nullptr);
    TPanel* panel = nullptr;
    TButton* button = nullptr;

    void SetUp() override {
        form->SetBounds(0, 0, 500, 400);
        panel = Make<TPanel>(form.get(), "Panel1", form.get());
        panel->SetBounds(10, 10, 400, 300);
        button = Make<TButton>(form.get(), "B_OK", panel);
        button->SetBounds(300, 250, 80, 20);
    }
};

// The panel grows by 200 across and 100 down. Right and bottom anchors move the button from
// 300,250 to 500,350; adding the opposite edges widens 80 to 280 and heightens 20 to 120 instead.
// With no anchors the centre is scaled: 340 * 600 / 400 = 510, less half the width gives 470; 260
// * 400 / 300 = 346.67, less 10 rounds to 337.
TEST_F(Anchoring, EachSetOfEdgesMovesOrStretchesAsTheParentGrows) {
    struct Case {
        std::string what;
        TAnchors anchors;
        TBounds grown;  // the panel from 400x300 to 600x400
    };
    const std::vector<Case> cases{
        {"left and top (the default) stay", {akLeft, akTop}, {300, 250, 80, 20}},
        {"right and bottom move with those edges", {akRight, akBottom}, {500, 350, 80, 20}},
        {"left and right stretch", {akLeft, akTop, akRight}, {300, 250, 280, 20}},
        {"every edge stretches both ways", {akLeft, akTop, akRight, akBottom}, {300, 250, 280, 120}},
        {"top and bottom stretch down", {akLeft, akTop, akBottom}, {300, 250, 80, 120}},
        {"no edge keeps the centre where it was in proportion", {}, {470, 337, 80, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->SetBounds(10, 10, 400, 300);
        // Set after the panel's reset, so whatever the previous case's anchors did to the button
        // is overwritten before the new anchors apply.
        button->SetBounds(300, 250, 80, 20);
        button->Anchors = c.anchors;
        panel->SetBounds(10, 10, 600, 400);
        EXPECT_EQ(BoundsOf(*button), c.grown);
        panel->SetBounds(10, 10, 400, 300);
        EXPECT_EQ(BoundsOf(*button), (TBounds{300, 250, 80, 20})) << "back where it was drawn";
    }
}

TEST_F(Anchoring, ShrinkingPastTheControlAndGrowingBackLosesNothing) {
    button->Anchors = {akLeft, akTop, akRight, akBottom};
    int resized = 0;
    button->OnResize = [&](TObject*) { ++resized; };
    // The panel loses 300 across and 200 down, more than the button's 80x20, so both sizes stop at
    // zero. The shortfall must not be forgotten: at 450x320 the button measures 80 + 50 and 20 +
    // 20 from its drawn size, not from zero.
    panel->SetBounds(10, 10, 100, 100);
    EXPECT_EQ(BoundsOf(*button), (TBounds{300, 250, 0, 0})) << "never below zero";
    panel->SetBounds(10, 10, 450, 320);
    EXPECT_EQ(BoundsOf(*button), (TBounds{300, 250, 130, 40}));
    EXPECT_EQ(resized, 2) << "the stretched control hears its own resize";
}

TEST_F(Anchoring, AControlMovedByTheScreenMeasuresFromItsNewPlace) {
    button->Anchors = {akRight, akBottom};
    panel->SetBounds(10, 10, 500, 300);
    EXPECT_EQ(button->Left, 400);
    // Drops the earlier reference: the next 50 of growth counts from 100 and gives 150, not 450.
    button->Left = 100;  // the screen moves it itself
    panel->SetBounds(10, 10, 550, 300);
    EXPECT_EQ(button->Left, 150);

    // Anchors changed between resizes count from where the control stands.
    button->Anchors = {akLeft, akTop, akRight};
    // From a 550 wide panel to 600 the right anchor adds 50 to the width of 80, while the left
    // edge stays at 150.
    panel->SetBounds(10, 10, 600, 300);
    EXPECT_EQ(BoundsOf(*button), (TBounds{150, 250, 130, 20}));
}

TEST_F(Anchoring, ChildrenOfAStretchedContainerFollowItAndAlignedOnesAreLeftToTheirAlign) {
    panel->Anchors = {akLeft, akTop, akRight, akBottom};
    button->Anchors = {akRight, akBottom};
    auto* status = Make<TPanel>(form.get(), "Status", form.get());
    status->SetBounds(0, 380, 500, 20);
    // With an Align set, the anchors are ignored here: the width stays 500 though the form grows
    // to 700.
    status->Align = alBottom;
    status->Anchors = {akLeft, akRight};

    // The form grows by 200x100, the panel stretches by as much, and that resize in turn moves the
    // button from 300,250 to 500,350.
    form->SetBounds(0, 0, 700, 500);
    EXPECT_EQ(BoundsOf(*panel), (TBounds{10, 10, 600, 400}));
    EXPECT_EQ(BoundsOf(*button), (TBounds{500, 350, 80, 20})) << "the panel's growth reached its child";
    EXPECT_EQ(BoundsOf(*status), (TBounds{0, 380, 500, 20})) << "the window driver places aligned controls";
}

TEST_F(Anchoring, AParentWithoutASizeYetMovesNothing) {
    auto* fresh = Make<TPanel>(form.get(), "Panel2", form.get());
    auto* edit = Make<TEdit>(form.get(), "Edit1", fresh);
    edit->SetBounds(50, 8, 100, 21);
    edit->Anchors = {akLeft, akTop, akRight};
    // Growth from no size to 300 must not count as a resize, or the edit would be stretched before
    // the screen is even laid out. The next step, 300 to 400, does count and widens it from 100 to
    // 200.
    fresh->SetBounds(0, 0, 300, 40);  // its first size, as a constructor gives it
    EXPECT_EQ(BoundsOf(*edit), (TBounds{50, 8, 100, 21}));
    fresh->SetBounds(0, 0, 400, 40);
    EXPECT_EQ(BoundsOf(*edit), (TBounds{50, 8, 200, 21}));
}

}  // namespace
}  // namespace formstest
