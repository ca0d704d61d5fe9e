#pragma once
// Weak references to engine objects (game objects and components). A reference to a destroyed object
// reads as empty, the way a designer's reference to something that has since blown up should.
#include <memory>

namespace engine {

struct LifeToken {
    void* object = nullptr;  // cleared when the object is destroyed
};

// Base of everything that can be referred to weakly.
class Referable {
public:
    Referable() : _token(std::make_shared<LifeToken>(LifeToken{this})) {}
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() { _token->object = nullptr; }
    const std::shared_ptr<LifeToken>& Token() const { return _token; }

private:
    std::shared_ptr<LifeToken> _token;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Set(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Set(other.Get());
    }

    void Set(T* target) {
        if (!target) {
            _token.reset();
            _ptr = nullptr;
            return;
        }
        _token = static_cast<const Referable*>(target)->Token();
        _ptr = target;
    }
    T* Get() const { return _token && _token->object ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    Ref& operator=(T* target) {
        Set(target);
        return *this;
    }

private:
    std::shared_ptr<LifeToken> _token;
    T* _ptr = nullptr;
};

}  // namespace engine
