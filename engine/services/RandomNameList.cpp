/*
 * Reads a list of names from a text file and falls back to the built-in table when no usable line
 * turns up, so callers get at least one name either way.
 */
#include "engine/services/RandomNameList.h"

#include <fstream>

#include "engine/core/Log.h"

namespace engine {

const std::vector<std::string>& RandomNameList::BuiltIn() {
    static const std::vector<std::string> names = {
        "Bo",    "Pip",   "Zed",    "Ada",    "Kit",    "Moe",    "Tam",    "Lulu",   "Nico",   "Rex",
        "Suki",  "Tofu",  "Bean",   "Milo",   "Nell",   "Ziggy",  "Pablo",  "Rita",   "Gus",    "Ivy",
        "Jojo",  "Koko",  "Lenny",  "Momo",   "Otto",   "Penny",  "Rudy",   "Sasha",  "Toby",   "Wanda",
        "Yuki",  "Zara",  "Biscuit", "Noodle", "Pickles", "Waffles",
    };
    return names;
}

std::vector<std::string> RandomNameList::Load(const std::string& path) {
    std::vector<std::string> names;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Trimming '\r' lets files with Windows line ends load cleanly; a '#' after leading spaces
        // still marks a skipped line.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const auto last = line.find_last_not_of(" \t\r");
        names.push_back(line.substr(first, last - first + 1));
    }
    if (names.empty()) {
        Log::Warning("No names in '" + path + "'; using the built-in list.");
        return BuiltIn();
    }
    return names;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", stored as C3 A9,
// counts as 1.
int RandomNameList::CharacterCount(const std::string& utf8) {
    int n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace engine
