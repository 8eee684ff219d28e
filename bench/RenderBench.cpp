// One frame of a busy screen (a full-screen background, 30 rotated and scaled translucent
// sprites, 10 Chinese labels) and a screenshot save, through the engine and through plain Cairo,
// so both figures come from the same run. Then the drawing costs that grow with a screen: sprites
// partly off the screen, sub-pixel positions, a page turn between two busy screens and a new tint
// of one sheet frame, each beside the old way of doing it.
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionPageTurn.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr int kSprites = 30;
constexpr int kSpriteSize = 120;
constexpr int kLabels = 10;

const char* const kTexts[kLabels] = {"欢迎回来", "金币不足",   "今天也要加油哦", "喂食", "打扫",
                                     "洗澡",     "等级提升！", "新的朋友来了",   "农场", "跳跃游戏"};

struct SpritePlace {
    float x, y, degrees, scale, opacity;
};

std::vector<SpritePlace> spritePlaces() {
    std::vector<SpritePlace> out;
    for (int i = 0; i < kSprites; ++i) {
        out.push_back({float(60 + (i * 97) % 520), float(80 + (i * 151) % 800), float(i * 37 % 360),
                       0.7f + 0.05f * float(i % 12), 0.6f + 0.013f * float(i)});
    }
    return out;
}

// A gradient backdrop and a soft translucent disc, the usual shapes of the game's art.
pk::Image makeBackground() {
    pk::Image image = pk::Image::create(kWidth, kHeight, true);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            image.pixels()[y * image.stride() + x] = 0xff000000u | (std::uint32_t(x * 255 / kWidth) << 16) |
                                                     (std::uint32_t(y * 255 / kHeight) << 8) | 0x60;
        }
    }
    image.markDirty();
    return image;
}

pk::Image makeSprite() {
    pk::Image image = pk::Image::create(kSpriteSize, kSpriteSize);
    float r = kSpriteSize / 2.0f;
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            if (d < 1) {
                auto a = static_cast<unsigned char>(255 * std::min(1.0f, (1 - d) * 4));
                image.setPixel(x, y, {255, static_cast<unsigned char>(x * 2), 40, a});
            }
        }
    }
    return image;
}

// Plain Cairo surfaces holding the same pixels, as a straightforward Cairo program would have.
cairo_surface_t* toCairo(const pk::Image& image) {
    cairo_surface_t* s = cairo_image_surface_create(
        image.isOpaque() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, image.width(), image.height());
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height(); ++y) {
        std::copy_n(image.pixels() + y * image.stride(), image.width(),
                    reinterpret_cast<std::uint32_t*>(data + y * stride));
    }
    cairo_surface_mark_dirty(s);
    return s;
}

void drawEngineFrame(pk::Canvas& canvas, const pk::Image& background, const pk::Image& sprite,
                     const std::vector<SpritePlace>& places, const std::vector<pk::TextLayout>& labels) {
    canvas.clear({0, 0, 0, 255});
    pk::ImageQuad bg;
    bg.source = {0, 0, float(kWidth), float(kHeight)};
    bg.dest = bg.source;
    canvas.drawImage(background, pk::AffineTransform::identity(), bg);
    pk::ImageQuad quad;
    quad.source = {0, 0, float(kSpriteSize), float(kSpriteSize)};
    quad.dest = quad.source;
    for (const SpritePlace& p : places) {
        float rad = -p.degrees * std::numbers::pi_v<float> / 180;
        float c = std::cos(rad) * p.scale, s = std::sin(rad) * p.scale;
        // Rotation about the sprite's centre, as a node with a centred anchor has.
        float h = kSpriteSize / 2.0f;
        pk::AffineTransform t{c, s, -s, c, p.x - (c * h - s * h), p.y - (s * h + c * h)};
        quad.opacity = p.opacity;
        canvas.drawImage(sprite, t, quad);
    }
    for (int i = 0; i < kLabels; ++i) {
        canvas.drawText(labels[i], pk::AffineTransform::translation(40, float(60 + i * 85)));
    }
}

