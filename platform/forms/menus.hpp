#pragma once
// Main and popup menus with items and shortcuts.
#include <string>
#include <vector>

#include "platform/forms/component.hpp"
#include "platform/forms/events.hpp"
#include "platform/forms/property.hpp"
#include "platform/forms/types.hpp"

namespace forms {

class TMenuItem : public TComponent {
    FORMS_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
    ~TMenuItem() override;

    Property<std::string> Caption{this, "Caption"};  // "-" is a separator
    Property<std::string> Hint{this, "Hint"};
    Property<TShortCut> ShortCut{this, "ShortCut", 0};
    Property<bool> Enabled{this, "Enabled", true};
    Property<bool> Visible{this, "Visible", true};
    Property<bool> Checked{this, "Checked", false};
    TNotifyEvent OnClick;

    // Runs OnClick whatever the enabled or visible state.
    virtual void Click();

    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    const std::vector<TMenuItem*>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Parent() const { return parent_; }
    // The item with this shortcut in this subtree, nullptr when none.
    TMenuItem* FindShortCut(TShortCut shortcut);

private:
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
};

class TMenu : public TComponent {
    FORMS_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    TMenuItem& Items() { return *items_; }
    // Adds a new item owned by the menu's owner; returns it.
    TMenuItem* AddItem(const std::string& name, const std::string& caption, TShortCut shortcut = 0,
                       TNotifyEvent on_click = nullptr);
    // The enabled item (visible or not) with this shortcut takes it: its OnClick runs
    // and true is returned. A disabled item leaves the key alone.
    bool IsShortCut(TShortCut shortcut);

private:
    TMenuItem* items_;
};

class TPopupMenu : public TMenu {
    FORMS_CLASS(TPopupMenu, TMenu)
public:
    using TMenu::TMenu;
    TNotifyEvent OnPopup;
};

class TMainMenu : public TMenu {
    FORMS_CLASS(TMainMenu, TMenu)
public:
    using TMenu::TMenu;
};

}  // namespace forms
