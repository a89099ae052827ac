#pragma once
// Public fields of components that tell the user's driver when they change.
//
// A Property<T> reads like the plain field it replaces (implicit conversion,
// comparisons, printing) and writes with "=", "+=" and "-=", so screens keep
// writing `Panel1->Align = alTop;` or `Item->Enabled = false;`. A write that
// changes the value reports the component and the property's name to the
// driver (see observer.hpp), which is how a window shows what a handler did.
// Copying a property copies its value only, never its owner.
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/forms/types.hpp"

namespace forms {

class TComponent;

// Reports a changed property of component to the application's driver.
void NotifyPropertyChanged(TComponent& component, const char* property);

template <class T>
class Property {
public:
    Property(TComponent* owner, const char* name, T initial = T{}) : owner_(owner), name_(name), value_(std::move(initial)) {}
    Property(const Property&) = delete;
    Property& operator=(const Property& other) {
        Set(other.value_);
        return *this;
    }
    // Braced lists too: `BorderIcons = {biSystemMenu};`.
    Property& operator=(const T& value) {
        Set(value);
        return *this;
    }
    template <class U>
        requires std::is_constructible_v<T, U&&>
    Property& operator=(U&& value) {
        Set(T(std::forward<U>(value)));
        return *this;
    }
    template <class U>
    Property& operator+=(const U& operand) {
        T value = value_;
        value += operand;
        Set(std::move(value));
        return *this;
    }
    template <class U>
    Property& operator-=(const U& operand) {
        T value = value_;
        value -= operand;
        Set(std::move(value));
        return *this;
    }

    const T& get() const { return value_; }
    operator const T&() const { return value_; }
    const T* operator->() const { return &value_; }
    // The readers screens call on sets, texts and lists, as on the field.
    template <class E>
    bool contains(const E& item) const
        requires requires(const T& v, const E& e) { v.contains(e); }
    {
        return value_.contains(item);
    }
    bool empty() const
        requires requires(const T& v) { v.empty(); }
    {
        return value_.empty();
    }
    const char* name() const { return name_; }

    void Set(T value) {
        if (value_ == value) return;
        value_ = std::move(value);
        if (owner_) NotifyPropertyChanged(*owner_, name_);
    }

    friend bool operator==(const Property& a, const T& b) { return a.value_ == b; }
    friend bool operator==(const Property& a, const Property& b) { return a.value_ == b.value_; }
    // Against any value the field compares with (`ShortCut != 0`).
    template <class U>
        requires(!std::is_same_v<std::remove_cvref_t<U>, Property> && !std::is_same_v<std::remove_cvref_t<U>, T> &&
                 requires(const T& v, const U& u) { v == u; })
    friend bool operator==(const Property& a, const U& b) {
        // Numbers compare as the field's type (`PasswordChar != 0`).
        if constexpr (std::is_arithmetic_v<T> && std::is_arithmetic_v<U>) return a.value_ == static_cast<T>(b);
        else return a.value_ == b;
    }
    friend std::ostream& operator<<(std::ostream& out, const Property& p)
        requires requires(std::ostream& o, const T& v) { o << v; }
    {
        return out << p.value_;
    }

private:
    TComponent* owner_;
    const char* name_;
    T value_;
};

// A control's font: each part is a property of its own, all reported as
// "Font", so `Label1->Font.Style += fsBold;` reaches the window.
class FontProperty {
public:
    explicit FontProperty(TComponent* owner, const TFont& initial = TFont{})
        : Name(owner, "Font", initial.Name),
          Size(owner, "Font", initial.Size),
          Color(owner, "Font", initial.Color),
          Style(owner, "Font", initial.Style) {}
    FontProperty(const FontProperty&) = delete;
    FontProperty& operator=(const FontProperty& other) { return *this = other.get(); }
    FontProperty& operator=(const TFont& font) {
        Name = font.Name;
        Size = font.Size;
        Color = font.Color;
        Style = font.Style;
        return *this;
    }
    TFont get() const { return TFont{Name, Size, Color, Style}; }
    operator TFont() const { return get(); }
    friend bool operator==(const FontProperty& a, const TFont& b) { return a.get() == b; }

    Property<std::string> Name;
    Property<int> Size;
    Property<TColor> Color;
    Property<TFontStyles> Style;
};

}  // namespace forms
