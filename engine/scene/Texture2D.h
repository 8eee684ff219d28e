#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <string>

namespace pk {

// A picture ready to draw. One pixel is one design point. The pixels are premultiplied.
class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(const Image& image);

    const Image& getImage() const { return m_image; }
    // Swaps the pixels (a render texture publishing a new frame keeps its texture object).
    void setImage(const Image& image) { m_image = image; }
    int getPixelsWide() const { return m_image.width(); }
    int getPixelsHigh() const { return m_image.height(); }
    Size getContentSize() const { return m_image.size(); }
    bool hasPremultipliedAlpha() const { return true; }
    // The full path it was loaded from, "" for pictures made in memory.
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }
    // Drawing marks its texture, so the cache drops the least recently drawn first.
    void markUsed() { m_lastUse = ++s_useClock; }
    std::uint64_t lastUse() const { return m_lastUse; }

protected:
    Texture2D() = default;
    // The cache holds its textures without an autorelease round.
    friend class TextureCache;

private:
    Image m_image;
    std::string m_path;
    std::uint64_t m_lastUse = 0;
    static inline std::uint64_t s_useClock = 0;
};

} // namespace pk
