#pragma once

#include "engine/scene/Layer.h"

namespace pk {

// A layer filled with one colour at an opacity (the colour's alpha), over its content size:
// the whole design area unless a size is given. Its opacity is the fill's alpha and does not
// cascade to children (a dimming overlay does not dim the pop-up placed on it).
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    Color4B getColor4B() const;

    void draw(Canvas& canvas, const RenderState& state) override;

    // How colour layers are painted; the render backend installs it (none: nothing is drawn).

protected:
    LayerColor() = default;
};

} // namespace pk
