#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Texture2D.h"

#include <cstddef>
#include <future>
#include <map>
#include <set>
#include <string>

namespace pk {

class Canvas;

// Pictures loaded once and shared by every sprite that shows them. Names are looked up through
// the file utilities' search folders; a picture is kept under its resolved full path, so two
// names that reach the same file share one texture.
//
// The cache holds its pictures to a byte budget (their pixels and the copies drawing keeps of
// them): past it, pictures that nothing but the cache holds go, the least recently drawn first,
// when a picture is added and when the screen changes. What a screen shows, or a sheet's frames
// hold, stays; a picture dropped is read again when it is asked for.
//
// A picture wanted soon can be read ahead on another thread (prefetch): the addImage that then
// asks for it finds it decoded, so no frame pays for its decoding.
class TextureCache {
public:
    static constexpr std::size_t kDefaultByteBudget = std::size_t(24) << 20;

    static TextureCache* sharedTextureCache();

    void setByteBudget(std::size_t bytes) { m_budget = bytes; }
    // The budget for a surface drawn at `scale` device pixels per design point: a picture's kept
    // copy at that scale holds scale² times its pixels, so the design-size budget grows with it.
    static std::size_t budgetForScale(float scale);
    std::size_t byteBudget() const { return m_budget; }
    std::size_t bytesHeld() const;
    // Drops unused pictures, least recently drawn first, until the cache is within its budget;
    // `spare` stays whatever happens.
    void trimToBudget(const Texture2D* spare = nullptr);

    // The texture of a PNG or JPEG file; nullptr (and a log line) when it is missing or unreadable.
    // A picture being read ahead is waited for rather than read again.
    Texture2D* addImage(const std::string& name);
    // Reads and decodes picture `name` on another thread, to be kept once it is ready (as just
    // drawn) if it fits the budget: other pictures read ahead and not asked for yet are not
    // dropped for it, one that does not fit is read when it is asked for, and none is read while
    // the pictures in use fill the budget. With `drawnOn`, a canvas at a scale other than 1, the
    // copy that canvas keeps of the whole picture drawn at its scale is made there too. Nothing
    // happens for a picture kept already or on its way; a missing or unreadable one is left for
    // addImage to report.
    void prefetch(const std::string& name, const Canvas* drawnOn = nullptr);
    // Pictures being read ahead, not yet kept.
    std::size_t prefetching() const { return m_prefetches.size(); }
    // Waits for the pictures being read ahead and keeps them.
    void finishPrefetching();
    // Keeps a picture made in memory under `key` (replacing what was there).
    Texture2D* addImage(const Image& image, const std::string& key);
    // nullptr when not loaded.
    Texture2D* textureForKey(const std::string& name) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    // Also waits for the pictures being read ahead and drops them.
    void removeAllTextures();
    std::size_t count() const { return m_textures.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;
    // Keeps the texture under `key` and trims to the budget, sparing it.
    void keep(const std::string& key, const RefPtr<Texture2D>& texture);
    Texture2D* keepDecoded(const std::string& path, const Image& image);
    // Keeps the pictures read ahead that are ready; with `wait`, waits for the others first.
    void collectPrefetched(bool wait = false);
    // trimToBudget; with `spareUnasked`, the pictures read ahead and not asked for yet stay too.
    void trim(const Texture2D* spare, bool spareUnasked);
    // Forgets the pictures read ahead that are no longer kept.
    void forgetDropped();
    // The bytes of the pictures something besides the cache holds.
    std::size_t bytesInUse() const;

    std::map<std::string, RefPtr<Texture2D>> m_textures;
    // By full path. A null picture: it could not be read, addImage tries and reports it.
    std::map<std::string, std::future<Image>> m_prefetches;
    // Keys of the pictures read ahead and kept, not asked for since.
    std::set<std::string> m_unasked;
    std::size_t m_budget = kDefaultByteBudget;
};

} // namespace pk
