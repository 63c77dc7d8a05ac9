#pragma once
#include <string>
#include <vector>

#include "content/ScreenData.h"

namespace content {

// Reads a screen file: its constants and its elements. A file that cannot be built is refused
// with an engine::Error naming the file, the element and the field: "finish.json: Claim.size:
// must be two numbers from 0 to 8000". Refused too: an unknown kind, field, parent, text key,
// colour or sprite, two elements of one name in one parent, a parent's name that more than one
// element has, and parents that go round in a loop.
//
// Any number may be written as a sum over the file's constants ("edge + button / 2"), so that
// a place derived from another says so; constants may use those before them.
class ScreenFile {
public:
    static constexpr float kMaxUnits = 8000;  // far beyond the reference canvas's 1920
    static constexpr float kMaxFontSize = 400;
    static constexpr std::size_t kMaxElements = 500;

    static ScreenData Parse(const std::string& jsonText, const std::string& fileName);
    static ScreenData Read(const std::string& path);
    // Every screen file of `folder` (content/ui), sorted by name.
    static std::vector<ScreenData> ReadFolder(const std::string& folder);
    // The sprites an element may name.
    static const std::vector<std::string>& Sprites();
    // The animations an element may run ("pulse": a prompt's gentle pulse).
    static const std::vector<std::string>& Animations();
};

}  // namespace content