// The scene-graph benchmark screen.
pk::Scene* busyScene() {
    pk::Scene* scene = pk::Scene::create();
    pk::Sprite* back = pk::Sprite::createWithTexture(pk::Texture2D::createWithImage(makeBackground()));
    back->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(back);
    pk::Texture2D* disc = pk::Texture2D::createWithImage(makeSprite());
    for (const SpritePlace& p : spritePlaces()) {
        pk::Sprite* sprite = pk::Sprite::createWithTexture(disc);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.degrees);
        sprite->setScale(p.scale);
        sprite->setOpacity(static_cast<unsigned char>(p.opacity * 255));
        scene->addChild(sprite);
    }
    for (int i = 0; i < kLabels; ++i) {
        pk::Label* label = pk::Label::create(kTexts[i], "SANS_SERIF", 32);
        label->setAnchorPoint({0, 0});
        label->setPosition(40, float(60 + i * 85));
        scene->addChild(label);
    }
    return scene;
}

// The frame drawn again and again, its sprites turned by `turn` degrees more each time.
void drawCanvasFrames(benchmark::State& state, float turn) {
    pk::TextLayout::warmUp();
    pk::Canvas canvas(kWidth, kHeight);
    pk::Image background = makeBackground();
    pk::Image sprite = makeSprite();
    auto places = spritePlaces();
    std::vector<pk::TextLayout> labels;
    for (const char* text : kTexts) {
        labels.emplace_back(text, "SANS_SERIF", 32);
    }
    for (auto _ : state) {
        for (SpritePlace& p : places) {
            p.degrees += turn;
        }
        drawEngineFrame(canvas, background, sprite, places, labels);
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
    }
}

void BM_EngineCanvasFrame(benchmark::State& state) {
    drawCanvasFrames(state, 0);
}
BENCHMARK(BM_EngineCanvasFrame)->Unit(benchmark::kMillisecond);

// The same frame as a scene graph: sprites and labels drawn by the director.
void BM_EngineSceneFrame(benchmark::State& state) {
    pk::TextLayout::warmUp();
    pk::Director* director = pk::Director::sharedDirector();
    pk::Canvas canvas(kWidth, kHeight);
    pk::Scene* scene = busyScene();
    director->runWithScene(scene);
    director->mainLoop(0);
    long layouts = pk::TextLayout::layoutsBuilt();
    for (auto _ : state) {
        canvas.clear({0, 0, 0, 255});
        director->drawScene(canvas);
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
    }
    state.counters["relayouts"] = double(pk::TextLayout::layoutsBuilt() - layouts);
    director->purge();
}
BENCHMARK(BM_EngineSceneFrame)->Unit(benchmark::kMillisecond);

void BM_PlainCairoFrame(benchmark::State& state) {
    pk::TextLayout::warmUp();
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(target);
    cairo_surface_t* background = toCairo(makeBackground());
    cairo_surface_t* sprite = toCairo(makeSprite());
    auto places = spritePlaces();
    std::vector<PangoLayout*> labels;
    PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC 32px");
    for (const char* text : kTexts) {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_text(layout, text, -1);
        labels.push_back(layout);
    }
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, background, 0, 0);
        cairo_paint(cr);
        for (const SpritePlace& p : places) {
            cairo_save(cr);
            cairo_translate(cr, p.x, kHeight - p.y);
            cairo_rotate(cr, p.degrees * std::numbers::pi / 180);
            cairo_scale(cr, p.scale, p.scale);
            cairo_set_source_surface(cr, sprite, -kSpriteSize / 2.0, -kSpriteSize / 2.0);
            cairo_paint_with_alpha(cr, p.opacity);
            cairo_restore(cr);
        }
        cairo_set_source_rgb(cr, 1, 1, 1);
        for (int i = 0; i < kLabels; ++i) {
            int h = 0;
            pango_layout_get_pixel_size(labels[i], nullptr, &h);
            cairo_move_to(cr, 40, kHeight - (60 + i * 85) - h);
            pango_cairo_show_layout(cr, labels[i]);
        }
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target)[0]);
    }
    for (PangoLayout* layout : labels) {
        g_object_unref(layout);
    }
    pango_font_description_free(font);
    cairo_surface_destroy(sprite);
    cairo_surface_destroy(background);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
}
BENCHMARK(BM_PlainCairoFrame)->Unit(benchmark::kMillisecond);

// The frame above with every sprite turning a little each frame: nothing can be reused.
void BM_EngineTurningFrame(benchmark::State& state) {
    drawCanvasFrames(state, 3);
}
BENCHMARK(BM_EngineTurningFrame)->Unit(benchmark::kMillisecond);

