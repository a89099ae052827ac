#pragma once
// Scope guards of the form kit: a component nobody owns, freed when its
// holder goes (also by an exception); a dataset's controls kept quiet while
// a block walks or rewrites it.
#include <exception>
#include <utility>

#include "platform/data/dataset.hpp"
#include "platform/forms/component.hpp"

namespace forms {

// Holds a component (usually a form created without an owner) and frees it
// with Free() when the holder goes. A component freed meanwhile by somebody
// else (a form released by its own close) is not freed twice.
template <class T>
class Owned {
public:
    Owned() = default;
    explicit Owned(T* component) : ref_(component) {}
    ~Owned() { reset(); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& other) noexcept : ref_(std::exchange(other.ref_, WeakRef<T>())) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            reset();
            ref_ = std::exchange(other.ref_, WeakRef<T>());
        }
        return *this;
    }

    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.get(); }
    T& operator*() const { return *ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }

    // Gives the component up without freeing it.
    T* release() { return std::exchange(ref_, WeakRef<T>()).get(); }
    // Frees the component held (if it still lives) and holds another.
    void reset(T* component = nullptr) {
        T* going = ref_.get();
        ref_ = WeakRef<T>(component);
        if (going != nullptr) going->Free();
    }

private:
    WeakRef<T> ref_;
};

// Creates a component as forms::Create does (OnCreate runs for a form) and
// holds it: CreateOwned<TF_Certificado>(nullptr, trabalho).
template <class T, class... Args>
Owned<T> CreateOwned(Args&&... args) {
    return Owned<T>(Create<T>(std::forward<Args>(args)...));
}

// DisableControls for the life of the guard. The controls come back (and
// redraw once) when it goes; if that redraw fails while an exception is
// already on its way, the first error is the one that travels.
class ControlsDisabled {
public:
    explicit ControlsDisabled(data::TDataSet& dataset) : dataset_(dataset), unwinding_(std::uncaught_exceptions()) {
        dataset_.DisableControls();
    }
    ~ControlsDisabled() noexcept(false) {
        if (std::uncaught_exceptions() > unwinding_) {
            try {
                dataset_.EnableControls();
            } catch (const std::exception&) {
            }
            return;
        }
        dataset_.EnableControls();
    }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    data::TDataSet& dataset_;
    int unwinding_;
};

}  // namespace forms
