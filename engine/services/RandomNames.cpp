/*
 * Draws random names that fit a length limit. Both public draws first collect the indexes of the
 * fitting names and then pick among those; a name is cut only when that list is empty. Lengths are
 * counted in UTF-8 characters, not bytes.
 */
#include "engine/services/RandomNames.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/services/RandomNameList.h"

namespace engine {

RandomNames::RandomNames() : RandomNames(RandomNameList::BuiltIn()) {}

RandomNames::RandomNames(std::vector<std::string> names) : names_(std::move(names)) {
    // Keeps names_ non-empty, which Cut relies on when it draws an index from 0 up to the size.
    if (names_.empty()) names_ = RandomNameList::BuiltIn();
}

void RandomNames::Fitting(int maxCharacters, std::vector<int>& out) const {
    for (int i = 0; i < static_cast<int>(names_.size()); ++i)
        if (RandomNameList::CharacterCount(names_[static_cast<std::size_t>(i)]) <= maxCharacters) out.push_back(i);
}

std::string RandomNames::Cut(int maxCharacters) const {
    if (maxCharacters <= 0) return {};
    const std::string& name = names_[static_cast<std::size_t>(Random::Range(0, static_cast<int>(names_.size())))];
    int seen = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        // Stops at the lead byte of the first character too many, so a multi-byte character is
        // never split: "Wanda" cut to 3 stops at i = 3 and gives "Wan".
        if (seen++ == maxCharacters) return name.substr(0, i);
    }
    return name;
}

std::string RandomNames::GetRandomName(int maxCharacters) {
    std::vector<int> fitting;
    Fitting(maxCharacters, fitting);
    if (fitting.empty()) return Cut(maxCharacters);
    return names_[static_cast<std::size_t>(fitting[static_cast<std::size_t>(Random::Range(0, static_cast<int>(fitting.size())))])];
}

std::vector<std::string> RandomNames::GetRandomNames(int count, int maxCharacters) {
    std::vector<std::string> out;
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    std::vector<int> fitting;
    Fitting(maxCharacters, fitting);
    // A partial shuffle deals distinct names; once the deck is used up it is dealt again.
    std::size_t dealt = 0;
    while (static_cast<int>(out.size()) < count) {
        if (fitting.empty()) {
            out.push_back(Cut(maxCharacters));
            continue;
        }
        if (dealt == fitting.size()) dealt = 0;
        // Picks among the undealt indexes and swaps the pick to the front part, so none repeats
        // before dealt reaches the end. After a restart the last name dealt may come up again at
        // once.
        const int pick = Random::Range(static_cast<int>(dealt), static_cast<int>(fitting.size()));
        std::swap(fitting[dealt], fitting[static_cast<std::size_t>(pick)]);
        out.push_back(names_[static_cast<std::size_t>(fitting[dealt++])]);
    }
    return out;
}

}  // namespace engine