// A scene of small sprites, `offScreen` of every five placed wholly outside the screen.
pk::Scene* spriteField(int sprites, int offScreenPerFive) {
    pk::Scene* scene = pk::Scene::create();
    pk::Image image = pk::Image::create(32, 32);
    image.fill({40, 160, 220, 200});
    pk::Texture2D* texture = pk::Texture2D::createWithImage(image);
    for (int i = 0; i < sprites; ++i) {
        pk::Sprite* sprite = pk::Sprite::createWithTexture(texture);
        float x = float(16 + (i * 37) % (kWidth - 32)), y = float(16 + (i * 53) % (kHeight - 32));
        if (i % 5 < offScreenPerFive) {
            x = i % 2 ? -200 - x : kWidth + 200 + x;
        }
        sprite->setPosition(x, y);
        scene->addChild(sprite);
    }
    return scene;
}

void drawField(benchmark::State& state, int sprites, int offScreenPerFive) {
    pk::Director* director = pk::Director::sharedDirector();
    pk::Canvas canvas(kWidth, kHeight);
    director->runWithScene(spriteField(sprites, offScreenPerFive));
    director->mainLoop(0);
    for (auto _ : state) {
        canvas.clear({0, 0, 0, 255});
        director->drawScene(canvas);
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
    }
    director->purge();
}

// 2,000 sprites with 400 of them off the screen should cost what the 1,600 visible ones cost.
void BM_SpritesOneFifthOffScreen(benchmark::State& state) {
    drawField(state, 2000, 1);
}
BENCHMARK(BM_SpritesOneFifthOffScreen)->Unit(benchmark::kMillisecond);

void BM_SpritesVisibleOnly(benchmark::State& state) {
    drawField(state, 1600, 0);
}
BENCHMARK(BM_SpritesVisibleOnly)->Unit(benchmark::kMillisecond);

void BM_SpritesAllOffScreen(benchmark::State& state) {
    drawField(state, 2000, 5);
}
BENCHMARK(BM_SpritesAllOffScreen)->Unit(benchmark::kMillisecond);

// One 120 px sprite at a whole pixel and at a fraction of one.
void drawOneSprite(benchmark::State& state, float x, float y) {
    pk::Canvas canvas(kWidth, kHeight);
    pk::Image sprite = makeSprite();
    pk::ImageQuad quad;
    quad.source = {0, 0, float(kSpriteSize), float(kSpriteSize)};
    quad.dest = quad.source;
    for (auto _ : state) {
        canvas.drawImage(sprite, pk::AffineTransform::translation(x, y), quad);
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
    }
}

void BM_SpriteAtWholePixel(benchmark::State& state) {
    drawOneSprite(state, 200, 300);
}
BENCHMARK(BM_SpriteAtWholePixel)->Unit(benchmark::kMicrosecond);

void BM_SpriteAtSubPixel(benchmark::State& state) {
    drawOneSprite(state, 200.37f, 300.61f);
}
BENCHMARK(BM_SpriteAtSubPixel)->Unit(benchmark::kMicrosecond);

// A page turn between two copies of the benchmark screen, frozen at 40 % through.
void BM_PageTurnFrame(benchmark::State& state) {
    pk::TextLayout::warmUp();
    pk::Director* director = pk::Director::sharedDirector();
    pk::Canvas canvas(kWidth, kHeight);
    director->runWithScene(busyScene());
    director->mainLoop(0);
    director->replaceScene(pk::TransitionPageTurn::create(1000, busyScene()));
    director->mainLoop(0);
    director->mainLoop(400);
    for (auto _ : state) {
        canvas.clear({0, 0, 0, 255});
        director->drawScene(canvas);
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
    }
    director->purge();
}
BENCHMARK(BM_PageTurnFrame)->Unit(benchmark::kMillisecond);

// The old way of the same frame: the page scene visited twice (flat and mirrored) on top of the
// scene under it.
void BM_PageTurnThreeVisits(benchmark::State& state) {
    pk::TextLayout::warmUp();
    pk::Director* director = pk::Director::sharedDirector();
    pk::Canvas canvas(kWidth, kHeight);
    pk::Scene* page = busyScene();
    pk::Scene* under = busyScene();
    page->retain();
    under->retain();
    const float fold = kWidth * 0.6f;
    const pk::AffineTransform t = pk::AffineTransform::identity();
    for (auto _ : state) {
        canvas.clear({0, 0, 0, 255});
        under->visit(canvas, pk::RenderState::root());
        canvas.pushClip(t, {0, 0, fold, float(kHeight)});
        page->visit(canvas, pk::RenderState::root());
        canvas.popClip();
        float backLeft = std::max(0.0f, 2 * fold - kWidth);
        canvas.pushClip(t, {backLeft, 0, fold - backLeft, float(kHeight)});
        pk::RenderState mirrored;
        mirrored.transform = pk::AffineTransform{-1, 0, 0, 1, 2 * fold, 0};
        page->visit(canvas, mirrored);
        canvas.fillRect(t, {backLeft, 0, fold - backLeft, float(kHeight)}, {250, 248, 240, 255}, 0.65f);
        canvas.popClip();
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
    }
    page->release();
    under->release();
    director->purge();
}
BENCHMARK(BM_PageTurnThreeVisits)->Unit(benchmark::kMillisecond);

