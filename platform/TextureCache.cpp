/*
 * Keeps a GL texture for each engine texture asked for, keyed by the engine object's address and
 * checked by owner and version on every Get. A fresh entry, a new owner at an old address or a
 * changed version goes through Upload; otherwise Get is just a lookup. Collect drops the entries
 * whose owner is gone. The constructor, the destructor and the methods here call GL, so the
 * context must be current from first to last.
 */
#include "platform/TextureCache.h"

#include <GLES3/gl3.h>

namespace platform {

namespace {

// Compares control blocks, not addresses, so it still tells two owners apart when `a` has expired
// and a new texture was allocated at the same address.
bool SameOwner(const std::weak_ptr<engine::Texture>& a, const std::shared_ptr<engine::Texture>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // Only level 0 exists, and GL's default minifying filter wants mipmaps: without this the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::Get(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return white_;
    Entry& entry = entries_[texture.get()];
    if (entry.id == 0 || !SameOwner(entry.owner, texture)) {
        entry.owner = texture;
        entry.version = texture->Version() - 1;  // forces the upload below
    }
    if (entry.version != texture->Version()) Upload(*texture, entry);
    return entry.id;
}

void TextureCache::Upload(const engine::Texture& texture, Entry& entry) {
    if (entry.id == 0) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of an engine texture is its bottom, as GL's first row is v = 0: no flip.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    const bool point = texture.filterMode == engine::Texture::FilterMode::POINT;
    // The mipmap filter set below needs the full chain under level 0; point filtering never reads
    // it.
    if (!point) mips_.UploadBelow(texture.Pixels().data(), texture.Width(), texture.Height());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    // Filter and wrap modes are read only during an upload, so a change to them shows after the
    // next version change.
    const GLint wrap = texture.wrapMode == engine::Texture::WrapMode::CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.Version();
    ++uploads_;
}

void TextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
