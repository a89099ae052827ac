#pragma once
// The data sources a dataset tells what happens to it, and the
// DisableControls count that keeps them quiet meanwhile.
#include <algorithm>
#include <vector>

namespace data {

class TDataSource;

class SourceList {
public:
    void Attach(TDataSource* source) {
        if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
    }
    void Detach(TDataSource* source) { sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end()); }
    bool Empty() const { return sources_.empty(); }
    const std::vector<TDataSource*>& All() const { return sources_; }

    void Disable() { ++disabled_; }
    // True when this call lets the sources hear again.
    bool Enable() { return disabled_ > 0 && --disabled_ == 0; }
    bool Disabled() const { return disabled_ > 0; }

    // Calls f for every source, unless they are kept quiet. A source may
    // detach itself while being told.
    template <class F>
    void Notify(F&& f) const {
        if (disabled_ > 0 || sources_.empty()) return;
        for (TDataSource* s : std::vector<TDataSource*>(sources_)) f(*s);
    }

private:
    std::vector<TDataSource*> sources_;
    int disabled_ = 0;
};

}  // namespace data
