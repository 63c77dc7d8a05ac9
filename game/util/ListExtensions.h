#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/SeededRandom.h"

namespace game {

// Operations on lists (std::vector, and the shared lists of the list assets). The random
// ones draw from the engine's shared generator, except ShuffleWithSeed.
class ListExtensions {
public:
    ListExtensions() = delete;

    // A uniformly random element. An empty list has none: that is an error rather than a
    // read past the end.
    template <class T>
    static T& GetRandomItem(std::vector<T>& list) {
        if (list.empty()) throw engine::Error("Trying to get random item of empty list.");
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static const T& GetRandomItem(const std::vector<T>& list) {
        return GetRandomItem(const_cast<std::vector<T>&>(list));
    }

    // n distinct elements in random order. Shuffles `list` itself first and returns a new
    // list of its first n elements; n must be below the count (asking for every element is
    // refused too), and the list is left alone when it is refused.
    template <class T>
    static std::vector<T> GetRandomDistinctItems(std::vector<T>& list, int n) {
        if (n >= static_cast<int>(list.size())) throw engine::Error("Asking for too many random items.");
        if (n < 0) throw engine::Error("Asking for a negative number of random items.");
        Shuffle(list);
        return std::vector<T>(list.begin(), list.begin() + n);
    }

    // In place, from the front: element i swaps with a random one in [i, count - 1]. Draws
    // one integer per element, even for a one-element list.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = engine::Random::Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        return list;
    }

    // In place and reproducible: the same seed gives the same order on every run and device
    // (only the seed's absolute value counts). Run from the back over SeededRandom; the
    // level order is made with it, so neither the loop nor the generator may change.
    template <class T>
    static void ShuffleWithSeed(std::vector<T>& list, std::int32_t seed) {
        engine::SeededRandom rng(seed);
        auto m = static_cast<std::int32_t>(list.size());
        while (m > 1) {
            const std::int32_t k = rng.Next(m);
            --m;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(m)]);
        }
    }

    template <class T>
    static T& Last(std::vector<T>& list) {
        if (list.empty()) throw engine::Error("Trying to get last element of empty list.");
        return list.back();
    }
    template <class T>
    static const T& Last(const std::vector<T>& list) {
        return Last(const_cast<std::vector<T>&>(list));
    }

    // Appends every element of `other`, in order; a list added to itself is doubled.
    template <class T>
    static void Add(std::vector<T>& list, const std::vector<T>& other) {
        const std::size_t count = other.size();  // `other` may be `list` itself
        list.reserve(list.size() + count);
        for (std::size_t i = 0; i < count; ++i) list.push_back(other[i]);
    }

    template <class T>
    static void AddIfNotInside(std::vector<T>& list, const std::type_identity_t<T>& element) {
        if (FindIndex(list, element) < 0) list.push_back(element);
    }

    // Empties the list; an empty reference gets a new empty list instead.
    template <class T>
    static void Clear(std::shared_ptr<std::vector<T>>& list) {
        if (list)
            list->clear();
        else
            list = std::make_shared<std::vector<T>>();
    }

    // action(element i, i) for i from 0 while i is below the current count: elements the
    // action appends are visited too. The action gets a copy, so it may grow the list.
    template <class T>
    static void ForEach(std::vector<T>& elements,
                        const std::type_identity_t<std::function<void(const T&, int)>>& action) {
        if (!action) return;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const T element = elements[i];
            action(element, static_cast<int>(i));
        }
    }

    // Index of the first element equal to `element`, or -1.
    template <class T>
    static int FindIndex(const std::vector<T>& list, const std::type_identity_t<T>& element) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == element) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace game
