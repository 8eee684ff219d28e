// Every screen of the start table, frame by frame, on the design-sized canvas and on two phone
// screens: the update step (timers, actions, the store reads and writes they make) and the
// drawing of the frame, timed apart in processor time. The counters give the busiest frame of
// each (its maximum over the run, the first frame apart) next to the mean; the README's
// performance table is made from them. Beside them, the same frame as a plain Cairo program would
// draw it, in the same run: every picture an ARGB32 surface painted with the node's transform and
// Cairo's default filter, every text a Pango layout (the frame's calls are recorded by the canvas,
// untimed, and made again that way; tints are left out, which only flatters the plain program).
//
//   build/bench/ScreenFrameBench --benchmark_counters_tabular=true

#include "apps/pebblekin/StartScreens.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/io/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Canvas.h"
#include "engine/render/DisplayList.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/app/GameApp.h"
#include "game/store/DatabaseFile.h"
#include "game/store/SQLiteWrapper.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <time.h>
#include <tuple>

#ifndef PEBBLEKIN_BENCH_RESOURCES
#define PEBBLEKIN_BENCH_RESOURCES "resources"
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The frame's own processor time: a shared machine's preemptions stay out of the busiest frame.
// The store's writes wait for the disk outside it; the wall time of the frames is the benchmark's
// Time column.
double threadMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The plain Cairo program: its own copy of every picture and layout of every text, made once, as
// such a program loads them once.
class PlainCairo {
public:
    PlainCairo(int width, int height) {
        m_target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        m_cr = cairo_create(m_target);
    }
    ~PlainCairo() {
        for (auto& [key, surface] : m_pictures) {
            cairo_surface_destroy(surface);
        }
        for (auto& [key, layout] : m_layouts) {
            g_object_unref(layout);
        }
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_target);
    }
    PlainCairo(const PlainCairo&) = delete;
    PlainCairo& operator=(const PlainCairo&) = delete;

    // Makes what the plain program needs for the frame's calls (untimed).
    void prepare(const pk::DisplayList& frame) {
        for (const pk::DisplayList::Call& call : frame.calls()) {
            if (call.kind == pk::DisplayList::Kind::Image) {
                picture(call.image);
            } else if (call.kind == pk::DisplayList::Kind::Text && call.text) {
                layout(*call.text);
            }
        }
    }

    void draw(const pk::DisplayList& frame, const pk::Canvas& canvas) {
        cairo_t* cr = m_cr;
        cairo_matrix_t device;
        cairo_matrix_init(&device, canvas.scale(), 0, 0, -canvas.scale(), canvas.viewportOffset().x,
                          canvas.pixelHeight() - canvas.viewportOffset().y);
        for (const pk::DisplayList::Call& call : frame.calls()) {
            cairo_matrix_t node;
            cairo_matrix_init(&node, call.transform.a, call.transform.b, call.transform.c, call.transform.d,
                              call.transform.tx, call.transform.ty);
            cairo_matrix_t full;
            cairo_matrix_multiply(&full, &node, &device);
            switch (call.kind) {
            case pk::DisplayList::Kind::Clear:
                cairo_save(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                setColor(call.color, 1);
                cairo_paint(cr);
                cairo_restore(cr);
                break;
            case pk::DisplayList::Kind::Image:
                drawPicture(call, full);
                break;
            case pk::DisplayList::Kind::Polygon:
            case pk::DisplayList::Kind::Stroke:
                cairo_save(cr);
                cairo_set_matrix(cr, &full);
                cairo_move_to(cr, call.points[0].x, call.points[0].y);
                for (const pk::Point& p : call.points) {
                    cairo_line_to(cr, p.x, p.y);
                }
                setColor(call.color, call.opacity);
                if (call.kind == pk::DisplayList::Kind::Polygon) {
                    cairo_close_path(cr);
                    cairo_fill(cr);
                } else {
                    if (call.closed) {
                        cairo_close_path(cr);
                    }
                    cairo_identity_matrix(cr);
                    cairo_set_line_width(cr, call.lineWidth * canvas.scale());
                    cairo_stroke(cr);
                }
                cairo_restore(cr);
                break;
            case pk::DisplayList::Kind::Text: {
                const pk::TextLayout& text = *call.text;
                cairo_save(cr);
                cairo_set_matrix(cr, &full);
                cairo_translate(cr, 0, text.contentSize().height);
                cairo_scale(cr, 1, -1);
                cairo_translate(cr, text.textOffset().x, text.textOffset().y);
                setColor({text.color().r, text.color().g, text.color().b, 255}, call.opacity);
                pango_cairo_show_layout(cr, layout(text));
                cairo_restore(cr);
                break;
            }
            case pk::DisplayList::Kind::PushClip:
                cairo_save(cr);
                cairo_set_matrix(cr, &full);
                cairo_rectangle(cr, call.rect.origin.x, call.rect.origin.y, call.rect.size.width,
                                call.rect.size.height);
                cairo_clip(cr);
                break;
            case pk::DisplayList::Kind::PopClip:
                cairo_restore(cr);
                break;
            }
        }
        cairo_surface_flush(m_target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(m_target)[0]);
    }

private:
    void setColor(pk::Color4B c, float opacity) {
        cairo_set_source_rgba(m_cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0 * opacity);
    }

    cairo_surface_t* picture(const pk::Image& image) {
        auto it = m_pictures.find(image.revision());
        if (it != m_pictures.end()) {
            return it->second;
        }
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width(), image.height());
        unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < image.height(); ++y) {
            const std::uint32_t* from = image.pixels() + std::ptrdiff_t(y) * image.stride();
            auto* to = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
            for (int x = 0; x < image.width(); ++x) {
                to[x] = image.isOpaque() ? from[x] | 0xff000000u : from[x];
            }
        }
        cairo_surface_mark_dirty(s);
        m_pictures[image.revision()] = s;
        return s;
    }

    PangoLayout* layout(const pk::TextLayout& text) {
        auto key = std::make_tuple(text.text(), text.fontName(), text.fontSize(), text.dimensions().width,
                                   static_cast<int>(text.horizontalAlignment()));
        auto it = m_layouts.find(key);
        if (it != m_layouts.end()) {
            return it->second;
        }
        PangoLayout* layout = pango_cairo_create_layout(m_cr);
        std::string face = pk::TextLayout::familyFor(text.fontName()) +
                           (pk::TextLayout::isBoldName(text.fontName()) ? " Bold " : " ") +
                           std::to_string(text.fontSize()) + "px";
        PangoFontDescription* font = pango_font_description_from_string(face.c_str());
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, text.text().c_str(), -1);
        if (text.dimensions().width > 0) {
            pango_layout_set_width(layout, static_cast<int>(text.dimensions().width * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }
        pango_layout_set_alignment(
            layout, text.horizontalAlignment() == pk::TextAlignment::Center  ? PANGO_ALIGN_CENTER
                    : text.horizontalAlignment() == pk::TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                             : PANGO_ALIGN_LEFT);
        m_layouts[key] = layout;
        return layout;
    }

    // The region of the picture (its own surface when it is a sheet's frame), painted with the
    // node's transform, Cairo's default filter and extend.
    void drawPicture(const pk::DisplayList::Call& call, const cairo_matrix_t& nodeToDevice) {
        const pk::ImageQuad& quad = call.quad;
        float w = quad.source.size.width, h = quad.source.size.height;
        double kx = quad.dest.size.width / w, ky = quad.dest.size.height / h;
        cairo_matrix_t upright;
        cairo_matrix_init(&upright, quad.flipX ? -kx : kx, 0, 0, quad.flipY ? ky : -ky,
                          quad.dest.origin.x + (quad.flipX ? quad.dest.size.width : 0),
                          quad.dest.origin.y + (quad.flipY ? 0 : quad.dest.size.height));
        cairo_matrix_t full;
        cairo_matrix_multiply(&full, &upright, &nodeToDevice);
        cairo_surface_t* whole = picture(call.image);
        double storedW = quad.rotated ? h : w, storedH = quad.rotated ? w : h;
        cairo_surface_t* region = cairo_surface_create_for_rectangle(whole, quad.source.origin.x,
                                                                     quad.source.origin.y, storedW, storedH);
        cairo_t* cr = m_cr;
        cairo_save(cr);
        cairo_set_matrix(cr, &full);
        if (quad.rotated) {
            cairo_matrix_t turn;
            cairo_matrix_init(&turn, 0, -1, 1, 0, 0, h);
            cairo_transform(cr, &turn);
        }
        cairo_set_source_surface(cr, region, 0, 0);
        cairo_paint_with_alpha(cr, std::min(1.0f, quad.opacity));
        cairo_restore(cr);
        cairo_surface_destroy(region);
    }

    cairo_surface_t* m_target = nullptr;
    cairo_t* m_cr = nullptr;
    std::map<std::uint64_t, cairo_surface_t*> m_pictures;
    std::map<std::tuple<std::string, std::string, float, float, int>, PangoLayout*> m_layouts;
};

