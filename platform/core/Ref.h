#pragma once
// Weak handles between scene objects and components. A handle reads as null
// once its target has been destroyed, so "the object no longer exists" is a
// plain test instead of a dangling pointer.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<LifeToken>()) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<LifeToken>()) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool alive() const { return token_->alive; }

protected:
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Lifetime*>(target)->lifeToken();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {
        if (!other.get()) {
            ptr_ = nullptr;
            token_.reset();
        }
    }

    T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    // Set once, and the target has since been destroyed.
    bool IsMissing() const { return token_ && !token_->alive; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    // The raw target even when destroyed; only for remapping copies, never dereferenced.
    T* RawTarget() const { return ptr_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace eng
