#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/TouchDelegate.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace pk {

class EditBoxDelegate;

enum class KeyboardReturnType { Default, Done, Send, Search, Go };

// A one-line text field over a (nine-slice) background. A tap on it starts editing; typed text
// then arrives through insertText/deleteBackward/finishEditing, which the desktop app feeds from
// its text-input events (input-method composition shown with setCompositionText until it is
// committed). A touch elsewhere ends editing. The maximum length counts characters, not bytes.
//
// The field takes touches at its own priority, swallowing those that begin on it.
class EditBox : public Node, public TouchDelegate {
public:
    static constexpr int kDefaultTouchPriority = -128;
    // Space between the box's left edge and the text.
    static constexpr float kTextInset = 8;
    static constexpr float kCaretWidth = 2;

    // `background` (may be null) is stretched to the box: a Scale9Sprite keeps its corners.
    static EditBox* create(const Size& size, Node* background);
    bool initWithSizeAndBackground(const Size& size, Node* background);
    ~EditBox() override;

    // Cut to the maximum length; tells the delegate nothing.
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    // 0 or less: no limit. Applies to the current text too.
    void setMaxLength(int characters);
    int getMaxLength() const { return m_maxLength; }

    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setFontColor(const Color3B& color) { m_fontColor = color; }
    const Color3B& getFontColor() const { return m_fontColor; }
    void setPlaceHolder(const std::string& text) { m_placeholder = text; }
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceholderFont(const std::string& name, float size);
    void setPlaceholderFontSize(float size) { m_placeholderFontSize = size; }
    float getPlaceholderFontSize() const { return m_placeholderFontSize; }
    void setPlaceholderFontColor(const Color3B& color) { m_placeholderColor = color; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    KeyboardReturnType getReturnType() const { return m_returnType; }
    // Not retained.
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }

    // --- editing
    void beginEditing();
    bool isEditing() const { return m_editing; }
    // Appends what fits of the text; a line break in it acts as the return key.
    void insertText(const std::string& utf8);
    void deleteBackward();
    // The input method's text being composed (not yet part of the text); "" clears it.
    void setCompositionText(const std::string& utf8);
    const std::string& getCompositionText() const { return m_composition; }
    // The return key: editing ends, then the delegate hears the return.
    void finishEditing();
    // Editing ends without a return (a touch elsewhere, the box leaving the screen).
    void endEditing();

    // The box being edited, if any: where the app sends text input.
    static EditBox* getEditing();
    // Told when a box starts (true) or stops (false) editing, so the app can switch its text
    // input and place the input method's window near the box.
    using InputSourceHook = std::function<void(EditBox* box, bool editing)>;
    static void setInputSourceHook(InputSourceHook hook);
    // The box in world space (design points).
    Rect getWorldBox() const;

    bool touchBegan(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void setContentSize(const Size& size) override;
    void draw(Canvas& canvas, const RenderState& state) override;

protected:
    EditBox() = default;

private:
    bool containsWorldPoint(const Point& world) const;
    void stopEditing(bool returnKey);
    void textChanged();

    // Held as well as parented, so clearing the box's children cannot leave it dangling.
    RefPtr<Node> m_background;
    std::string m_text;
    std::string m_composition;
    int m_maxLength = 0;
    std::string m_fontName = "SANS_SERIF";
    float m_fontSize = 20;
    Color3B m_fontColor = Color3B::white();
    std::string m_placeholder;
    std::string m_placeholderFontName = "SANS_SERIF";
    float m_placeholderFontSize = 20;
    Color3B m_placeholderColor{128, 128, 128};
    KeyboardReturnType m_returnType = KeyboardReturnType::Default;
    EditBoxDelegate* m_delegate = nullptr;
    int m_touchPriority = kDefaultTouchPriority;
    bool m_registered = false;
    bool m_editing = false;
    bool m_touchOnBox = false;
    TextLayout m_layout;
};

} // namespace pk
