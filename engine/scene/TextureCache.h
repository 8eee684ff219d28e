#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Texture2D.h"

#include <map>
#include <string>

namespace pk {

// Pictures loaded once and shared by every sprite that shows them. Names are looked up through
// the file utilities' search folders; a picture is kept under its resolved full path, so two
// names that reach the same file share one texture.
class TextureCache {
public:
    static TextureCache* sharedTextureCache();

    // The texture of a PNG or JPEG file; nullptr (and a log line) when it is missing or unreadable.
    Texture2D* addImage(const std::string& name);
    // Keeps a picture made in memory under `key` (replacing what was there).
    Texture2D* addImage(const Image& image, const std::string& key);
    // nullptr when not loaded.
    Texture2D* textureForKey(const std::string& name) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t count() const { return m_textures.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;

    std::map<std::string, RefPtr<Texture2D>> m_textures;
};

} // namespace pk
