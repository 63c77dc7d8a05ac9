#pragma once
#include <string>
#include <vector>

#include "engine/services/IRandomNames.h"

namespace engine {

// Names drawn with the shared Random generator from a list. A list of names holds no name
// twice while enough names fit the length; only then do names repeat. When no name is short
// enough, a name is cut to the length.
class RandomNames final : public IRandomNames {
public:
    RandomNames();  // the built-in list
    explicit RandomNames(std::vector<std::string> names);

    std::string GetRandomName(int maxCharacters) override;
    std::vector<std::string> GetRandomNames(int count, int maxCharacters) override;

    const std::vector<std::string>& Names() const { return names_; }

private:
    void Fitting(int maxCharacters, std::vector<int>& out) const;
    std::string Cut(int maxCharacters) const;
    std::vector<std::string> names_;
};

}  // namespace engine
