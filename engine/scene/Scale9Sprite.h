#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <string>

namespace pk {

// A picture cut into nine slices by its cap insets (the centre slice, in picture pixels from
// the picture's top-left corner) and stretched to any content size: the corners keep their
// size, the edges stretch along their side and the centre both ways. Zero insets take the
// middle third. A size smaller than the corners shrinks them evenly. Anchor at the centre.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    void setCapInsets(const Rect& capInsets) { m_capInsets = capInsets; }
    const Rect& getCapInsets() const { return m_capInsets; }
    // The picture's own size.
    Size getOriginalSize() const;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    void draw(Canvas& canvas, const RenderState& state) override;

protected:
    Scale9Sprite() = default;

private:
    RefPtr<SpriteFrame> m_frame;
    Rect m_capInsets;
};

} // namespace pk
