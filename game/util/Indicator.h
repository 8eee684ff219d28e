#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"

#include <string>

// A modal busy overlay: a full-screen colour layer that swallows every touch while it is in the
// scene, with a black rounded square in its centre on which an image (normally the ring spinner)
// turns and/or a message stands.
class Indicator : public pk::LayerColor {
public:
    // One ahead of the menus and scroll views, so nothing beneath hears a touch.
    static constexpr int kTouchPriority = -129;
    static constexpr const char* kFontName = "SANS_SERIF";
    static constexpr float kFontSize = 18;
    // The square is the content's larger side plus this, with corners of this share of it.
    static constexpr float kBasePadding = 20;
    static constexpr float kBaseCornerShare = 0.1f;
    static constexpr unsigned char kBaseOpacity = 160;
    static constexpr int kBaseZOrder = -1;
    static constexpr int kCircleSegments = 30;
    // The image turns clockwise this many degrees per interval.
    static constexpr float kTurnDegrees = 3;
    static constexpr float kTurnInterval = 0.1f;

    // `message` may be null (no text). A null or empty image name means no image.
    static Indicator* create(pk::Sprite* image, const char* message, const pk::Color4B& color);
    static Indicator* create(const char* imageFileName, const char* message, const pk::Color4B& color);
    bool initWithMessage(pk::Sprite* image, const char* message, const pk::Color4B& color);
    bool initWithMessage(const char* imageFileName, const char* message, const pk::Color4B& color);
    ~Indicator() override;

    void setImage(pk::Sprite* image);
    pk::Sprite* getImage() const { return m_image.get(); }
    // A null text changes nothing.
    void setMessage(const char* text);
    void setMessage(const std::string& text) { setMessage(text.c_str()); }
    pk::Label* getMessageLabel() const { return m_messageLabel.get(); }
    pk::Scale9Sprite* getBaseSprite() const { return m_baseSprite.get(); }

    // Scales the image and the message; the square follows their scaled size.
    void setIndicatorScale(float scale);
    float getIndicatorScale() const { return m_indicatorScale; }

    // The ring spinner of outer radius `size`: a 2·size square picture whose opacity rises once
    // around the ring. Drawn once per size; later calls share the picture.
    static pk::Sprite* createSpinnner(float size);

    void startAnimation(float dt);
    void updateLayout();
    void addBaseSprite();
    void removeBaseSprite();
    // A white rounded rectangle of the given size and corner radius (shared per size).
    pk::Texture2D* createBaseTexture(const pk::Size& size, float radius);

    bool touchBegan(pk::Touch* touch) override;

protected:
    Indicator() = default;

private:
    pk::RefPtr<pk::Scale9Sprite> m_baseSprite;
    pk::RefPtr<pk::Sprite> m_image;
    pk::RefPtr<pk::Label> m_messageLabel;
    float m_indicatorScale = 1;
};
