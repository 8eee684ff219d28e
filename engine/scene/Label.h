#pragma once

#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

#include <string>

namespace pk {

// A text label drawn with a font face (TTF). Its content size is the laid-out text's (or the
// box given as dimensions); the anchor is the centre. The text is laid out once per change of
// text, font, size, box or alignment, never per frame. The node's colour tints the text
// (white by default) and its opacity fades it.
class Label : public Node {
public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextAlignment hAlignment);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = {}, TextAlignment hAlignment = TextAlignment::Center,
                        VerticalTextAlignment vAlignment = VerticalTextAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return m_layout.text(); }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_layout.fontName(); }
    void setFontSize(float size);
    float getFontSize() const { return m_layout.fontSize(); }
    // Zero width: one unwrapped block; zero height: as tall as the text.
    void setDimensions(const Size& dimensions);
    Size getDimensions() const { return m_layout.dimensions(); }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return m_layout.horizontalAlignment(); }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return m_layout.verticalAlignment(); }

    const TextLayout& getLayout() const { return m_layout; }
    void draw(Canvas& canvas, const RenderState& state) override;

protected:
    Label() = default;

private:
    void relayout();
    TextLayout m_layout;
};

} // namespace pk
