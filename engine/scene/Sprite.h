#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

#include <string>

namespace pk {

// A node showing a region of a texture: a whole picture file, a frame of a sheet, or a
// render texture's picture. Its content size is the frame's original (untrimmed) size and its
// anchor is the centre. It is drawn with its full transform, its opacity and its colour as a
// tint (white shows the picture as it is); flipX/flipY mirror the picture inside its box.
//
// A picture or frame that cannot be found gives an empty sprite (nothing drawn, size zero) and
// a log line, so a missing file never takes the screen down.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // A sprite without a region takes the whole new texture.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    // The region shown; the content size becomes the region's size (or `untrimmedSize`).
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rotated; }

    void setDisplayFrame(SpriteFrame* frame);
    // The frame shown now (the one last set, or one describing the texture region).
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipY() const { return m_flipY; }
    // Where the (trimmed) region sits inside the content box, flips included.
    Point getOffsetPosition() const;

    void draw(Canvas& canvas, const RenderState& state) override;

protected:
    Sprite() = default;

private:
    RefPtr<Texture2D> m_texture;
    mutable RefPtr<SpriteFrame> m_frame;
    Rect m_rect;
    bool m_rotated = false;
    Point m_frameOffset;
    bool m_flipY = false;
};

} // namespace pk
