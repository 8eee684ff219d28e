/*
 * Loads pictures from files and keeps one texture per key in m_textures. For a file, addImage
 * tries the name as given, then its resolved full path, and decodes only when both miss;
 * textureForKey and removeTextureForKey try the two in the same order. The map holds a reference
 * to each texture, and callers get a plain pointer that they must retain to keep it beyond
 * removal.
 */
#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace pk {

TextureCache* TextureCache::sharedTextureCache() {
    static TextureCache* cache = new TextureCache();
    return cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(name);
    return path.empty() ? name : path;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    // A direct hit serves full paths and the keys of pictures made in memory, and saves resolving
    // the path.
    if (auto it = m_textures.find(name); it != m_textures.end()) {
        return it->second.get();
    }
    std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(name);
    if (path.empty()) {
        Log::error("TextureCache: missing picture " + name);
        return nullptr;
    }
    if (auto it = m_textures.find(path); it != m_textures.end()) {
        return it->second.get();
    }
    std::vector<unsigned char> data = FileUtils::sharedFileUtils()->getDataFromFile(path);
    std::string error;
    Image image = Image::decode(data.data(), data.size(), &error);
    if (image.isNull()) {
        Log::error("TextureCache: cannot read " + path + ": " + error);
        return nullptr;
    }
    // Adopting takes over the object's first reference, so after the return the map's is the only
    // one, which removeUnusedTextures relies on.
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    texture->setImage(image);
    texture->setPath(path);
    m_textures[path] = texture;
    return texture.get();
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (image.isNull() || key.empty()) {
        return nullptr;
    }
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    texture->setImage(image);
    m_textures[key] = texture;
    return texture.get();
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    if (auto it = m_textures.find(name); it != m_textures.end()) {
        return it->second.get();
    }
    if (auto it = m_textures.find(keyFor(name)); it != m_textures.end()) {
        return it->second.get();
    }
    return nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        it = it->second.get() == texture ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (m_textures.erase(name) == 0) {
        m_textures.erase(keyFor(name));
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the map's own reference. Sprite frames hold their texture, so unused
        // frames have to be dropped first for their textures to go.
        it = it->second->referenceCount() == 1 ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

} // namespace pk
