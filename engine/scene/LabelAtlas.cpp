/*
 * Draws text by cutting one fixed-size cell per byte out of a picture. Both create overloads lead
 * to initWithString, which stores the map's measures; glyphRect then turns a byte into a source
 * cell, and draw() places that cell by the byte's position in the text.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/io/PlistReader.h"
#include "engine/render/Canvas.h"
#include "engine/scene/TextureCache.h"

namespace pk {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                               unsigned itemHeight, unsigned startCharMap) {
    auto* label = new LabelAtlas();
    // The result is not checked: with no texture or a zero cell size the caller still gets a
    // label, which holds its text but draws nothing.
    label->initWithString(text, TextureCache::sharedTextureCache()->addImage(charMapFile), itemWidth,
                          itemHeight, startCharMap);
    label->autorelease();
    return label;
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& fntFile) {
    Dictionary* dict = PlistReader::dictionaryWithContentsOfFile(fntFile);
    if (!dict) {
        Log::error("LabelAtlas: cannot read " + fntFile);
        return create(text, "", 0, 0, 0);
    }
    std::string picture = dict->stringValue("textureFilename");
    // The picture lies beside its description.
    std::size_t slash = fntFile.find_last_of('/');
    // A bare file name takes the description's folder: "digits.png" named in "fonts/digits.plist"
    // becomes "fonts/digits.png". A name with its own slash is used as it is.
    if (slash != std::string::npos && picture.find('/') == std::string::npos) {
        picture = fntFile.substr(0, slash + 1) + picture;
    }
    return create(text, picture, unsigned(dict->intValue("itemWidth")),
                  unsigned(dict->intValue("itemHeight")), unsigned(dict->intValue("firstChar")));
}

bool LabelAtlas::initWithString(const std::string& text, Texture2D* texture, unsigned itemWidth,
                                unsigned itemHeight, unsigned startCharMap) {
    Node::init();
    m_texture = texture;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startCharMap;
    m_text.clear();
    // Comes after the cell size is stored, since the content size is computed from it.
    setString(text);
    return texture && itemWidth > 0 && itemHeight > 0;
}

// Counts bytes, not characters, so a two-byte UTF-8 letter takes two cells. Three bytes with 16 x
// 20 cells make 48 x 20.
void LabelAtlas::setString(const std::string& text) {
    m_text = text;
    setContentSize({float(m_itemWidth * text.size()), float(m_itemHeight)});
}

// For a 160 x 40 picture with 16 x 20 cells there are 10 columns and 2 rows. With a first
// character of 48, byte 61 has index 13, which is column 3 of row 1, so the cell starts at (48,
// 20).
bool LabelAtlas::glyphRect(unsigned char c, Rect& rect) const {
    // A byte below the first character must be refused here, because the unsigned subtraction
    // below would wrap around to a huge index.
    if (!m_texture || m_itemWidth == 0 || m_itemHeight == 0 || c < m_startChar) {
        return false;
    }
    unsigned columns = unsigned(m_texture->getPixelsWide()) / m_itemWidth;
    unsigned rows = unsigned(m_texture->getPixelsHigh()) / m_itemHeight;
    unsigned index = c - m_startChar;
    // A picture narrower than one cell has no columns, and the division by columns below must not
    // be reached.
    if (columns == 0 || index >= columns * rows) {
        return false;
    }
    rect = {float(index % columns * m_itemWidth), float(index / columns * m_itemHeight), float(m_itemWidth),
            float(m_itemHeight)};
    return true;
}

void LabelAtlas::draw(Canvas& canvas, const RenderState& state) {
    if (!m_texture) {
        return;
    }
    ImageQuad quad;
    quad.opacity = state.opacity;
    quad.tint = state.color;
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        if (!glyphRect(static_cast<unsigned char>(m_text[i]), quad.source)) {
            continue;
        }
        // Placed by the byte's index rather than by a running position, so a skipped byte leaves
        // its gap.
        quad.dest = {float(i * m_itemWidth), 0, float(m_itemWidth), float(m_itemHeight)};
        canvas.drawImage(m_texture->getImage(), state.transform, quad);
    }
}

} // namespace pk
