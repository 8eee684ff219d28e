/*
 * Turns one Art description into a finished image. A Painter of the requested size is cleared to
 * its ground, one drawing function chosen by the style paints over it, and the painter then hands
 * back the image. The drawing functions come from four classes, and the painter passed to them is
 * the one thing they work on together here.
 */
#include "tools/assetgen/ArtPainter.h"

#include "tools/assetgen/CreatureArt.h"
#include "tools/assetgen/GrumboArt.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/SceneryArt.h"
#include "tools/assetgen/WidgetArt.h"

namespace assetgen {

pk::Image ArtPainter::draw(const Art& art, int width, int height, bool opaque) {
    Painter p(width, height);
    // The ground has to be laid before the art, since clearing afterwards would wipe the picture.
    // Pictures that aren't opaque start fully transparent.
    p.clear(opaque ? Rgba::hex(0xffffff) : Rgba{0, 0, 0, 0});
    using S = Art::Style;
    // There is no default case: a style without a case of its own would come back as the bare
    // ground. A new style therefore needs a case here as well as rows in the table.
    switch (art.style) {
    case S::Card:
        WidgetArt::card(p, art);
        break;
    case S::Emoji:
        WidgetArt::emoji(p, art);
        break;
    case S::Button:
        WidgetArt::button(p, art);
        break;
    case S::RoundButton:
        WidgetArt::roundButton(p, art);
        break;
    case S::Badge:
        WidgetArt::badge(p, art);
        break;
    case S::Panel:
        WidgetArt::panel(p, art);
        break;
    case S::Title:
        WidgetArt::title(p, art);
        break;
    case S::Balloon:
        WidgetArt::balloon(p, art);
        break;
    case S::Gauge:
        WidgetArt::gauge(p, art);
        break;
    case S::Backdrop:
        SceneryArt::backdrop(p, art);
        break;
    case S::Grumbo:
        // For this style a is the pose, b the frame number and c the grade, in the order addGrumbo
        // fills them.
        GrumboArt::drawPose(p, art.a, art.b, art.c);
        break;
    case S::JumpGrumbo:
        GrumboArt::drawJumping(p, art.a);
        break;
    case S::BoxGrumbo:
        GrumboArt::drawInBox(p, art.a);
        break;
    case S::Friend:
        CreatureArt::friendForm(p, art);
        break;
    case S::Fairy:
        CreatureArt::fairy(p, art);
        break;
    case S::FoodEat:
        CreatureArt::foodEaten(p, art);
        break;
    case S::Critter:
        CreatureArt::critter(p, art);
        break;
    case S::Plant:
        SceneryArt::plant(p, art);
        break;
    case S::Soil:
        SceneryArt::soil(p, art);
        break;
    case S::Platform:
        SceneryArt::platform(p, art);
        break;
    case S::Enemy:
        CreatureArt::enemy(p, art);
        break;
    case S::Story:
        SceneryArt::story(p, art);
        break;
    case S::Stars:
        WidgetArt::stars(p, art);
        break;
    case S::Box:
        WidgetArt::box(p, art);
        break;
    case S::Arrow:
        WidgetArt::arrow(p, art);
        break;
    case S::Sparkle:
        SceneryArt::sparkle(p, art);
        break;
    case S::Molt:
        // The frame number travels in b, as it does for the poses; the table leaves a at 0 for
        // molt and skin.
        GrumboArt::drawMolt(p, art.b);
        break;
    case S::Skin:
        GrumboArt::drawSkin(p, art.b);
        break;
    case S::Effect:
        SceneryArt::effect(p, art);
        break;
    case S::Cover:
        WidgetArt::cover(p, art);
        break;
    case S::Frame:
        WidgetArt::frame(p, art);
        break;
    case S::Toggle:
        WidgetArt::toggle(p, art);
        break;
    case S::Howto:
        SceneryArt::howto(p, art);
        break;
    case S::Flies:
        CreatureArt::flies(p);
        break;
    case S::Broom:
        CreatureArt::broom(p, art);
        break;
    }
    return p.image(opaque);
}

} // namespace assetgen
