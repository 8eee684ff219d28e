#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"

#include <string>

namespace pk {

// Text drawn from a character map: a picture of equal glyph cells, read left to right and top
// to bottom, the first cell holding the character `startCharMap`. Each byte of the text picks
// its cell; bytes outside the map leave a blank cell. The content size is one cell high and a
// cell wide per byte; the anchor is the bottom left.
class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                              unsigned itemHeight, unsigned startCharMap);
    // The map described by a property list: "textureFilename", "itemWidth", "itemHeight" and
    // "firstChar" (the character code as a number).
    static LabelAtlas* create(const std::string& text, const std::string& fntFile);
    bool initWithString(const std::string& text, Texture2D* texture, unsigned itemWidth, unsigned itemHeight,
                        unsigned startCharMap);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    Texture2D* getTexture() const { return m_texture.get(); }
    // The map cell of a character, in picture pixels; false when the map has no such cell.
    bool glyphRect(unsigned char c, Rect& rect) const;

    void draw(Canvas& canvas, const RenderState& state) override;

protected:
    LabelAtlas() = default;

private:
    RefPtr<Texture2D> m_texture;
    std::string m_text;
    unsigned m_itemWidth = 0;
    unsigned m_itemHeight = 0;
    unsigned m_startChar = 0;
};

} // namespace pk
