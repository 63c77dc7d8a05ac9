#pragma once
#include <string>
#include <vector>

namespace engine {

// Display names for computer racers. Lengths count characters (UTF-8 code points).
class IRandomNames {
public:
    virtual ~IRandomNames() = default;
    // One name of at most `maxCharacters` characters.
    virtual std::string GetRandomName(int maxCharacters) = 0;
    // `count` names of at most `maxCharacters` characters each.
    virtual std::vector<std::string> GetRandomNames(int count, int maxCharacters) = 0;
};

}  // namespace engine
