/*
 * Keeps decoded pictures in m_textures and hands out plain pointers to textures it holds a
 * reference on. A request by name tries the kept pictures, then the ones worker threads are
 * decoding, then the file. Futures wait in m_prefetches until a later addImage by name, prefetch
 * or finishPrefetching collects them on the calling thread, which alone changes the maps.
 * m_unasked marks pictures read ahead and not yet requested, so that one read ahead does not push
 * out another.
 */
#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageQuad.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

namespace pk {

TextureCache* TextureCache::sharedTextureCache() {
    // Made on first use and not deleted at exit, so no texture is released during static
    // destruction.
    static TextureCache* cache = new TextureCache();
    return cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(name);
    // A key given to an in-memory picture reaches no file, so the name itself is the key then.
    return path.empty() ? name : path;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    // Finished read-aheads move into m_textures first, where the lookups below can find them.
    if (!m_prefetches.empty()) {
        collectPrefetched();
    }
    if (name.empty()) {
        return nullptr;
    }
    // The name as given comes first: it finds in-memory keys and full paths without a folder
    // search.
    if (auto it = m_textures.find(name); it != m_textures.end()) {
        // Once asked for, the picture loses the protection trim gives to unasked ones.
        m_unasked.erase(name);
        return it->second.get();
    }
    std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(name);
    if (path.empty()) {
        Log::error("TextureCache: missing picture " + name);
        return nullptr;
    }
    if (auto it = m_textures.find(path); it != m_textures.end()) {
        m_unasked.erase(path);
        return it->second.get();
    }
    // Still decoding: get() blocks until the worker is done and empties the future, so the entry
    // must go. A null image falls through to the ordinary read, which logs the reason.
    if (auto it = m_prefetches.find(path); it != m_prefetches.end()) {
        Image image = it->second.get();
        m_prefetches.erase(it);
        if (!image.isNull()) {
            return keepDecoded(path, image);
        }
    }
    std::vector<unsigned char> data = FileUtils::sharedFileUtils()->getDataFromFile(path);
    std::string error;
    Image image = Image::decode(data.data(), data.size(), &error);
    if (image.isNull()) {
        Log::error("TextureCache: cannot read " + path + ": " + error);
        return nullptr;
    }
    return keepDecoded(path, image);
}

// The returned pointer outlives the local RefPtr because the map holds its own reference, and
// keep() spares this texture while it trims.
Texture2D* TextureCache::keepDecoded(const std::string& path, const Image& image) {
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    texture->setImage(image);
    texture->setPath(path);
    keep(path, texture);
    return texture.get();
}

void TextureCache::prefetch(const std::string& name, const Canvas* drawnOn) {
    collectPrefetched();
    if (name.empty() || m_textures.count(name)) {
        return;
    }
    std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(name);
    // A path already on its way must not be started again: overwriting a future from std::async
    // blocks until its worker ends.
    if (path.empty() || m_textures.count(path) || m_prefetches.count(path)) {
        return;
    }
    // Already full of pictures in use: it could not be kept, so it is not read for nothing.
    if (bytesInUse() >= m_budget) {
        return;
    }
    // The worker touches nothing shared: the file, its own pixels and its own canvas.
    const bool scaled = drawnOn && drawnOn->scale() != 1;
    // Plain numbers are copied out because the worker may run after drawnOn has changed or gone.
    const int width = scaled ? drawnOn->pixelWidth() : 0;
    const int height = scaled ? drawnOn->pixelHeight() : 0;
    const Size design = scaled ? drawnOn->designSize() : Size();
    auto read = [path, scaled, width, height, design]() noexcept {
        // Out of memory or threads it is simply not read ahead: addImage reads it as usual.
        try {
            std::string data;
            if (!FileUtils::readFile(path, data)) {
                return Image();
            }
            Image image = Image::decode(data.data(), data.size());
            if (scaled && !image.isNull()) {
                // Drawn once as a sprite at that scale draws it, the canvas keeps the scaled copy
                // with the picture, which the frame that shows it then only blits.
                Canvas canvas(width, height);
                canvas.setDesignSize(design);
                ImageQuad quad;
                quad.source = {{0, 0}, image.size()};
                quad.dest = quad.source;
                canvas.drawImage(image, AffineTransform::identity(), quad);
            }
            return image;
        } catch (const std::exception&) {
            return Image();
        }
    };
    try {
        // The async policy is needed: a deferred task would never report ready to the poll in
        // collectPrefetched.
        m_prefetches[path] = std::async(std::launch::async, std::move(read));
    } catch (const std::exception&) {
        // No entry may stay without a worker behind it, since wait_for and get need a valid
        // future.
        m_prefetches.erase(path);
    }
}

void TextureCache::collectPrefetched(bool wait) {
    for (auto it = m_prefetches.begin(); it != m_prefetches.end();) {
        // A zero wait only polls, so without `wait` no frame stalls on an unfinished decode.
        if (!wait && it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        Image image = it->second.get();
        std::string path = it->first;
        it = m_prefetches.erase(it);
        // A texture kept under this path meanwhile stays, as sprites may already share it.
        if (image.isNull() || m_textures.count(path)) {
            continue;
        }
        auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
        texture->setImage(image);
        texture->setPath(path);
        texture->markUsed();
        m_textures[path] = texture;
        // Room is made from the pictures nothing wants, never from another one read ahead; one
        // that does not fit even so is let go, and read when it is asked for.
        trim(texture.get(), true);
        // With a budget of 24 MB, 20 MB in use and 6 MB read ahead, trim finds nothing to drop at
        // 26 MB, so the new picture goes again.
        if (bytesHeld() > m_budget) {
            m_textures.erase(path);
        } else {
            m_unasked.insert(path);
        }
    }
}

void TextureCache::finishPrefetching() {
    collectPrefetched(true);
}

// The texture's path stays empty. Whoever holds a texture replaced under this key keeps the old
// one.
Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (image.isNull() || key.empty()) {
        return nullptr;
    }
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    texture->setImage(image);
    keep(key, texture);
    return texture.get();
}

// Only looks: it reads no file, collects no read-ahead and leaves m_unasked alone, so a picture
// still being decoded gives nullptr.
Texture2D* TextureCache::textureForKey(const std::string& name) const {
    if (auto it = m_textures.find(name); it != m_textures.end()) {
        return it->second.get();
    }
    if (auto it = m_textures.find(keyFor(name)); it != m_textures.end()) {
        return it->second.get();
    }
    return nullptr;
}

// Compares pointers through the whole map, so each key of the texture goes. Other holders keep it
// alive.
void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        it = it->second.get() == texture ? m_textures.erase(it) : std::next(it);
    }
    forgetDropped();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (m_textures.erase(name) == 0) {
        m_textures.erase(keyFor(name));
    }
    forgetDropped();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the map's own reference. The budget plays no part here, and unasked
        // read-aheads go too.
        it = it->second->referenceCount() == 1 ? m_textures.erase(it) : std::next(it);
    }
    forgetDropped();
}

