#pragma once
#include <string>
#include <vector>

#include "content/LookData.h"

namespace content {

class Palette;

// Reads the file of the player's looks (content/looks.json): a list of looks, the first the
// default one every player owns. A look that cannot be used is refused with an engine::Error
// naming the file, the look (its id, or its place in the list before the id is known) and the
// field: "looks.json: tiger.price: must be a whole number from 1 to 1000000".
class LooksFile {
public:
    static constexpr std::size_t kMaxLooks = 100;
    static constexpr std::size_t kMaxParts = 6;
    static constexpr std::size_t kMaxIdLength = 40;

    static std::vector<LookData> Parse(const std::string& text, const std::string& fileName);
    static std::vector<LookData> Load(const std::string& path);

    // The parts a look may wear, each one procedural mesh (LookMeshes), and the patterns its
    // body may have.
    static const std::vector<std::string>& PartKinds();
    static const std::vector<std::string>& PatternKinds();
    // The look called `id`, or null.
    static const LookData* Find(const std::vector<LookData>& looks, const std::string& id);
    // The look of a content folder without a looks file: the player's colour, nothing worn.
    static LookData Default(const Palette& palette);
};

}  // namespace content
