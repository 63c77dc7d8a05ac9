#pragma once
#include <string>
#include <vector>

namespace engine {

// The names the game ships with: a text file, one name a line (blank lines and lines
// starting with '#' are skipped), and a short built-in list for when the file is missing.
class RandomNameList {
public:
    static const std::vector<std::string>& BuiltIn();
    // The names in the file, or BuiltIn() (with a warning) when it is missing or empty.
    static std::vector<std::string> Load(const std::string& path);
    // Characters in a UTF-8 text.
    static int CharacterCount(const std::string& utf8);
};

}  // namespace engine