void TextureCache::keep(const std::string& key, const RefPtr<Texture2D>& texture) {
    // The newest picture counts as just drawn: it is wanted now.
    texture->markUsed();
    m_textures[key] = texture;
    trimToBudget(texture.get());
}

std::size_t TextureCache::budgetForScale(float scale) {
    // Scale 2 gives 24 MB × 4 = 96 MB; scale 0.5 is raised to 1 and keeps 24 MB.
    const double factor = std::max(1.0, static_cast<double>(scale));
    return static_cast<std::size_t>(static_cast<double>(kDefaultByteBudget) * factor * factor);
}

// Summed afresh on each call, because a picture's bytes grow when drawing keeps a scaled copy with
// it.
std::size_t TextureCache::bytesHeld() const {
    std::size_t bytes = 0;
    const Texture2D* last = nullptr;
    for (const auto& [key, texture] : m_textures) {
        if (texture.get() != last) {
            bytes += texture->getImage().bytes();
        }
        last = texture.get();
    }
    return bytes;
}

std::size_t TextureCache::bytesInUse() const {
    std::map<const Texture2D*, unsigned> keys;
    for (const auto& [key, texture] : m_textures) {
        ++keys[texture.get()];
    }
    std::size_t bytes = 0;
    for (const auto& [texture, count] : keys) {
        // More references than keys means an outside holder: two keys and three references leave
        // one.
        if (texture->referenceCount() > count) {
            bytes += texture->getImage().bytes();
        }
    }
    return bytes;
}

void TextureCache::trimToBudget(const Texture2D* spare) {
    trim(spare, false);
}

// Must follow each removal from m_textures: a stale key here would shield a later picture loaded
// under the same path.
void TextureCache::forgetDropped() {
    std::erase_if(m_unasked, [this](const std::string& key) { return !m_textures.count(key); });
}

// Drops only textures held by nothing but the map. When those run out the cache may stay over its
// budget, which collectPrefetched checks for afterwards.
void TextureCache::trim(const Texture2D* spare, bool spareUnasked) {
    std::size_t held = bytesHeld();
    if (held <= m_budget) {
        return;
    }
    std::set<const Texture2D*> unasked;
    if (spareUnasked) {
        for (const std::string& key : m_unasked) {
            if (auto it = m_textures.find(key); it != m_textures.end()) {
                unasked.insert(it->second.get());
            }
        }
    }
    // Only the cache's own references: each key holds one.
    std::map<const Texture2D*, unsigned> keys;
    for (const auto& [key, texture] : m_textures) {
        ++keys[texture.get()];
    }
    std::vector<const Texture2D*> unused;
    for (const auto& [texture, count] : keys) {
        if (texture->referenceCount() == count && texture != spare && !unasked.count(texture)) {
            unused.push_back(texture);
        }
    }
    std::sort(unused.begin(), unused.end(),
              [](const Texture2D* a, const Texture2D* b) { return a->lastUse() < b->lastUse(); });
    // Holding 30 MB against 24 MB with three unused pictures of 4 MB, the two least recently drawn
    // go (26, then 22) and the third stays.
    for (const Texture2D* texture : unused) {
        if (held <= m_budget) {
            break;
        }
        // The size is taken before the erase below, which frees the texture. The min keeps the
        // unsigned total from wrapping below zero.
        held -= std::min(held, texture->getImage().bytes());
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            it = it->second.get() == texture ? m_textures.erase(it) : std::next(it);
        }
    }
    forgetDropped();
}

void TextureCache::removeAllTextures() {
    for (auto& [path, image] : m_prefetches) {
        // Waits so that no worker is still running on return; the decoded pictures are discarded
        // without reaching m_textures.
        image.wait();
    }
    m_prefetches.clear();
    m_textures.clear();
    m_unasked.clear();
}

} // namespace pk
