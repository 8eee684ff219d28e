#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Texture2D.h"

namespace pk {

// One picture of a sheet: a region of a texture, in texture pixels with the origin at the top
// left. The region's size is the upright size; a rotated region is stored turned 90° clockwise
// and covers height x width pixels from its origin. Packers trim transparent borders: the
// original size is the untrimmed picture, and the offset (y up) moves the trimmed region's
// centre away from the original's centre.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Point& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

    // The stored region of a part of the upright picture (for slicing a rotated frame).
    Rect storedRegionOf(const Rect& uprightPart) const;

protected:
    SpriteFrame() = default;
    friend class SpriteFrameCache;

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Point m_offset;
    Size m_originalSize;
};

} // namespace pk
