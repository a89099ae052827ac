/*
 * Keeps menu items in a tree of plain pointers and turns shortcuts into clicks. TMenu creates the
 * root item, AddItem hangs new items under it, and IsShortCut searches the tree depth first for
 * the one to click.
 */
#include "platform/forms/menus.hpp"

#include <algorithm>

namespace forms {

TMenuItem::~TMenuItem() {
    // Both directions are unlinked, so neither the parent nor the children keep a pointer to the
    // destroyed item.
    if (parent_) parent_->Remove(this);
    for (TMenuItem* child : items_) child->parent_ = nullptr;
}

void TMenuItem::Click() { Fire(OnClick, this); }

void TMenuItem::Add(TMenuItem* item) {
    // An item has one parent at a time; adding it elsewhere moves it.
    if (item->parent_) item->parent_->Remove(item);
    items_.push_back(item);
    item->parent_ = this;
    NotifyPropertyChanged(*this, "Items");
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it != items_.end()) items_.erase(it);
    item->parent_ = nullptr;
    NotifyPropertyChanged(*this, "Items");
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortcut) {
    for (TMenuItem* item : items_) {
        if (item->ShortCut == shortcut && item->Caption.get() != "-") return item;
        if (TMenuItem* found = item->FindShortCut(shortcut)) return found;
    }
    return nullptr;
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this)) {}

TMenu::~TMenu() = default;

TMenuItem* TMenu::AddItem(const std::string& name, const std::string& caption, TShortCut shortcut,
                          TNotifyEvent on_click) {
    auto* item = new TMenuItem(Owner() ? Owner() : this);
    item->SetName(name);
    item->Caption = caption;
    item->ShortCut = shortcut;
    item->OnClick = std::move(on_click);
    items_->Add(item);
    return item;
}

bool TMenu::IsShortCut(TShortCut shortcut) {
    if (shortcut == 0) return false;
    TMenuItem* item = items_->FindShortCut(shortcut);
    if (!item) return false;
    // A disabled ancestor blocks its items too: with a File submenu disabled, the shortcut of Save
    // inside it returns false. The root's own state is not checked.
    for (TMenuItem* p = item; p && p != items_; p = p->Parent())
        if (!p->Enabled) return false;  // hidden items keep their shortcut
    item->Click();
    return true;
}

}  // namespace forms
