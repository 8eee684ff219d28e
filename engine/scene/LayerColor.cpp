/*
 * Fills the layer's content rectangle with one colour. It has no fields of its own: the RGB lives
 * in the node's colour, the alpha in its opacity and the extent in its content size, so Node's
 * setters change the next draw. The create functions all end in the sized initWithColor.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"

namespace pk {

LayerColor* LayerColor::create() {
    return create(Color4B{0, 0, 0, 0});
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    layer->initWithColor(color);
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::sharedDirector()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Must come first: Layer::init sets the content size to the window's, which would overwrite
    // the size given here.
    Layer::init();
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // The alpha is the fill's, not a fade of whatever sits on the layer.
    setCascadeOpacityEnabled(false);
    setContentSize({width, height});
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize({width, getContentSize().height});
}

void LayerColor::changeHeight(float height) {
    setContentSize({getContentSize().width, height});
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize({width, height});
}

Color4B LayerColor::getColor4B() const {
    const Color3B& c = getColor();
    return {c.r, c.g, c.b, getOpacity()};
}

void LayerColor::draw(Canvas& canvas, const RenderState& state) {
    if (state.opacity > 0) {
        const Size& size = getContentSize();
        // The alpha travels only as the opacity argument. Alpha 128 under a parent passing 1 gives
        // 128/255, about 0.5; the colour's own alpha is 255 so that it does not count twice.
        canvas.fillRect(state.transform, {0, 0, size.width, size.height},
                        {state.color.r, state.color.g, state.color.b, 255}, state.opacity);
    }
}

} // namespace pk
