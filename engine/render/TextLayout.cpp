/*
 * Turns a string, a face name, a size, an optional box and alignments into a Pango layout, its
 * measured size and the offset at which to draw it. Setters only record values and mark the layout
 * stale; the first size, offset or native layout query afterwards rebuilds it through
 * ensureLayout(), and later queries reuse the result. Vertical alignment stays outside that cycle,
 * since textOffset() computes it on each call. The layouts share one process-wide Pango context,
 * so they are measured under the same settings.
 */
#include "engine/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace pk {

namespace {

constexpr const char* kCjkFamily = "Noto Sans CJK SC";

long g_layoutsBuilt = 0;

// One context for every layout of the process: 72 dpi so one point is one design unit, and no
// hinting so that a block measures the same however it is later scaled or rotated.
PangoContext* sharedContext() {
    // Created on the first call and kept for the life of the process. Pango copies the font
    // options, so the local ones can be destroyed at once.
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* ctx = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(ctx, 72);
        // Lets glyph positions keep fractions; rounding them would bring back the snapping that
        // switching off metric hinting avoids.
        pango_context_set_round_glyph_positions(ctx, FALSE);
        return ctx;
    }();
    return context;
}

// PANGO_SCALE is 1024 units to the point, so 1536 becomes 1.5.
float fromPango(int units) {
    return float(units) / PANGO_SCALE;
}

} // namespace

// `textSize` matches the current settings only while `dirty` is false. `layout` stays null until
// the first query and is then reused across rebuilds.
struct TextLayout::Impl {
    PangoLayout* layout = nullptr;
    bool dirty = true;
    Size textSize;

    ~Impl() {
        if (layout) {
            g_object_unref(layout);
        }
    }
};

TextLayout::TextLayout() : m_impl(std::make_unique<Impl>()) {}

TextLayout::TextLayout(std::string text, std::string fontName, float fontSize)
    : m_text(std::move(text)), m_fontName(std::move(fontName)), m_fontSize(fontSize),
      m_impl(std::make_unique<Impl>()) {}

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

// A moved-from object has no Impl, so a setter gives it a new one and it becomes usable again.
void TextLayout::invalidate() {
    if (!m_impl) {
        m_impl = std::make_unique<Impl>();
    }
    m_impl->dirty = true;
}

void TextLayout::setText(const std::string& text) {
    if (text != m_text) {
        m_text = text;
        invalidate();
    }
}

void TextLayout::setFontName(const std::string& fontName) {
    if (fontName != m_fontName) {
        m_fontName = fontName;
        invalidate();
    }
}

void TextLayout::setFontSize(float points) {
    if (points != m_fontSize) {
        m_fontSize = points;
        invalidate();
    }
}

// Zero leaves an axis unconstrained. Clamping comes before the comparison, so passing -5 when the
// side is already 0 causes no rebuild.
void TextLayout::setDimensions(Size box) {
    box.width = std::max(0.0f, box.width);
    box.height = std::max(0.0f, box.height);
    if (!(box == m_box)) {
        m_box = box;
        invalidate();
    }
}

void TextLayout::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment != m_hAlign) {
        m_hAlign = alignment;
        invalidate();
    }
}

void TextLayout::setVerticalAlignment(VerticalTextAlignment alignment) {
    // Only moves the block inside its box; the layout itself is unchanged.
    m_vAlign = alignment;
}

std::string TextLayout::familyFor(const std::string&) {
    // The game asks for iOS and Android face names that do not exist here; all of them, and any
    // other name, use the installed CJK face, which also covers Latin text.
    return kCjkFamily;
}

bool TextLayout::isBoldName(const std::string& fontName) {
    // Hiragino's W6 is a heavy weight.
    return fontName == "HiraKakuProN-W6" || fontName.find("Bold") != std::string::npos ||
           fontName.find("-W6") != std::string::npos;
}

void TextLayout::ensureLayout() const {
    if (!m_impl) {
        const_cast<TextLayout*>(this)->m_impl = std::make_unique<Impl>();
    }
    Impl& impl = *m_impl;
    if (!impl.dirty && impl.layout) {
        return;
    }
    if (!impl.layout) {
        impl.layout = pango_layout_new(sharedContext());
    }
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, familyFor(m_fontName).c_str());
    pango_font_description_set_weight(desc, isBoldName(m_fontName) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Sizes below 1, including zero and negatives, are laid out as 1. A size of 24 is passed as
    // 24576 units.
    pango_font_description_set_absolute_size(desc, std::max(1.0f, m_fontSize) * PANGO_SCALE);
    pango_layout_set_font_description(impl.layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(impl.layout, m_text.c_str(), int(m_text.size()));
    // A width of -1 turns wrapping off, leaving line breaks to the text itself.
    pango_layout_set_width(impl.layout, m_box.width > 0 ? int(m_box.width * PANGO_SCALE) : -1);
    pango_layout_set_wrap(impl.layout, PANGO_WRAP_WORD_CHAR);
    PangoAlignment align = m_hAlign == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                           : m_hAlign == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(impl.layout, align);
    PangoRectangle logical;
    pango_layout_get_extents(impl.layout, nullptr, &logical);
    // Pango gives even an empty text the height of one line, so its size is set to zero
    // explicitly.
    if (m_text.empty()) {
        impl.textSize = {0, 0};
    } else {
        // Whole points keep labels on the pixel grid and their sizes stable.
        impl.textSize = {std::ceil(fromPango(logical.width)), std::ceil(fromPango(logical.height))};
    }
    impl.dirty = false;
    ++g_layoutsBuilt;
}

Size TextLayout::textSize() const {
    ensureLayout();
    return m_impl->textSize;
}

// Each axis is decided separately: a 100 by 0 box around 60 by 20 text gives 100 by 20.
Size TextLayout::contentSize() const {
    Size text = textSize();
    return {m_box.width > 0 ? m_box.width : text.width, m_box.height > 0 ? m_box.height : text.height};
}

// With a box 100 high and text 40 high, centre gives 30 and bottom 60. Text taller than its box
// gives a negative offset and so starts above it.
Point TextLayout::textOffset() const {
    Size text = textSize();
    Size box = contentSize();
    float free = box.height - text.height;
    float y = m_vAlign == VerticalTextAlignment::Center   ? free / 2
              : m_vAlign == VerticalTextAlignment::Bottom ? free
                                                          : 0;
    // Horizontal placement inside the box is the layout's own alignment.
    return {0, y};
}

// The pointer is borrowed: Impl holds the reference and releases it on destruction, so callers
// must not unref it.
void* TextLayout::nativeLayout() const {
    ensureLayout();
    return m_impl->layout;
}

// Draws a sample to a throwaway surface so that font lookup and glyph loading happen before real
// text needs them. The two names select the normal and the bold weight.
void TextLayout::warmUp() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = cairo_create(surface);
    for (const char* name : {"SANS_SERIF", "HiraKakuProN-W6"}) {
        TextLayout layout("欢迎来到 Pebblekin 0123", name, 24);
        layout.textSize();
        pango_cairo_show_layout(cr, static_cast<PangoLayout*>(layout.nativeLayout()));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Counts rebuilds, not objects or queries; warmUp() adds two.
long TextLayout::layoutsBuilt() {
    return g_layoutsBuilt;
}

} // namespace pk
