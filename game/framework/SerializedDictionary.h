#pragma once
#include <type_traits>
#include <vector>

#include "game/framework/SerializedDictionaryValue.h"

namespace game {

// A list of keyed elements the editor can edit, read as a dictionary. Nothing is cached
// and keys may repeat: the first element with a key wins.
template <class K, class V>
struct SerializedDictionary {
    static_assert(std::is_base_of_v<SerializedDictionaryValue<K>, V>, "V must derive from SerializedDictionaryValue<K>");

    std::vector<V> values;

    // The first element whose Key equals `key`, or null when none does.
    const V* operator[](const K& key) const {
        for (const V& v : values)
            if (v.Key == key) return &v;
        return nullptr;
    }
    V* operator[](const K& key) {
        return const_cast<V*>(static_cast<const SerializedDictionary&>(*this)[key]);
    }
};

}  // namespace game
