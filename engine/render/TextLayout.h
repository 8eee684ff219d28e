#pragma once

#include "engine/base/Geometry.h"

#include <memory>
#include <string>

namespace pk {

class Canvas;

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

// A block of text laid out once and drawn many times. Sizes are in points, which the canvas
// maps one to one onto design units. The layout is rebuilt lazily, only after a property
// changes, so measuring or drawing an unchanged block costs nothing extra.
class TextLayout {
public:
    TextLayout();
    TextLayout(std::string text, std::string fontName, float fontSize);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    void setText(const std::string& text);
    const std::string& text() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& fontName() const { return m_fontName; }
    void setFontSize(float points);
    float fontSize() const { return m_fontSize; }
    // A box of zero width lays the text out unwrapped; a zero height takes the text's height.
    void setDimensions(Size box);
    Size dimensions() const { return m_box; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment horizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment verticalAlignment() const { return m_vAlign; }
    void setColor(Color3B color) { m_color = color; }
    Color3B color() const { return m_color; }

    // The laid-out text's extent.
    Size textSize() const;
    // The box when one is set (a zero side taken from the text), else the text's extent.
    Size contentSize() const;
    // Where the text's top-left corner sits inside the content box, measured from its top left.
    Point textOffset() const;

    // The face the game's font names resolve to: every name falls back to a CJK face so that
    // Chinese text always renders.
    static std::string familyFor(const std::string& fontName);
    static bool isBoldName(const std::string& fontName);
    // Loads the font and its glyph tables once, so the first label of a screen does not pay.
    static void warmUp();
    // Layouts built in this process; tests use it to see that drawing does not re-lay out.
    static long layoutsBuilt();

private:
    friend class Canvas;
    struct Impl;
    void ensureLayout() const;
    void invalidate();
    // The backend layout object, built on demand.
    void* nativeLayout() const;

    std::string m_text;
    std::string m_fontName = "SANS_SERIF";
    float m_fontSize = 12;
    Size m_box;
    TextAlignment m_hAlign = TextAlignment::Left;
    VerticalTextAlignment m_vAlign = VerticalTextAlignment::Top;
    Color3B m_color = Color3B::white();
    std::unique_ptr<Impl> m_impl;
};

} // namespace pk
