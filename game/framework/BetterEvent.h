#pragma once
#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Object.h"

namespace game {

// A list of method calls chosen in the editor, each with its stored argument values.
class BetterEvent {
public:
    struct Entry {
        // The method bound to its target, called with the stored values.
        std::function<void(const std::vector<std::any>&)> Delegate;
        std::optional<std::vector<std::any>> ParameterValues;  // one per parameter of the method
        // The target's life, when it is an engine object: a destroyed target is skipped.
        std::shared_ptr<engine::Liveness> targetLife;
    };

    // A deque, so that entries appended while the list runs leave the running one in place.
    std::optional<std::deque<Entry>> Events;

    // Runs the entries by index while the index is below the current length, so entries
    // appended meanwhile run too. Entries without method or arguments are skipped.
    void Invoke();
    // Appends an entry calling `callback` with no arguments.
    void AddCallback(std::function<void()> callback);

    // An entry calling target->method(args...) with `args` stored as its values.
    template <class T, class... P, class... A>
        requires(sizeof...(P) == sizeof...(A))
    static Entry Bind(T* target, void (T::*method)(P...), A&&... args) {
        Entry e;
        e.ParameterValues = std::vector<std::any>{std::any(std::decay_t<P>(std::forward<A>(args)))...};
        e.Delegate = [target, method](const std::vector<std::any>& values) {
            if (values.size() != sizeof...(P)) throw engine::Error("Wrong number of stored arguments.");
            Call<T, P...>(target, method, values, std::index_sequence_for<P...>{});
        };
        if constexpr (std::is_base_of_v<engine::Object, T>) e.targetLife = target->LifeToken();
        return e;
    }

private:
    template <class T, class... P, std::size_t... I>
    static void Call(T* target, void (T::*method)(P...), const std::vector<std::any>& values,
                     std::index_sequence<I...>) {
        (target->*method)(std::any_cast<const std::decay_t<P>&>(values[I])...);
    }
};

}  // namespace game
