/*
 * Builds a touch-swallowing layer with a turning image, a label or both, standing on a rounded
 * square sized from them. A change of image, message or scale first rebuilds the square and then
 * centres the content again; a new image or message also goes through startAnimation(), which
 * starts or stops the turning. The ring and square pictures are drawn into render textures on
 * first use and later found in the texture cache, under keys made from their dimensions.
 */
#include "game/util/Indicator.h"

#include "engine/render/Canvas.h"
#include "engine/scene/DrawPrimitives.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr pk::Color4B kOpaqueWhite{255, 255, 255, 255};

// Bars of the ring, each turned this much further counter-clockwise.
constexpr int kSpinnerBars = 1000;
// 1000 bars at 0.36 degrees each close exactly one full turn of 360.
constexpr float kSpinnerStepDegrees = -0.36f;

// Pictures drawn in memory are kept in the texture cache under names no file can have, so a
// memory purge drops them like any other picture and they are simply drawn again.
std::string spinnerKey(float size) {
    // Nine significant digits tell any two floats apart, so two different sizes never share a key.
    char key[64];
    std::snprintf(key, sizeof key, "#Indicator.spinner:%.9g", size);
    return key;
}

std::string baseKey(int width, int height, float radius) {
    char key[80];
    std::snprintf(key, sizeof key, "#Indicator.base:%dx%d:%.9g", width, height, radius);
    return key;
}

// Takes the finished picture out of the render texture, so that later drawing into a reused
// render texture can never change a picture that screens share.
pk::Texture2D* keep(pk::RenderTexture* target, const std::string& key) {
    return pk::TextureCache::sharedTextureCache()->addImage(target->newImage(), key);
}

pk::Texture2D* drawSpinner(float d) {
    int barWidth = int(d);
    int barHeight = int(d / 20);
    pk::RenderTexture* bar = pk::RenderTexture::create(barWidth, barHeight);
    bar->beginWithClear(0, 0, 0, 0);
    // Only the outer third of the bar is painted, which leaves the middle of the ring empty: for d
    // = 50, x runs from about 33.3 to 50.
    pk::DrawPrimitives::drawSolidRect(*bar->getCanvas(), pk::RenderState::root(), {2 * d / 3, 0}, {d, d / 20},
                                      kOpaqueWhite);
    bar->end();

    pk::Sprite* stroke = pk::Sprite::createWithTexture(bar->getTexture());
    // The bar turns about the middle of its left end, and that point sits at the centre of the 2d
    // square, so the painted part sweeps the radii from 2d/3 to d.
    stroke->setAnchorPoint({0, 0.5f});
    stroke->setPosition(d, d);

    pk::RenderTexture* ring = pk::RenderTexture::create(int(2 * d), int(2 * d));
    ring->beginWithClear(0, 0, 0, 0);
    for (int i = 0; i < kSpinnerBars; ++i) {
        stroke->setRotation(kSpinnerStepDegrees * float(i));
        // Opacity climbs with i: bar 0 gets int(2.55) = 2 and bar 500 gets 130. The last bar would
        // reach 257, which would wrap to 1 in an unsigned char, hence the cap at 255.
        stroke->setOpacity(static_cast<unsigned char>(std::min(255, int((i + 10) * 0.255))));
        ring->renderNode(stroke);
    }
    ring->end();
    return keep(ring, spinnerKey(d));
}

} // namespace

Indicator* Indicator::create(pk::Sprite* image, const char* message, const pk::Color4B& color) {
    auto* indicator = new Indicator();
    // Until autorelease() the object belongs to this function alone, so a failed init deletes it
    // directly.
    if (!indicator->initWithMessage(image, message, color)) {
        delete indicator;
        return nullptr;
    }
    indicator->autorelease();
    return indicator;
}

Indicator* Indicator::create(const char* imageFileName, const char* message, const pk::Color4B& color) {
    return create(imageFileName && *imageFileName ? pk::Sprite::create(imageFileName) : nullptr, message,
                  color);
}

bool Indicator::initWithMessage(pk::Sprite* image, const char* message, const pk::Color4B& color) {
    if (!initWithColor(color)) {
        return false;
    }
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // With both an image and a message the square is built twice: setImage() fits it to the image,
    // then setMessage() fits it to the larger of the two. A null message leaves the first result
    // standing.
    setImage(image);
    setMessage(message);
    return true;
}

bool Indicator::initWithMessage(const char* imageFileName, const char* message, const pk::Color4B& color) {
    return initWithMessage(imageFileName && *imageFileName ? pk::Sprite::create(imageFileName) : nullptr,
                           message, color);
}

Indicator::~Indicator() = default;

bool Indicator::touchBegan(pk::Touch*) {
    return true;
}

// Null takes the image away: the square then shrinks to the message or disappears with it, and
// startAnimation() stops the timer.
void Indicator::setImage(pk::Sprite* image) {
    if (m_image) {
        m_image->removeFromParentAndCleanup(true);
    }
    m_image = image;
    if (image) {
        // m_image already holds a reference here, so detaching the image from another parent
        // cannot free it before addChild().
        if (image->getParent()) {
            image->removeFromParentAndCleanup(false);
        }
        image->setScale(m_indicatorScale);
        addChild(image);
    }
    addBaseSprite();
    updateLayout();
    startAnimation(0);
}

