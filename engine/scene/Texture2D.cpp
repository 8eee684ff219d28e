/*
 * Wraps a picture already in memory in an autoreleased texture without a path.
 */
#include "engine/scene/Texture2D.h"

namespace pk {

Texture2D* Texture2D::createWithImage(const Image& image) {
    auto* texture = new Texture2D();
    texture->m_image = image;
    texture->autorelease();
    return texture;
}

} // namespace pk
