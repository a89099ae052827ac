#pragma once
// Objects with a class name, components with an owner and a name.
//
// An owner frees what it owns (last created first); Components() lists the
// owned components in creation order. Free() runs the component's
// BeforeDestruction (a form's OnDestroy) while the object is whole, frees what
// it owns and deletes it. Components are always created with new and always
// ended with Free() (or by their owner), never with a plain delete.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// Class-name tests by name: each class declares itself with FORMS_CLASS.
class TObject {
public:
    virtual ~TObject() = default;
    static constexpr const char* StaticClassName = "TObject";
    virtual std::string ClassName() const { return "TObject"; }
    // True for this class and every base class (names compared without case).
    virtual bool InheritsFrom(std::string_view class_name) const;
    bool ClassNameIs(std::string_view class_name) const;
};

// Declares the class name of Name (a descendant of Base) for ClassName() and
// InheritsFrom(). Leaves the access at public.
#define FORMS_CLASS(Name, Base)                                                  \
public:                                                                          \
    static constexpr const char* StaticClassName = #Name;                        \
    std::string ClassName() const override { return #Name; }                     \
    bool InheritsFrom(std::string_view class_name) const override {              \
        return ::forms::SameClassName(class_name, #Name) || Base::InheritsFrom(class_name); \
    }

bool SameClassName(std::string_view a, std::string_view b);

// dynamic_cast helpers in the spirit of "X is T" / "X as T".
template <class T, class U>
bool Is(const U* object) { return dynamic_cast<const T*>(object) != nullptr; }
template <class T, class U>
T* As(U* object) { return dynamic_cast<T*>(object); }

class TComponent : public TObject {
    FORMS_CLASS(TComponent, TObject)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    // Names are unique among the components of one owner (case-insensitive);
    // a duplicate raises rtl::Exception.
    void SetName(const std::string& name);
    long Tag = 0;

    const std::vector<TComponent*>& Components() const { return components_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* FindComponent(std::string_view name) const;  // nullptr when absent

    // Second step of creation, after the most derived constructor: a form
    // runs OnCreate here. forms::Create and CreateForm call it.
    virtual void AfterConstruction() {}

    // Immediate: BeforeDestruction, owned components (last first), delete.
    void Free();
    bool Destroying() const { return destroying_; }

    // Liveness token for WeakRef.
    std::weak_ptr<void> LifeToken() const { return life_; }

protected:
    // Runs at the start of Free() while the whole object still exists.
    virtual void BeforeDestruction() {}
    // Another component that this one may point at is going away.
    virtual void Notification(TComponent* /*component*/) {}
    void NotifyOwnerTree(TComponent* going);
    // Tells the driver, once, that this component is going away.
    void ReportFreed();

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void DestroyComponents();

    TComponent* owner_ = nullptr;
    std::string name_;
    std::vector<TComponent*> components_;
    bool destroying_ = false;
    bool freed_reported_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// A pointer that reads null once its component has been freed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : p_(p) {
        if (p) token_ = p->LifeToken();
    }
    T* get() const { return (p_ && !token_.expired()) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* p_ = nullptr;
    std::weak_ptr<void> token_;
};

// Creates a component and finishes it (AfterConstruction runs a form's
// OnCreate). Every form is created through this or TApplication::CreateForm.
template <class T, class... Args>
T* Create(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->AfterConstruction();
    return object;
}

}  // namespace forms
