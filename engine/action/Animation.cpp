/*
 * Builds the frame list that an Animate plays, with both ways of adding a frame ending in the same
 * null check.
 */
#include "engine/action/Animation.h"

#include "engine/scene/TextureCache.h"

namespace pk {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // A skipped null also shortens the duration: three pointers, one of them null, at a delay of
    // 0.1 last 0.2.
    if (frame) {
        m_frames.emplace_back(frame);
    }
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
    if (Texture2D* texture = TextureCache::sharedTextureCache()->addImage(file)) {
        // The rectangle spans the full content size, so the frame shows the whole texture.
        addSpriteFrame(SpriteFrame::create(texture, Rect({}, texture->getContentSize())));
    }
}

} // namespace pk
