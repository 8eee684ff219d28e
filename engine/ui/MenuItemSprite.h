#pragma once

#include "engine/base/RefPtr.h"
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
    Node* getNormalImage() const { return m_normal.get(); }
    Node* getSelectedImage() const { return m_selectedImage.get(); }
    Node* getDisabledImage() const { return m_disabled.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image, int zOrder);
    void updateImagesVisibility();

    // Held as well as parented, so an item whose children were cleared keeps working.
    RefPtr<Node> m_normal;
    RefPtr<Node> m_selectedImage;
    RefPtr<Node> m_disabled;
};

} // namespace pk
