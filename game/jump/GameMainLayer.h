#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <string>

// The jump game's scrolling background: two pictures stacked one above the other that move down
// as Grumbo climbs and change with the distance.
class GameMainLayer : public pk::Layer {
public:
    static GameMainLayer* create();
    bool init() override;

    // The per-frame update, scheduled every frame; the game layer's world update overrides it.
    virtual void step(float dt);

    // Moves both pictures down by `dy`; one that leaves the bottom goes up above the other and
    // takes the picture for `distance`.
    void moveBackground(float dy, int distance);
    std::string getDispImage(int distance) const;

    pk::Sprite* getBackgroundA() const { return m_backgroundA.get(); }
    pk::Sprite* getBackgroundB() const { return m_backgroundB.get(); }
    const std::string& getBackgroundAName() const { return m_backgroundAName; }
    const std::string& getBackgroundBName() const { return m_backgroundBName; }

    // Shows the whole of picture `file` on `sprite` (an empty sprite when it is missing).
    static void showPicture(pk::Sprite* sprite, const std::string& file);

protected:
    GameMainLayer() = default;

private:
    void wrapBackground(pk::Sprite* sprite, std::string& name, float dy, int distance);
    // Starts reading the pictures the next changes can ask for (JumpBackdrop::picturesAhead).
    void readAhead(int distance);

    std::string m_backgroundAName;
    std::string m_backgroundBName;
    pk::RefPtr<pk::Sprite> m_backgroundA;
    pk::RefPtr<pk::Sprite> m_backgroundB;
};
