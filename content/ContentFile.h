#pragma once
#include <cstdint>
#include <string>

namespace content {

// Reads a content file (a level, the tuning values) whole, as a content author's tool
// would: anything but a regular file, or a file larger than any content file (the shipped
// ones hold a few kilobytes), is refused with a message naming the file, without reading it.
class ContentFile {
public:
    static constexpr std::uint64_t kLargest = 1024 * 1024;

    // `name` is what messages call the file ("01-first-bites.json").
    static std::string Read(const std::string& path, const std::string& name);
};

}  // namespace content
