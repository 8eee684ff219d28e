/*
 * A one-line text field that stores typed UTF-8 text apart from the text still being composed and
 * joins them only for drawing. A touch that begins and ends on the box starts editing; a touch
 * beginning elsewhere, a line break or leaving the scene ends it. s_editing names the one box
 * being edited, so starting another ends it first. At both ends the input source hook is told
 * before the delegate.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Utf8.h"

namespace pk {

namespace {
// Not a counted reference, so the destructor has to clear it when the edited box dies.
EditBox* s_editing = nullptr;

EditBox::InputSourceHook& inputSourceHook() {
    // Built on first call, so the hook can be set even while other static objects are being set
    // up.
    static EditBox::InputSourceHook hook;
    return hook;
}
} // namespace

EditBox* EditBox::create(const Size& size, Node* background) {
    auto* box = new EditBox();
    box->initWithSizeAndBackground(size, background);
    box->autorelease();
    return box;
}

bool EditBox::initWithSizeAndBackground(const Size& size, Node* background) {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    if (background) {
        m_background = background;
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 0);
        addChild(background, -1);
    }
    // Comes after m_background is set, so that the override below sizes the background as well.
    setContentSize(size);
    return true;
}

EditBox::~EditBox() {
    if (s_editing == this) {
        s_editing = nullptr;
        // Only the hook hears of this end, to let go of the pointer; the delegate is not called
        // from a box being destroyed.
        if (inputSourceHook()) {
            inputSourceHook()(this, false);
        }
    }
}

EditBox* EditBox::getEditing() {
    return s_editing;
}

void EditBox::setInputSourceHook(InputSourceHook hook) {
    inputSourceHook() = std::move(hook);
}

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (m_background) {
        m_background->setContentSize(size);
    }
}

void EditBox::setText(const std::string& text) {
    // The limit counts characters, not bytes, and 0 or less means none: with a limit of 3, "añbc"
    // becomes "añb", which is 4 bytes. The delegate is not told of text set this way.
    m_text = m_maxLength > 0 ? Utf8::prefix(text, static_cast<std::size_t>(m_maxLength)) : text;
}

void EditBox::setMaxLength(int characters) {
    m_maxLength = characters;
    // Setting the text again cuts what is already there to the new limit.
    setText(m_text);
}

void EditBox::setFont(const std::string& name, float size) {
    m_fontName = name;
    m_fontSize = size;
}

void EditBox::setFontName(const std::string& name) {
    m_fontName = name;
}

void EditBox::setFontSize(float size) {
    m_fontSize = size;
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    m_placeholderFontName = name;
    m_placeholderFontSize = size;
}

void EditBox::setTouchPriority(int priority) {
    m_touchPriority = priority;
    // The dispatcher knows the box only between onEnter and onExit; outside that the priority is
    // just stored for the next onEnter.
    if (m_registered) {
        Director::sharedDirector()->getTouchDispatcher()->setPriority(priority, this);
    }
}

void EditBox::onEnter() {
    Node::onEnter();
    Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
    m_registered = true;
}

void EditBox::onExit() {
    // Ends editing while the box is still in the scene, so the hook and delegate hear of it before
    // it leaves.
    endEditing();
    if (m_registered) {
        Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        m_registered = false;
    }
    Node::onExit();
}

Rect EditBox::getWorldBox() const {
    return nodeToWorldTransform().applyToRect(Rect({0, 0}, getContentSize()));
}

// Tests in the box's own space, so a rotated or scaled box is hit where it is drawn. Edges count
// as inside, and parts a scroll view hides do not.
bool EditBox::containsWorldPoint(const Point& world) const {
    if (!isShown() || !ScrollView::isWorldPointVisibleFor(this, world)) {
        return false;
    }
    Point local = convertToNodeSpace(world);
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool EditBox::touchBegan(Touch* touch) {
    m_touchOnBox = containsWorldPoint(touch->getLocation());
    if (!m_touchOnBox) {
        endEditing();
    }
    return m_touchOnBox;
}

void EditBox::touchEnded(Touch* touch) {
    // Both ends of the touch must lie on the box, so dragging off it does not start editing.
    if (m_touchOnBox && containsWorldPoint(touch->getLocation())) {
        beginEditing();
    }
    m_touchOnBox = false;
}

void EditBox::beginEditing() {
    if (m_editing) {
        return;
    }
    // The other box ends before s_editing changes hands, so the hook gets its false before this
    // box's true.
    if (s_editing) {
        s_editing->endEditing();
    }
    m_editing = true;
    s_editing = this;
    if (inputSourceHook()) {
        inputSourceHook()(this, true);
    }
    if (m_delegate) {
        m_delegate->editBoxEditingDidBegin(this);
    }
}

void EditBox::stopEditing(bool returnKey) {
    if (!m_editing) {
        return;
    }
    // The delegate may take the box off the screen, releasing it, before the return is told.
    RefPtr<EditBox> keep(this);
    // The state is cleared before any callback: a delegate that removes the box here leads to
    // onExit and endEditing, which then returns at the check above. Unfinished composition is
    // dropped, not added to the text.
    m_editing = false;
    m_composition.clear();
    if (s_editing == this) {
        s_editing = nullptr;
    }
    if (inputSourceHook()) {
        inputSourceHook()(this, false);
    }
    if (m_delegate) {
        m_delegate->editBoxEditingDidEnd(this);
        if (returnKey) {
            m_delegate->editBoxReturn(this);
        }
    }
}

void EditBox::finishEditing() {
    stopEditing(true);
}

void EditBox::endEditing() {
    stopEditing(false);
}

void EditBox::textChanged() {
    if (m_delegate) {
        m_delegate->editBoxTextChanged(this, m_text);
    }
}

void EditBox::insertText(const std::string& utf8) {
    // The delegate may release the box in textChanged, and finishEditing still has to run on it.
    RefPtr<EditBox> keep(this);
    m_composition.clear();
    std::size_t length = Utf8::length(m_text);
    bool changed = false;
    bool returnKey = false;
    // With a limit of 4 and "ab" in the box, inserting "cde\nf" adds c and d, skips e, and stops
    // at the line break without reaching f. The delegate gets one change notice for "abcd", then
    // editing ends as a return.
    for (std::size_t pos = 0; pos < utf8.size();) {
        // Steps by whole characters, so the limit cannot split a multi-byte one.
        std::size_t size = Utf8::charSize(utf8, pos);
        if (utf8[pos] == '\n' || utf8[pos] == '\r') {
            returnKey = true;
            break;
        }
        if (m_maxLength <= 0 || length < static_cast<std::size_t>(m_maxLength)) {
            m_text.append(utf8, pos, size);
            ++length;
            changed = true;
        }
        pos += size;
    }
    if (changed) {
        textChanged();
    }
    if (returnKey) {
        finishEditing();
    }
}

void EditBox::deleteBackward() {
    // An empty text has nothing to remove, so no change is told.
    if (Utf8::popBack(m_text)) {
        textChanged();
    }
}

void EditBox::setCompositionText(const std::string& utf8) {
    // Shown but not yet typed: it counts towards no limit and the delegate is not told.
    m_composition = utf8;
}

void EditBox::draw(Canvas& canvas, const RenderState& state) {
    std::string shown = m_text + m_composition;
    bool placeholder = shown.empty();
    const Size& size = getContentSize();
    m_layout.setText(placeholder ? m_placeholder : shown);
    m_layout.setFontName(placeholder ? m_placeholderFontName : m_fontName);
    m_layout.setFontSize(placeholder ? m_placeholderFontSize : m_fontSize);
    m_layout.setColor(placeholder ? m_placeholderColor : m_fontColor);
    // The floor of 1 keeps the layout width positive in a box narrower than its two insets.
    m_layout.setDimensions({std::max(1.0f, size.width - 2 * kTextInset), size.height});
    m_layout.setVerticalAlignment(VerticalTextAlignment::Center);
    if (!m_layout.text().empty()) {
        canvas.drawText(m_layout, state.transform.concat(AffineTransform::translation(kTextInset, 0)),
                        state.opacity, state.color);
    }
    if (m_editing) {
        // The caret, after the typed text (before the placeholder), so a focused box shows it.
        const float x =
            kTextInset + (placeholder ? 0 : m_layout.textOffset().x + m_layout.textSize().width) + 1;
        // In a box 40 high with font size 20 the caret is min(36, 25) = 25 high and starts at 7.5.
        const float height = std::min(size.height - 4, m_fontSize * 1.25f);
        // Text wider than the box would push the caret out, so x is held at the right edge.
        canvas.fillRect(
            state.transform,
            {std::min(x, size.width - kCaretWidth), (size.height - height) / 2, kCaretWidth, height},
            {m_fontColor.r, m_fontColor.g, m_fontColor.b, 255}, state.opacity);
    }
}

} // namespace pk
