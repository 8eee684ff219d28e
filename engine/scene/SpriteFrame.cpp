/*
 * Builds autoreleased frames that describe a region of a texture, and maps parts of the upright
 * picture to where they are stored in it.
 */
#include "engine/scene/SpriteFrame.h"

namespace pk {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame();
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

Rect SpriteFrame::storedRegionOf(const Rect& part) const {
    if (!m_rotated) {
        return {m_rect.origin + part.origin, part.size};
    }
    // Turned clockwise: upright x runs down the stored region, upright y runs right to left.
    float storedHeightOfUpright = m_rect.size.height;
    // With a 30x20 frame at (100,50), the part (0,0,10,5) gets x = 100 + 20 - 5 = 115 and y = 50;
    // the size stays upright, 10x5, as in the frame's own rect.
    return {m_rect.origin.x + storedHeightOfUpright - (part.origin.y + part.size.height),
            m_rect.origin.y + part.origin.x, part.size.width, part.size.height};
}

} // namespace pk
