#pragma once
// Intrusive reference counting for scene-graph objects (nodes, actions).
// A new object starts with a count of 0; RefPtr holds one reference each.
// The scene graph keeps its children and running actions in RefPtrs, so a
// screen may keep plain borrowed pointers to the nodes it added.

#include <cstdint>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++count_; }
    /// Deletes the object when the last reference goes.
    void release() {
        if (--count_ == 0) delete this;
    }

private:
    std::uint32_t count_ = 0;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

/// Builds T with `args`, runs its `init(...)`-style set-up through `setUp`,
/// and returns it owned, or null when the set-up returned false.
template <class T, class SetUp>
RefPtr<T> makeRefIf(T* fresh, SetUp&& setUp) {
    RefPtr<T> owned(fresh);
    if (!setUp(*fresh)) return nullptr;
    return owned;
}

}  // namespace engine
