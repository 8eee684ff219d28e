#pragma once

#include "engine/ui/MenuItemSprite.h"

#include <string>

namespace pk {

class SpriteFrame;

// A picture item made from file names (looked up through the search paths) or sprite frames.
// An empty name means no picture of that kind; a file that cannot be found gives an empty
// picture and a log line, never a failure.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = {});
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Ref* target,
                                 SelMenuHandler selector);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Ref* target, SelMenuHandler selector);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 std::function<void(Ref*)> callback);
    bool init() override;
    bool initWithNormalImage(const std::string& normal, const std::string& selected,
                             const std::string& disabled, Ref* target, SelMenuHandler selector);

    // A null frame leaves the picture as it is.
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

protected:
    MenuItemImage() = default;
};

} // namespace pk
