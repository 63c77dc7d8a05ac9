#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A multicast list of handlers with a fixed payload. Handlers run in the order they were
// added; adding the same handler twice makes it run twice. Removing takes out the most
// recently added equal handler: equal means the same target and the same member function,
// or the same key given when it was added.
//
// Every add or remove replaces the list as a whole, so an invocation runs over the list as
// it stood when the invocation began: a handler added meanwhile is not called, a handler
// removed meanwhile is still called if its turn had not yet come. A handler whose target
// object has been destroyed is skipped, never called.
template <class... Args>
class CallbackList {
public:
    using Function = std::function<void(Args...)>;

    // Identity of a handler, used to find it again on removal.
    struct Identity {
        const void* target = nullptr;
        const std::type_info* methodType = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};

        bool operator==(const Identity& o) const {
            if (target != o.target) return false;
            if ((methodType == nullptr) != (o.methodType == nullptr)) return false;
            if (methodType && *methodType != *o.methodType) return false;
            return method == o.method;
        }
    };

    // A member function of an object; if the object is an engine Object, the handler is
    // skipped once it is destroyed.
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Add(T* target, Method method) {
        Function fn = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        Insert(MakeIdentity(target, method), std::move(fn), LifeOf(target));
    }

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Remove(T* target, Method method) {
        Erase(MakeIdentity(target, method));
    }

    // Any callable, found again by `key` (for instance the subscribing object). When `owner`
    // is given, the handler is skipped once that object is destroyed.
    void Add(const void* key, Function fn, const Object* owner = nullptr) {
        Identity id;
        id.target = key;
        Insert(id, std::move(fn), owner ? owner->LifeToken() : nullptr);
    }
    void Remove(const void* key) {
        Identity id;
        id.target = key;
        Erase(id);
    }

    void Invoke(Args... args) const {
        auto snapshot = handlers_;  // keeps the list of this invocation alive
        if (!snapshot) return;
        for (const Handler& h : *snapshot) {
            if (h.life && !h.life->alive) continue;
            h.fn(args...);
        }
    }

    std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { handlers_.reset(); }

private:
    struct Handler {
        Identity id;
        Function fn;
        std::shared_ptr<Liveness> life;  // null: the target's life is not tracked
    };

    template <class T, class Method>
    static Identity MakeIdentity(T* target, Method method) {
        static_assert(sizeof(Method) <= sizeof(Identity::method));
        Identity id;
        id.target = static_cast<const void*>(target);
        id.methodType = &typeid(Method);
        std::memcpy(id.method.data(), &method, sizeof(Method));
        return id;
    }

    template <class T>
    static std::shared_ptr<Liveness> LifeOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>)
            return target ? target->LifeToken() : nullptr;
        else
            return nullptr;
    }

    void Insert(Identity id, Function fn, std::shared_ptr<Liveness> life) {
        auto next = handlers_ ? std::make_shared<std::vector<Handler>>(*handlers_)
                              : std::make_shared<std::vector<Handler>>();
        next->push_back(Handler{id, std::move(fn), std::move(life)});
        handlers_ = std::move(next);
    }

    void Erase(const Identity& id) {
        if (!handlers_) return;
        for (auto i = handlers_->size(); i-- > 0;) {
            if ((*handlers_)[i].id == id) {
                auto next = std::make_shared<std::vector<Handler>>(*handlers_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                handlers_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const std::vector<Handler>> handlers_;
};

// The inspector-bound event: listeners wired by content (persistent) run first, then those
// added at run time, each group in order of adding. Invoked with zero or one argument.
template <class... Args>
class Event {
public:
    using Function = typename CallbackList<Args...>::Function;

    // Content wiring: what an editor would bind. `owner`, when given, is checked for life.
    void AddPersistentListener(Function fn, const Object* owner = nullptr) {
        persistent_.Add(nullptr, std::move(fn), owner);
    }
    void AddListener(const void* key, Function fn, const Object* owner = nullptr) {
        runtime_.Add(key, std::move(fn), owner);
    }
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void AddListener(T* target, Method method) {
        runtime_.Add(target, method);
    }
    void RemoveListener(const void* key) { runtime_.Remove(key); }
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void RemoveListener(T* target, Method method) {
        runtime_.Remove(target, method);
    }
    void RemoveAllListeners() { runtime_.Clear(); }

    void Invoke(Args... args) const {
        persistent_.Invoke(args...);
        runtime_.Invoke(args...);
    }
    std::size_t ListenerCount() const { return persistent_.Count() + runtime_.Count(); }

private:
    CallbackList<Args...> persistent_;
    CallbackList<Args...> runtime_;
};

}  // namespace engine