// A 2048 x 2048 sheet: a 128 px frame drawn with a tint never used before, and the old cost of a
// new tint (a tinted copy of the whole sheet, drawn through a clip to the same frame).
pk::Image bigSheet() {
    pk::Image sheet = pk::Image::create(2048, 2048);
    sheet.fill({200, 180, 90, 255});
    return sheet;
}

void drawTinted(benchmark::State& state, bool wholeSheet) {
    pk::Canvas canvas(256, 256);
    pk::Image sheet = bigSheet();
    int n = 0;
    for (auto _ : state) {
        pk::ImageQuad quad;
        quad.tint = {static_cast<unsigned char>(n % 256), static_cast<unsigned char>(n / 256 % 256), 200};
        ++n;
        if (wholeSheet) {
            quad.source = {0, 0, 2048, 2048};
            quad.dest = {-640, -640, 2048, 2048};
            canvas.pushClip(pk::AffineTransform::identity(), {0, 0, 128, 128});
            canvas.drawImage(sheet, pk::AffineTransform::identity(), quad);
            canvas.popClip();
        } else {
            quad.source = {640, 640, 128, 128};
            quad.dest = {0, 0, 128, 128};
            canvas.drawImage(sheet, pk::AffineTransform::identity(), quad);
        }
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
    }
}

void BM_NewTintOfSheetFrame(benchmark::State& state) {
    drawTinted(state, false);
}
BENCHMARK(BM_NewTintOfSheetFrame)->Unit(benchmark::kMicrosecond);

void BM_NewTintOfWholeSheet(benchmark::State& state) {
    drawTinted(state, true);
}
BENCHMARK(BM_NewTintOfWholeSheet)->Unit(benchmark::kMillisecond);

std::string shotPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// A screenshot-like picture: the frame above, which is what the game saves.
pk::Image screenshot() {
    pk::Canvas canvas(kWidth, kHeight);
    std::vector<pk::TextLayout> labels;
    for (const char* text : kTexts) {
        labels.emplace_back(text, "SANS_SERIF", 32);
    }
    drawEngineFrame(canvas, makeBackground(), makeSprite(), spritePlaces(), labels);
    return canvas.snapshot();
}

void BM_EngineSavePng(benchmark::State& state) {
    pk::Image shot = screenshot();
    std::string path = shotPath("pk_bench_engine.png");
    for (auto _ : state) {
        benchmark::DoNotOptimize(shot.savePng(path));
    }
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::remove(path.c_str());
}
BENCHMARK(BM_EngineSavePng)->Unit(benchmark::kMillisecond);

void BM_PlainCairoSavePng(benchmark::State& state) {
    cairo_surface_t* shot = toCairo(screenshot());
    std::string path = shotPath("pk_bench_cairo.png");
    for (auto _ : state) {
        benchmark::DoNotOptimize(cairo_surface_write_to_png(shot, path.c_str()));
    }
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::remove(path.c_str());
    cairo_surface_destroy(shot);
}
BENCHMARK(BM_PlainCairoSavePng)->Unit(benchmark::kMillisecond);

// A label with text never laid out before, once the font is warm: what a screen's first frame
// pays per new label.
void BM_NewChineseLabelAfterWarmUp(benchmark::State& state) {
    pk::TextLayout::warmUp();
    pk::Canvas canvas(256, 64);
    int n = 0;
    for (auto _ : state) {
        pk::TextLayout label("第" + std::to_string(n++) + "次登录奖励", "SANS_SERIF", 28);
        canvas.drawText(label, pk::AffineTransform::identity());
        benchmark::DoNotOptimize(label.textSize());
    }
}
BENCHMARK(BM_NewChineseLabelAfterWarmUp)->Unit(benchmark::kMillisecond);

} // namespace

// The warm-up runs once per process, before any benchmark touches text, so it is timed here.
int main(int argc, char** argv) {
    auto start = std::chrono::steady_clock::now();
    pk::TextLayout::warmUp();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("TextLayout::warmUp (first Chinese text of the process): %.1f ms\n", ms);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
