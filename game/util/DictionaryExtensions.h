#pragma once
#include <utility>

namespace game {

class DictionaryExtensions {
public:
    DictionaryExtensions() = delete;

    // Replaces the value of `key` when present, else adds the pair (std::map, unordered_map).
    template <class Map, class K, class V>
    static void AddOrUpdate(Map& dictionary, K&& key, V&& value) {
        dictionary.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
    }
};

}  // namespace game
