#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "game/framework/IGameEvent.h"

namespace game {

// A named event asset: one component raises it, every registered listener answers.
class GameEvent : public engine::Asset, public IGameEvent {
public:
    bool logOnRaise = false;  // write a log line on every raise

    // Registers `listener` once; a second registration of the same listener is ignored.
    void AddListener(IGameEventListener& listener) override;
    void RemoveListener(IGameEventListener& listener) override;

    // Live listeners, in registration order.
    std::size_t ListenerCount() const;
    bool HasListener(const IGameEventListener& listener) const;

protected:
    struct Entry {
        IGameEventListener* listener;
        std::shared_ptr<engine::Liveness> life;  // null when the listener is no engine object
        bool Alive() const { return !life || life->alive; }
    };
    using EntryList = std::vector<Entry>;

    // The list as it stands now. Registration replaces the list as a whole, so a raise that
    // holds this walks the listeners of the moment it began, whoever joins or leaves meanwhile.
    std::shared_ptr<const EntryList> Listeners() const { return listeners_; }

    std::string logMessage() const { return "[!] Game Event '" + Name() + "' "; }
    // With logOnRaise, writes logMessage, then "| value = " and `value` when there is one.
    void Log(const std::optional<std::string>& value = std::nullopt) const;
    // The error for a listener of the wrong kind.
    [[noreturn]] void InvalidListener() const;

private:
    std::shared_ptr<const EntryList> listeners_;
};

}  // namespace game
