#pragma once
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "platform/MipChain.h"

namespace platform {

// GL copies of engine textures, uploaded on first use and again whenever the texture's
// Version() moves on (after Apply). Also holds the 1x1 white texture that stands in for
// "no texture", so every draw samples something.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for `texture`, or White() for none or an empty one.
    unsigned Get(const std::shared_ptr<engine::Texture>& texture);
    unsigned White() const { return white_; }
    // Frees the copies of textures nobody holds any more.
    void Collect();
    int Size() const { return static_cast<int>(entries_.size()); }
    int Uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<engine::Texture> owner;
        unsigned id = 0;
        unsigned version = 0;
    };
    void Upload(const engine::Texture& texture, Entry& entry);

    std::unordered_map<const engine::Texture*, Entry> entries_;
    MipChain mips_;
    unsigned white_ = 0;
    int uploads_ = 0;
};

}  // namespace platform
