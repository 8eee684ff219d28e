/*
 * Wraps a TextLayout in a node, keeping the text's properties in the layout and copying the
 * resulting size to the node. The create overloads funnel into initWithString, and the setters
 * that can change the extent end in relayout().
 */
#include "engine/scene/Label.h"

#include "engine/render/Canvas.h"

namespace pk {

Label* Label::create() {
    return create("", "SANS_SERIF", 12);
}

// Centres the lines by default, unlike a bare TextLayout, which starts out left-aligned.
Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, {}, TextAlignment::Center, VerticalTextAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextAlignment hAlignment) {
    return create(text, fontName, fontSize, dimensions, hAlignment, VerticalTextAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
    auto* label = new Label();
    label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    label->autorelease();
    return label;
}

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment hAlignment,
                           VerticalTextAlignment vAlignment) {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    // These go to the layout directly rather than through the label's own setters, so the text is
    // measured once, after all the properties are in place.
    m_layout.setText(text);
    m_layout.setFontName(fontName);
    m_layout.setFontSize(fontSize);
    m_layout.setDimensions(dimensions);
    m_layout.setHorizontalAlignment(hAlignment);
    m_layout.setVerticalAlignment(vAlignment);
    relayout();
    return true;
}

// The node does not follow the layout by itself; without this call its content size, and with it
// the anchor position, would stay that of the old text. A box of {200, 0} gives a width of 200 and
// the height of the text.
void Label::relayout() {
    setContentSize(m_layout.contentSize());
}

void Label::setString(const std::string& text) {
    // Setting the same string again, as a score display may do every frame, costs only a
    // comparison.
    if (text != m_layout.text()) {
        m_layout.setText(text);
        relayout();
    }
}

void Label::setFontName(const std::string& fontName) {
    m_layout.setFontName(fontName);
    relayout();
}

void Label::setFontSize(float size) {
    m_layout.setFontSize(size);
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    m_layout.setDimensions(dimensions);
    relayout();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    m_layout.setHorizontalAlignment(alignment);
    relayout();
}

// No relayout() here: the alignment moves the text within the content box but does not change the
// size of the box.
void Label::setVerticalAlignment(VerticalTextAlignment alignment) {
    m_layout.setVerticalAlignment(alignment);
}

void Label::draw(Canvas& canvas, const RenderState& state) {
    canvas.drawText(m_layout, state.transform, state.opacity, state.color);
}

} // namespace pk