constexpr std::int64_t kNow = 1'700'000'000;
// 2.5 s of frames: shorter than the splash's 3 s, so each screen is timed as itself.
constexpr int kFrames = 150;

// A player well into the game, so every button and menu of a screen is free.
constexpr const char* kPlayer = "UPDATE UserModel SET tutorial = 1000, exp = 800, coin = 5000, stomach = 40, "
                                "heartCount = 5 WHERE ID = 1;";

// The canvas the frames are drawn on: the design size, and two phones' screens the design is
// scaled up to (show-all).
struct DeviceSize {
    const char* name;
    int width, height;
};
constexpr DeviceSize kSizes[] = {{"640x960", 640, 960}, {"1080x1920", 1080, 1920}, {"1440x2560", 1440, 2560}};

void BM_ScreenFrame(benchmark::State& state, const app::StartScreen* screen, DeviceSize size) {
    const fs::path dir = fs::temp_directory_path() / ("pebblekin-screen-bench-" + std::string(screen->name));
    fs::remove_all(dir);
    fs::create_directories(dir);
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    files->setResourceRoot(fs::absolute(PEBBLEKIN_BENCH_RESOURCES).string() + "/");
    files->setWritablePath(dir.string() + "/");
    pk::UserDefault::purge();
    GameApp::initSearchPaths();
    SQLiteWrapper::sharedInstance()->setDatabasePath((dir / GameApp::kDatabaseFileName).string());
    pk::AudioEngine::useRecordingBackend();
    pk::Clock::pin(kNow);
    pk::Random::seedUniform(25);
    pk::TextLayout::warmUp();
    pk::Director* director = pk::Director::sharedDirector();
    director->purge();

    std::string error;
    pk::Scene* scene = nullptr;
    if (GameApp::seedOnFirstLaunch() &&
        DatabaseFile::runScript((dir / GameApp::kDatabaseFileName).string(), kPlayer, error)) {
        scene = app::StartScreens::start(
            *screen, app::StartScreen::Args(static_cast<std::size_t>(screen->minArgs), 1), "", error);
    }
    if (!scene) {
        state.SkipWithError(("the screen could not be made: " + error).c_str());
        return;
    }
    director->runWithScene(scene);
    director->mainLoop(0);

    pk::Canvas canvas(size.width, size.height);
    canvas.setDesignSize({640, 960});
    PlainCairo plain(size.width, size.height);
    pk::DisplayList frame;
    double updateMax = 0, updateSum = 0, drawMax = 0, drawSum = 0, firstDraw = -1;
    double cairoMax = 0, cairoSum = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        const double t0 = threadMillis();
        director->mainLoop(1.0f / 60);
        const double t1 = threadMillis();
        canvas.clear({0, 0, 0, 255});
        director->drawScene(canvas);
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
        const double t2 = threadMillis();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        // The first frame reads the screen's pictures from disk; it is counted on its own.
        if (firstDraw < 0) {
            firstDraw = t2 - t1;
        } else {
            drawMax = std::max(drawMax, t2 - t1);
        }
        updateMax = std::max(updateMax, t1 - t0);
        updateSum += t1 - t0;
        drawSum += t2 - t1;

        frame.clear();
        canvas.beginRecording(frame);
        canvas.clear({0, 0, 0, 255});
        director->drawScene(canvas);
        canvas.endRecording();
        plain.prepare(frame);
        const double t3 = threadMillis();
        plain.draw(frame, canvas);
        const double t4 = threadMillis();
        cairoMax = std::max(cairoMax, t4 - t3);
        cairoSum += t4 - t3;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["first_draw_ms"] = firstDraw;
    state.counters["draw_max_ms"] = drawMax;
    state.counters["draw_mean_ms"] = drawSum / frames;
    state.counters["update_max_ms"] = updateMax;
    state.counters["update_mean_ms"] = updateSum / frames;
    state.counters["cairo_max_ms"] = cairoMax;
    state.counters["cairo_mean_ms"] = cairoSum / frames;
    state.counters["vs_cairo"] = cairoMax > 0 ? drawMax / cairoMax : 0;

    director->purge();
    pk::AutoreleasePool::main().drain();
    pk::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    pk::TextureCache::sharedTextureCache()->removeAllTextures();
    pk::Clock::unpin();
    fs::remove_all(dir);
}

} // namespace

// The start table is another file's static: it is read here, once every static is made.
int main(int argc, char** argv) {
    for (const app::StartScreen& screen : app::StartScreens::all()) {
        for (const DeviceSize& size : kSizes) {
            benchmark::RegisterBenchmark(
                (std::string("BM_ScreenFrame/") + screen.name + "/" + size.name).c_str(),
                [&screen, size](benchmark::State& state) { BM_ScreenFrame(state, &screen, size); })
                ->Iterations(kFrames)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
