#include "content/StringKeys.h"

#include <algorithm>

namespace content {

namespace {

const std::vector<StringKey> kKeys = {
    {"language.name", ""},  // the language's own name for itself: "Français"
    {"game.title", ""},
    {"menu.tapToPlay", ""},
    {"menu.hint", ""},
    {"header.level", "level"},
    {"settings.sound", ""},
    {"settings.vibration", ""},
    {"settings.on", "setting"},
    {"settings.off", "setting"},
    {"pause.title", ""},
    {"pause.resume", ""},
    {"pause.leave", ""},
    {"hint.steer", ""},
    {"hint.fly", ""},
    {"finish.victory", ""},
    {"finish.defeat", ""},
    {"finish.place", "place racers"},
    {"finish.reward", "coins"},
    {"finish.claim", ""},
    {"menu.shop", ""},
    {"shop.title", ""},
    {"shop.close", ""},
    {"shop.buy", "coins"},
    {"shop.wear", ""},
    {"shop.worn", ""},
    {"shop.needCoins", "coins"},
    {"shop.needOneCoin", ""},
    {"shop.unlocksAt", "level"},
    {"shop.price", "coins"},
    {"shop.owned", ""},
    {"shop.notSaved", ""},
    {"finish.newLook", ""},
    {"player.name", ""},
    // The looks' names (content/looks.json).
    {"look.default", ""},
    {"look.tiger", ""},
    {"look.cool-shades", ""},
    {"look.snow-day", ""},
    {"look.ladybird", ""},
    {"look.top-hat", ""},
    {"look.caped-wonder", ""},
    {"look.bunny", ""},
    {"look.party-animal", ""},
    {"look.mint-chip", ""},
    {"look.zebra", ""},
    {"look.fox", ""},
    {"look.night-owl", ""},
    {"look.golden-sprinkle", ""},
    {"debug.title", ""},
    {"debug.level", ""},
    {"debug.coins", ""},
    {"debug.waterLevel", ""},
    // A place counted from 1, by the language's ordinal category of n.
    {"ordinal.other", "n"},
    {"ordinal.one", "n", false},
    {"ordinal.two", "n", false},
    {"ordinal.few", "n", false},
    // How numbers are written: the separator of thousands, the decimal mark, and from how
    // many digits on the thousands are separated ("4": 1,234; "5": 1234 but 12.345).
    {"number.group", ""},
    {"number.decimal", ""},
    {"number.groupFrom", ""},
};

}  // namespace

bool StringKey::TakesArgument(std::string_view name) const {
    std::string_view list = args;
    while (!list.empty()) {
        const auto space = list.find(' ');
        if (list.substr(0, space) == name) return true;
        if (space == std::string_view::npos) break;
        list.remove_prefix(space + 1);
    }
    return false;
}

const std::vector<StringKey>& StringKeys::All() { return kKeys; }

const StringKey* StringKeys::Find(std::string_view key) {
    auto it = std::find_if(kKeys.begin(), kKeys.end(), [&](const StringKey& k) { return key == k.key; });
    return it == kKeys.end() ? nullptr : &*it;
}

}  // namespace content
