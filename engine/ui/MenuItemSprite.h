#pragma once

#include "engine/ui/MenuItem.h"

namespace pk {

// A menu item shown by pictures: the normal one, and optionally one while selected and one while
// disabled (the normal picture stands in for a missing one). The pictures are children placed at
// the item's origin; the item takes the normal picture's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, SelMenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                  SelMenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  std::function<void(Ref*)> callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                              SelMenuHandler selector);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image, int zOrder);
    void updateImagesVisibility();

    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

} // namespace pk
