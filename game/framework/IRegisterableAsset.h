#pragma once
#include <functional>

namespace engine {
class Object;
}

namespace game {

// The subscription contract of every observable asset: a change callback list of
// no-argument callbacks. Subscribers read the asset's value themselves when told.
class IRegisterableAsset {
public:
    virtual ~IRegisterableAsset() = default;

    // Appends `callback`, found again by `key`. When `owner` is given, the callback is
    // skipped once that object is destroyed.
    virtual void AddOnChangeCallback(const void* key, std::function<void()> callback,
                                     const engine::Object* owner = nullptr) = 0;
    // Removes the most recently added callback with that key; nothing if there is none.
    virtual void RemoveOnChangeCallback(const void* key) = 0;
};

}  // namespace game
