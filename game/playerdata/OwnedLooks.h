#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What the player owns and wears of the racer's looks: the content of the looks file,
// which lives beside the save file. The save file keeps its own four values unchanged.
class OwnedLooks {
public:
    std::vector<std::string> owned;  // look ids, in the order they were got
    std::string worn;                // the look the racer wears; empty: the default look
    bool newLook = false;            // a look was given that the shop has not shown yet

    bool Owns(std::string_view id) const;
    // Adds `id` once.
    void Own(const std::string& id);

    // Compact JSON, keys in this order: {"owned":["cap"],"worn":"cap","newLook":false}
    std::string ToString() const;
    // Any JSON object: unknown keys ignored, a missing key empty. Anything but an object, or
    // a known key of the wrong type ("owned" not a list of texts, "worn" not a text,
    // "newLook" not a boolean), throws engine::Error saying which.
    static OwnedLooks FromJson(std::string_view json);

    friend bool operator==(const OwnedLooks&, const OwnedLooks&) = default;
};

}  // namespace game
