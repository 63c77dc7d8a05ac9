#pragma once
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/framework/RegisterableAsset.h"
#include "game/framework/ValueEquality.h"
#include "game/framework/ValueText.h"

namespace game {

// An observable single value. Assigning Value stores it (and the value it replaces) first,
// then tells the subscribers if the value changed by the equality of T (ValueEquality.h),
// or always when triggerIfSameValue is set. Each enabling resets Value to initialValue.
template <class T>
class SimpleRegisterableAsset : public RegisterableAsset {
public:
    using ValueType = T;

    T initialValue{};  // given to Value each time the asset is enabled

private:
    T value_{};
    T previousValue_{};

public:
    bool triggerIfSameValue = false;  // notify even when an assignment leaves the value unchanged
    bool logOnChange = false;         // log "<name> changed to <value>" after each notification

    const T& Value() const { return value_; }
    // A failing callback ends the notification (later callbacks and the log line are skipped)
    // and reaches the caller; the value stays assigned.
    // InternalOnChange is handed the value this assignment gave, even when a callback has
    // assigned another one meanwhile.
    void SetValue(T newValue) {
        previousValue_ = std::move(value_);
        value_ = newValue;
        if (triggerIfSameValue || !SameValue(previousValue_, value_)) {
            TriggerChange();
            InternalOnChange(newValue);
        }
    }
    // The value before the last assignment, even one that changed nothing.
    const T& PreviousValue() const { return previousValue_; }
    const T& InitialValue() const { return initialValue; }
    // Takes effect at the next enabling; Value is left alone and nobody is told.
    void SetInitialValue(T newValue) { initialValue = std::move(newValue); }
    // The same as assigning Value; for reactions wired in content.
    void UpdateValue(T newValue) { SetValue(std::move(newValue)); }

protected:
    void OnInit() override { SetValue(initialValue); }
    // Runs after the callbacks of every notification.
    virtual void InternalOnChange(const T& newValue) {
        if (logOnChange) engine::Log::Info(Name() + " changed to " + ValueText(newValue));
    }
};

}  // namespace game
