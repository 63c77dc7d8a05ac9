#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/GameEvent.h"
#include "game/framework/IGameEventListener.h"
#include "game/framework/IPayloadedGameEvent.h"
#include "game/framework/IPayloadedGameEventListener.h"
#include "game/framework/PayloadText.h"

namespace game {

// An event carrying one value of type T. Its listeners only start a timed routine when
// handed the value, so no listener code runs while the raise walks them.
//
//   | event                  | T                                   |
//   | GameEventInt           | int                                 |
//   | GameEventSceneObject   | engine::Ref<engine::SceneObject>    |
template <class T>
class PayloadedGameEvent : public GameEvent, public IPayloadedGameEvent {
public:
    T testValue{};                   // the payload of Raise() without argument
    engine::CallbackList<T> onInvoke;  // told after every listener has been handed the value

    // Only listeners of T can answer it; anything else is an error raised here.
    void AddListener(IGameEventListener& listener) override {
        if (!dynamic_cast<IPayloadedGameEventListener<T>*>(&listener)) InvalidListener();
        GameEvent::AddListener(listener);
    }

    void Raise() { Raise(testValue); }
    void Raise(const T& value) {
        if (logOnRaise) Log(PayloadText(value));
        if (const auto snapshot = Listeners()) {
            for (const Entry& e : *snapshot)
                if (e.Alive()) dynamic_cast<IPayloadedGameEventListener<T>&>(*e.listener).Invoke(value);
        }
        onInvoke.Invoke(value);
    }
};

using GameEventInt = PayloadedGameEvent<int>;
using GameEventSceneObject = PayloadedGameEvent<engine::Ref<engine::SceneObject>>;

}  // namespace game
