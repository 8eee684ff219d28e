#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <memory>
#include <string>

namespace pk {

class Canvas;

// An off-screen picture that nodes are drawn into: begin (or beginWithClear), render nodes,
// end. Its sprite child shows the picture, centred on the render texture's position, and its
// texture can be given to other sprites. One pixel per design point.
class RenderTexture : public Node {
public:
    enum class Format { PNG, JPEG };

    static RenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);
    ~RenderTexture() override;

    void begin();
    // Clears to the colour (components 0..1) and begins.
    void beginWithClear(float r, float g, float b, float a);
    // Draws a node and its children as a root: its own transform places it in the picture.
    void renderNode(Node* node);
    // The director's running scene, whole.
    void renderRunningScene();
    // Publishes what was drawn to the texture.
    void end();
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return m_sprite.get(); }
    Texture2D* getTexture() const { return m_sprite ? m_sprite->getTexture() : nullptr; }
    Canvas* getCanvas() const { return m_canvas.get(); }
    // A copy of the picture as it is now.
    Image newImage() const;

    // A relative name is saved in the writable folder, an absolute one where it says; an
    // earlier file is replaced. PNG goes through the fast writer.
    bool saveToFile(const std::string& name, Format format = Format::PNG) const;

protected:
    RenderTexture();

private:
    std::unique_ptr<Canvas> m_canvas;
    RefPtr<Sprite> m_sprite;
    bool m_drawing = false;
};

} // namespace pk
