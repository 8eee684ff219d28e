/*
 * Draws nodes into an off-screen canvas and shows the result through a child sprite whose texture
 * is made from the canvas's image. The usual order is begin, renderNode, end, where end hands the
 * image to the texture again. begin and end otherwise only set a flag: drawing outside them logs a
 * warning but still happens.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace pk {

namespace {

unsigned char unit(float v) {
    // Out-of-range input is clamped before scaling: 0.5 gives 127.5, rounded to 128, and 2.0 gives
    // 255.
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

} // namespace

RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new RenderTexture();
    texture->initWithWidthAndHeight(width, height);
    texture->autorelease();
    return texture;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    Node::init();
    // Sizes below 1 become 1, so the canvas exists even when this returns false; create ignores
    // that result.
    m_canvas = std::make_unique<Canvas>(std::max(1, width), std::max(1, height));
    m_canvas->clear({0, 0, 0, 0});
    Texture2D* texture = Texture2D::createWithImage(m_canvas->image());
    // On a repeated init the old sprite still belongs to the previous canvas, so it is replaced.
    if (m_sprite) {
        removeChild(m_sprite.get());
    }
    m_sprite = Sprite::createWithTexture(texture);
    addChild(m_sprite.get());
    setContentSize({float(m_canvas->pixelWidth()), float(m_canvas->pixelHeight())});
    return width > 0 && height > 0;
}

void RenderTexture::begin() {
    m_drawing = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    m_canvas->clear({unit(r), unit(g), unit(b), unit(a)});
}

void RenderTexture::renderNode(Node* node) {
    if (!node) {
        return;
    }
    if (!m_drawing) {
        Log::warning("RenderTexture: drawing outside begin()/end()");
    }
    // Starting from the root state, the node's own position, scale and opacity count but those of
    // its ancestors do not.
    node->visit(*m_canvas, RenderState::root());
}

void RenderTexture::renderRunningScene() {
    renderNode(Director::sharedDirector()->getRunningScene());
}

void RenderTexture::end() {
    m_drawing = false;
    // The texture shares the canvas's pixels; refreshing the handle drops stale caches.
    if (Texture2D* texture = getTexture()) {
        texture->setImage(m_canvas->image());
    }
}

Image RenderTexture::newImage() const {
    return m_canvas->snapshot();
}

bool RenderTexture::saveToFile(const std::string& name, Format format) const {
    // Only a leading slash marks a full path; other names go under the writable path. The format
    // argument alone picks the encoding, whatever the name's extension.
    std::string path =
        !name.empty() && name[0] == '/' ? name : FileUtils::sharedFileUtils()->getWritablePath() + name;
    Image image = m_canvas->image();
    bool ok = format == Format::PNG ? image.savePng(path) : image.saveJpeg(path);
    if (!ok) {
        Log::error("RenderTexture: cannot save " + path);
    }
    return ok;
}

} // namespace pk
