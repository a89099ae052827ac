/*
 * Keeps the ownership tree of components and takes it down. Free() does the work while the object
 * is whole and then deletes it, so the destructor runs second and finds most of it done; the flags
 * destroying_ and freed_reported_ keep the two paths from repeating each other.
 */
#include "platform/forms/component.hpp"

#include <algorithm>

#include "platform/forms/application.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"

namespace forms {

bool SameClassName(std::string_view a, std::string_view b) { return rtl::SameText(a, b); }

bool TObject::InheritsFrom(std::string_view class_name) const { return SameClassName(class_name, "TObject"); }

bool TObject::ClassNameIs(std::string_view class_name) const { return SameClassName(ClassName(), class_name); }

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Reached through Free() (owned components already gone) or, for objects
    // on the stack in tests, directly.
    ReportFreed();
    destroying_ = true;
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::ReportFreed() {
    if (freed_reported_) return;
    freed_reported_ = true;
    Application().Driver().ComponentFreed(*this);
}

void TComponent::SetName(const std::string& name) {
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        // The component itself may match, so "edit1" can be renamed to "Edit1".
        if (other && other != this)
            throw rtl::Exception("A component named " + name + " already exists");
    }
    name_ = name;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    // Unnamed components hold an empty name, so an empty search would otherwise return the first
    // of them.
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (rtl::SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::Free() {
    if (destroying_) return;
    destroying_ = true;
    // First of all, so a window driver lets go of the component before any
    // destruction handler runs.
    ReportFreed();
    BeforeDestruction();
    DestroyComponents();
    if (owner_) {
        // Owners up to the root hear of it before the link is cut, since the walk starts from
        // owner_.
        owner_->NotifyOwnerTree(this);
        owner_->RemoveComponent(this);
    }
    // WeakRefs read null from here on, before any destructor runs; the handlers above could still
    // reach the component.
    life_.reset();
    delete this;
}

void TComponent::NotifyOwnerTree(TComponent* going) {
    Notification(going);
    if (owner_) owner_->NotifyOwnerTree(going);
}

void TComponent::InsertComponent(TComponent* component) {
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) components_.erase(it);
    // Clearing the owner keeps the destructor that follows Free() from removing the component
    // again.
    component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) components_.back()->Free();
}

}  // namespace forms
