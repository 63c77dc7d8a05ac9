#pragma once

namespace game {

// An element of a SerializedDictionary: the key, and the value fields its subclass adds.
template <class K>
struct SerializedDictionaryValue {
    K Key{};
};

}  // namespace game
