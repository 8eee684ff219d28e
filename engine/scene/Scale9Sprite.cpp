/*
 * Draws one sprite frame as up to nine quads so that it fills the node's content size. The
 * factories resolve a file, a frame or a cached frame name to a SpriteFrame and pass through
 * createWithSpriteFrame. Setting a frame resets the content size to the picture's own, so a
 * stretched size has to be set afterwards. Nothing is cached between frames: draw() works out the
 * slices from the current frame, insets and size.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/render/Canvas.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>

namespace pk {

namespace {

// Gives null when the texture does not load. A missing rect, or one without positive width,
// selects the whole picture.
SpriteFrame* frameOfFile(const std::string& file, const Rect* rect) {
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage(file);
    if (!texture) {
        return nullptr;
    }
    return SpriteFrame::create(texture,
                               rect && rect->size.width > 0 ? *rect : Rect({}, texture->getContentSize()));
}

} // namespace

Scale9Sprite* Scale9Sprite::create() {
    return createWithSpriteFrame(nullptr);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return createWithSpriteFrame(frameOfFile(file, nullptr));
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return createWithSpriteFrame(frameOfFile(file, &rect), capInsets);
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    return createWithSpriteFrame(frameOfFile(file, nullptr), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    // The result is ignored: a null frame still yields a sprite, which has zero size and draws
    // nothing until setSpriteFrame gives it a picture.
    sprite->initWithSpriteFrame(frame, capInsets);
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name),
                                 capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    m_capInsets = capInsets;
    setSpriteFrame(frame);
    return frame != nullptr;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    m_frame = frame;
    setContentSize(getOriginalSize());
}

Size Scale9Sprite::getOriginalSize() const {
    return m_frame ? m_frame->getRect().size : Size{};
}

void Scale9Sprite::draw(Canvas& canvas, const RenderState& state) {
    if (!m_frame || !m_frame->getTexture()) {
        return;
    }
    Size picture = getOriginalSize();
    Rect insets = m_capInsets;
    if (insets.size.width <= 0 || insets.size.height <= 0) {
        // A 90 x 60 picture gets a 30 x 20 centre at (30, 20).
        insets = {picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3};
    }
    // Source columns and rows of the upright picture (rows from the top).
    float srcX[4] = {0, insets.minX(), insets.maxX(), picture.width};
    float srcY[4] = {0, insets.minY(), insets.maxY(), picture.height};
    // Insets reaching past the picture stop at its edge: x 80, width 40 in a 100-wide picture
    // gives cuts at 80 and 100, so the right cap is empty.
    for (int i = 1; i < 3; ++i) {
        srcX[i] = std::clamp(srcX[i], 0.0f, picture.width);
        srcY[i] = std::clamp(srcY[i], 0.0f, picture.height);
    }
    srcX[2] = std::max(srcX[1], srcX[2]);
    srcY[2] = std::max(srcY[1], srcY[2]);

    // Destination edges in node space; caps shrink evenly when the size cannot hold them.
    const Size& size = getContentSize();
    // With caps of 30 and 30, a total of 200 gives edges 0, 30, 170, 200. A total of 30 halves the
    // caps to 0, 15, 15, 30, leaving no centre.
    auto edges = [](float lead, float trail, float total, float out[4]) {
        float caps = lead + trail;
        float k = caps > total && caps > 0 ? total / caps : 1;
        out[0] = 0;
        out[1] = lead * k;
        out[2] = total - trail * k;
        out[3] = total;
    };
    float dstX[4], dstFromTop[4];
    edges(srcX[1], picture.width - srcX[2], size.width, dstX);
    edges(srcY[1], picture.height - srcY[2], size.height, dstFromTop);

    ImageQuad quad;
    quad.rotated = m_frame->isRotated();
    quad.opacity = state.opacity;
    quad.tint = state.color;
    quad.hardEdges = true;
    m_frame->getTexture()->markUsed();
    const Image& image = m_frame->getTexture()->getImage();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect part(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            float w = dstX[col + 1] - dstX[col];
            float h = dstFromTop[row + 1] - dstFromTop[row];
            // Empty slices are normal here: a cap cut away by the insets, or a centre squeezed out
            // by a small size.
            if (part.size.width <= 0 || part.size.height <= 0 || w <= 0 || h <= 0) {
                continue;
            }
            quad.source = m_frame->storedRegionOf(part);
            // Rows count down from the top but node space counts up from the bottom: in a 100-high
            // node, a 20-high top row starts at y = 80.
            quad.dest = {dstX[col], size.height - dstFromTop[row + 1], w, h};
            canvas.drawImage(image, state.transform, quad);
        }
    }
}

} // namespace pk
