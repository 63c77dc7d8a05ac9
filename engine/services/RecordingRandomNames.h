#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/services/IRandomNames.h"
#include "engine/services/RandomNameList.h"

namespace engine {

// For tests: hands out the given names in turn (cut to the length asked) and remembers
// every request as (count, maxCharacters); a single name counts as a count of 1.
class RecordingRandomNames final : public IRandomNames {
public:
    explicit RecordingRandomNames(std::vector<std::string> names = {"Ann", "Ben", "Cy"}) : names_(std::move(names)) {}

    std::string GetRandomName(int maxCharacters) override {
        requests.emplace_back(1, maxCharacters);
        return Next(maxCharacters);
    }
    std::vector<std::string> GetRandomNames(int count, int maxCharacters) override {
        requests.emplace_back(count, maxCharacters);
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(Next(maxCharacters));
        return out;
    }
    std::vector<std::pair<int, int>> requests;

private:
    std::string Next(int maxCharacters) {
        if (names_.empty()) return {};
        std::string name = names_[next_++ % names_.size()];
        while (RandomNameList::CharacterCount(name) > maxCharacters && !name.empty()) name.pop_back();
        return name;
    }
    std::vector<std::string> names_;
    std::size_t next_ = 0;
};

}  // namespace engine
