#pragma once
#include <functional>
#include <type_traits>

#include "engine/core/Asset.h"
#include "engine/core/CallbackList.h"
#include "game/framework/IRegisterableAsset.h"

namespace game {

// Base of the observable data assets: a change callback list, told after every change.
// Enabling the asset (loading or creating it) calls OnInit, where subclasses reset.
class RegisterableAsset : public engine::Asset, public IRegisterableAsset {
public:
    // Adding the same callback twice makes it run twice per notification. A callback whose
    // target object has been destroyed stays in the list but is no longer called.
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void AddOnChangeCallback(T* target, Method method) {
        OnChange.Add(target, method);
    }
    // Removes the most recently added callback with the same target and method.
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void RemoveOnChangeCallback(T* target, Method method) {
        OnChange.Remove(target, method);
    }
    void AddOnChangeCallback(const void* key, std::function<void()> callback,
                             const engine::Object* owner = nullptr) override;
    void RemoveOnChangeCallback(const void* key) override;

    void OnEnable() override;

protected:
    // Calls every change callback, in the order they were added, over the list as it stood
    // when the call began.
    void TriggerChange();
    virtual void OnInit() {}

    engine::CallbackList<> OnChange;
};

}  // namespace game
