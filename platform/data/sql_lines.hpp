/*
 * Wraps a string list so that an edit changes the list first and then calls the owner's callback,
 * which therefore sees the new lines. Between BeginUpdate and EndUpdate the call is held back and
 * made once at the outermost end, if anything was edited. Reading goes straight to the list and
 * reports nothing.
 */
#pragma once
// SQL text kept as lines, edited line by line; every change is reported to
// the owner (a query closes and re-derives its parameters).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/string_list.hpp"

namespace data {

class SqlLines {
public:
    // The callback is called without a test for emptiness, so it must hold a function: an empty
    // std::function throws when called.
    explicit SqlLines(std::function<void()> on_change) : on_change_(std::move(on_change)) {}

    std::size_t Count() const { return list_.Count(); }
    const std::string& Strings(std::size_t index) const { return list_.Strings(index); }
    const std::string& operator[](std::size_t index) const { return list_.Strings(index); }
    std::string Text() const { return list_.Text(); }
    const rtl::TStringList& List() const { return list_; }
    int IndexOf(std::string_view line) const { return list_.IndexOf(line); }

    void SetStrings(std::size_t index, std::string line) { list_.SetStrings(index, std::move(line)); changed(); }
    std::size_t Add(std::string line) { auto i = list_.Add(std::move(line)); changed(); return i; }
    void Insert(std::size_t index, std::string line) { list_.Insert(index, std::move(line)); changed(); }
    void Delete(std::size_t index) { list_.Delete(index); changed(); }
    void Clear() { list_.Clear(); changed(); }
    void SetText(std::string_view text) { list_.SetText(text); changed(); }
    void Assign(const rtl::TStringList& other) { list_.Assign(other); changed(); }
    // Takes the lines alone; the other object's callback and update count stay with it.
    void Assign(const SqlLines& other) { list_.Assign(other.list_); changed(); }
    void AddStrings(const rtl::TStringList& other) { list_.AddStrings(other); changed(); }

    // Several edits reported as one change.
    void BeginUpdate() { ++updating_; }
    // Calls nest: after two BeginUpdate calls and three edits, the first EndUpdate is silent and
    // the second reports once. pending_ is cleared before the callback, so edits made inside it
    // are reported on their own.
    void EndUpdate() { if (updating_ > 0 && --updating_ == 0 && pending_) { pending_ = false; on_change_(); } }

private:
    void changed() {
        if (updating_ > 0) pending_ = true;
        else on_change_();
    }
    rtl::TStringList list_;
    std::function<void()> on_change_;
    int updating_ = 0;
    bool pending_ = false;
};

}  // namespace data
