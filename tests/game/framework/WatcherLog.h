#pragma once
// Wired reactions that write what ran into a shared list, for the watcher tests.
#include <string>
#include <vector>

#include "game/framework/DelayedEvent.h"

namespace game::test {

struct WatcherLog {
    std::vector<std::string> lines;

    DelayedEvent Note(std::string text) {
        DelayedEvent reaction;
        reaction.callbackEvent.AddPersistentListener([this, text] { lines.push_back(text); });
        return reaction;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
};

}  // namespace game::test