void Indicator::setMessage(const char* text) {
    if (!text) {
        return;
    }
    if (m_messageLabel) {
        m_messageLabel->removeFromParentAndCleanup(true);
    }
    m_messageLabel = pk::Label::create(text, kFontName, kFontSize);
    m_messageLabel->setScale(m_indicatorScale);
    addChild(m_messageLabel.get());
    addBaseSprite();
    updateLayout();
    startAnimation(0);
}

void Indicator::setIndicatorScale(float scale) {
    m_indicatorScale = scale;
    if (m_image) {
        m_image->setScale(scale);
    }
    if (m_messageLabel) {
        m_messageLabel->setScale(scale);
    }
    addBaseSprite();
    updateLayout();
}

// Serves as both the starter and the timer callback: each call turns the image one step and
// schedules itself again. At 3 degrees every 0.1 seconds a full turn takes 120 steps, about 12
// seconds. Without an image it takes itself off the schedule.
void Indicator::startAnimation(float) {
    if (!m_image) {
        unschedule(schedule_selector(Indicator::startAnimation));
        return;
    }
    m_image->setRotation(m_image->getRotation() + kTurnDegrees);
    schedule(schedule_selector(Indicator::startAnimation), kTurnInterval);
}

void Indicator::updateLayout() {
    const pk::Size& size = getContentSize();
    pk::Point centre{size.width / 2, size.height / 2};
    if (m_image) {
        m_image->setAnchorPoint({0.5f, 0.5f});
        m_image->setPosition(centre);
    }
    if (m_messageLabel) {
        m_messageLabel->setPosition(centre);
    }
}

void Indicator::addBaseSprite() {
    if (!m_image && !m_messageLabel) {
        // Nothing to stand behind any more.
        removeBaseSprite();
        return;
    }
    // The square is replaced, not resized, because its texture and corner radius depend on the
    // content's size.
    removeBaseSprite();
    // The scale is taken as an absolute value so that a mirrored node, with a negative scale,
    // still counts with its full size.
    auto largerSide = [](const pk::Node* node) {
        const pk::Size& size = node->getContentSize();
        return std::max(size.width * std::fabs(node->getScaleX()),
                        size.height * std::fabs(node->getScaleY()));
    };
    float a = m_image ? largerSide(m_image.get()) : 0;
    if (m_messageLabel) {
        a = std::max(a, largerSide(m_messageLabel.get()));
    }
    pk::Size square{a + kBasePadding, a + kBasePadding};
    // The corner radius is a share of the content without its padding. An unscaled ring from
    // createSpinnner(50) is 100 wide, which gives a 120 by 120 square with corners of radius 10.
    pk::Texture2D* texture = createBaseTexture(square, a * kBaseCornerShare);
    pk::SpriteFrame* frame = pk::SpriteFrame::create(texture, {{0, 0}, texture->getContentSize()});
    m_baseSprite = pk::Scale9Sprite::createWithSpriteFrame(frame);
    m_baseSprite->setPreferredSize(square);
    // The cached picture is plain white and shared, so colour and opacity are set on the sprite
    // and the texture stays untouched.
    m_baseSprite->setColor({0, 0, 0});
    m_baseSprite->setOpacity(kBaseOpacity);
    const pk::Size& size = getContentSize();
    // updateLayout() does not move the square, so it has to be centred here.
    m_baseSprite->setPosition(size.width / 2, size.height / 2);
    addChild(m_baseSprite.get(), kBaseZOrder);
}

void Indicator::removeBaseSprite() {
    if (m_baseSprite) {
        m_baseSprite->removeFromParentAndCleanup(true);
        m_baseSprite = nullptr;
    }
}

pk::Texture2D* Indicator::createBaseTexture(const pk::Size& size, float radius) {
    int w = int(size.width);
    int h = int(size.height);
    std::string key = baseKey(w, h, radius);
    if (pk::Texture2D* cached = pk::TextureCache::sharedTextureCache()->textureForKey(key)) {
        return cached;
    }
    float r = radius;
    float fw = float(w);
    float fh = float(h);
    pk::RenderTexture* target = pk::RenderTexture::create(w, h);
    target->beginWithClear(0, 0, 0, 0);
    pk::Canvas& canvas = *target->getCanvas();
    const pk::RenderState root = pk::RenderState::root();
    for (pk::Point centre : {pk::Point{r, r}, {r, fh - r}, {fw - r, r}, {fw - r, fh - r}}) {
        pk::DrawPrimitives::drawSolidCircle(canvas, root, centre, r, kCircleSegments, kOpaqueWhite);
    }
    // The two overlapping rectangles fill everything but the four r by r corners, which the
    // circles round off. For a 120 square with r = 10 they measure 120 by 100 and 100 by 120.
    pk::DrawPrimitives::drawSolidRect(canvas, root, {0, r}, {fw, fh - r}, kOpaqueWhite);
    pk::DrawPrimitives::drawSolidRect(canvas, root, {r, 0}, {fw - r, fh}, kOpaqueWhite);
    target->end();
    return keep(target, key);
}

pk::Sprite* Indicator::createSpinnner(float size) {
    // Written as a negation so that NaN also ends up here; a test for size <= 0 would let it
    // through to the drawing code.
    if (!(size > 0)) {
        return pk::Sprite::create();
    }
    pk::Texture2D* texture = pk::TextureCache::sharedTextureCache()->textureForKey(spinnerKey(size));
    return pk::Sprite::createWithTexture(texture ? texture : drawSpinner(size));
}
