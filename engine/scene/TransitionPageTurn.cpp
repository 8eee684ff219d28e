#include "engine/scene/TransitionPageTurn.h"

#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace pk {

namespace {

constexpr float kShadowWidth = 36;
constexpr int kShadowSteps = 12;
// How much of the page's picture shows through its back.
constexpr float kBackPaleness = 0.65f;

// A shadow fading from `alpha` at x0 to nothing at x1 (either direction).
void shade(Canvas& canvas, const AffineTransform& t, float x0, float x1, float height, float alpha) {
    for (int i = 0; i < kShadowSteps; ++i) {
        float a = x0 + (x1 - x0) * i / kShadowSteps;
        float b = x0 + (x1 - x0) * (i + 1) / kShadowSteps;
        float strength = alpha * (1 - (i + 0.5f) / kShadowSteps);
        canvas.fillRect(t, {std::min(a, b), 0, std::abs(b - a), height}, {0, 0, 0, 255}, strength);
    }
}

} // namespace

TransitionPageTurn::TransitionPageTurn() = default;
TransitionPageTurn::~TransitionPageTurn() = default;

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene, bool backwards) {
    auto* transition = new TransitionPageTurn();
    transition->initWithDuration(duration, scene, backwards);
    transition->autorelease();
    return transition;
}

bool TransitionPageTurn::initWithDuration(float duration, Scene* scene, bool backwards) {
    m_backwards = backwards;
    return TransitionScene::initWithDuration(duration, scene);
}

float TransitionPageTurn::foldAt(float progress) const {
    float width = Director::sharedDirector()->getWinSize().width;
    float turned = m_backwards ? 1 - progress : progress;
    return width * (1 - std::clamp(turned, 0.0f, 1.0f));
}

void TransitionPageTurn::drawTransition(Canvas& canvas, const RenderState& state, float progress) {
    // Forward the outgoing scene is the page and the incoming one lies under it; backwards the
    // incoming page is laid down over the outgoing one.
    Scene* page = m_backwards ? getInScene() : getOutScene();
    Scene* under = m_backwards ? getOutScene() : getInScene();
    Size win = Director::sharedDirector()->getWinSize();
    float fold = foldAt(progress);
    const AffineTransform& t = state.transform;

    if (under) {
        under->visit(canvas, state);
    }
    if (!page || fold <= 0) {
        return;
    }
    shade(canvas, t, fold, std::min(win.width, fold + kShadowWidth), win.height, 0.45f);

    // The page is drawn once, aside, and its picture shown twice.
    if (!m_page || m_page->pixelWidth() != canvas.pixelWidth() ||
        m_page->pixelHeight() != canvas.pixelHeight()) {
        m_page = std::make_unique<Canvas>(canvas.pixelWidth(), canvas.pixelHeight());
    }
    m_page->setDesignSize(canvas.designSize());
    m_page->clear({0, 0, 0, 0});
    page->visit(*m_page, state);
    Image picture = m_page->image();
    ImageQuad whole;
    whole.source = {0, 0, float(picture.width()), float(picture.height())};
    // The whole surface in design points, margins included.
    Point corner = canvas.toDesign({0, float(canvas.pixelHeight())});
    whole.dest = {corner, {canvas.pixelWidth() / canvas.scale(), canvas.pixelHeight() / canvas.scale()}};

    // The flat part of the page, left of the fold.
    canvas.pushClip(t, {0, 0, fold, win.height});
    canvas.drawImage(picture, AffineTransform::identity(), whole);
    canvas.popClip();

    // The lifted part, mirrored about the fold onto the flat part, seen from behind.
    float backLeft = std::max(0.0f, 2 * fold - win.width);
    if (fold - backLeft <= 0) {
        return;
    }
    shade(canvas, t, backLeft, std::max(0.0f, backLeft - kShadowWidth), win.height, 0.35f);
    canvas.pushClip(t, {backLeft, 0, fold - backLeft, win.height});
    canvas.drawImage(picture, AffineTransform{-1, 0, 0, 1, 2 * fold, 0}, whole);
    canvas.fillRect(t, {backLeft, 0, fold - backLeft, win.height}, {250, 248, 240, 255}, kBackPaleness);
    shade(canvas, t, fold, std::max(backLeft, fold - kShadowWidth), win.height, 0.25f);
    canvas.popClip();
}

} // namespace pk
