/*
 * Builds sprites and keeps texture, region, rotation, trim offset and content size in step with
 * one another. The factories return an autoreleased sprite even when the init method they call
 * reports failure, so callers get an empty node rather than null. Texture and frame setup both
 * pass through the three-argument setTextureRect, which clears the offset and the cached frame, so
 * whatever depends on those must be set after it. draw() turns the resulting fields into one quad.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace pk {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    sprite->initWithFile(file);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new Sprite();
    sprite->initWithTexture(TextureCache::sharedTextureCache()->addImage(file), rect);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new Sprite();
    // A null texture must not be asked for its size; the empty rect gives content size zero.
    sprite->initWithTexture(texture, texture ? Rect({}, texture->getContentSize()) : Rect());
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* sprite = new Sprite();
    sprite->initWithTexture(texture, rect, rotated);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    sprite->initWithSpriteFrame(frame);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

bool Sprite::init() {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage(file);
    return initWithTexture(texture, texture ? Rect({}, texture->getContentSize()) : Rect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    init();
    m_texture = texture;
    setTextureRect(rect, rotated, rect.size);
    return texture != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    init();
    // init() has already run, so the sprite is still a usable, empty node when this returns false.
    if (!frame) {
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture.get()) {
        return;
    }
    m_texture = texture;
    m_frame.reset();
    // An existing region is kept: a sprite showing 32x32 pixels shows the same 32x32 area of the
    // new texture. Only when neither side is positive is the whole picture taken.
    if (texture && m_rect.size.width <= 0 && m_rect.size.height <= 0) {
        setTextureRect(Rect({}, texture->getContentSize()));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rotated = rotated;
    m_frameOffset = {};
    m_frame.reset();
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    // The frame may be the one m_frame holds, and setTextureRect releases that; without this
    // reference getOffset() could read a destroyed object.
    RefPtr<SpriteFrame> keep(frame);
    m_texture = frame->getTexture();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Must follow setTextureRect, which zeroes the offset.
    m_frameOffset = frame->getOffset();
    m_frame = frame;
}

// Builds the frame on first request and keeps it until the region or texture changes. The sprite
// owns the result; it is null without a texture.
SpriteFrame* Sprite::displayFrame() const {
    if (!m_frame && m_texture) {
        m_frame = SpriteFrame::create(m_texture.get(), m_rect, m_rotated, m_frameOffset, getContentSize());
    }
    return m_frame.get();
}

// Compares what is shown, not the pointer, so an equal frame built elsewhere matches. Trim offset
// and original size are not compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect &&
           frame->isRotated() == m_rotated;
}

// Centres the region in the box, then shifts it by the offset, negated on a flipped axis. With box
// 100x80, region 60x40 and offset (5,-3) the result is (25,17); with flipX, x becomes -5 + 20 =
// 15, which is the margin formerly on the right.
Point Sprite::getOffsetPosition() const {
    const Size& box = getContentSize();
    float x = (isFlipX() ? -m_frameOffset.x : m_frameOffset.x) + (box.width - m_rect.size.width) / 2;
    float y = (m_flipY ? -m_frameOffset.y : m_frameOffset.y) + (box.height - m_rect.size.height) / 2;
    return {x, y};
}

void Sprite::draw(Canvas& canvas, const RenderState& state) {
    if (!m_texture) {
        return;
    }
    ImageQuad quad;
    quad.source = m_rect;
    quad.rotated = m_rotated;
    quad.dest = {getOffsetPosition(), m_rect.size};
    quad.opacity = state.opacity;
    quad.tint = state.color;
    quad.flipX = isFlipX();
    quad.flipY = m_flipY;
    m_texture->markUsed();
    canvas.drawImage(m_texture->getImage(), state.transform, quad);
}

} // namespace pk
