#pragma once

#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/Painter.h"

namespace assetgen {

// Grumbo, the little old man, drawn as vector shapes so he stays crisp at any size.
class GrumboArt {
public:
    // How the figure stands; the pose sets fill it in per frame.
    struct Figure {
        double bob = 0;     // points down
        double armLeft = 0; // degrees out from hanging straight down
        double armRight = 0;
        double step = 0;       // -1 .. 1, which leg is forward
        double sit = 0;        // 0 standing .. 1 seated
        double bow = 0;        // 0 upright .. 1 bowed deep
        double stretch = 0;    // 0 .. 1 taller
        double belly = 1;      // belly width factor
        int mouth = 0;         // 0 smile, 1 open, 2 sad, 3 chewing, 4 big grin
        int eyes = 0;          // 0 open, 1 closed happy, 2 sad, 3 dizzy
        int grade = 0;         // dirt 0..5, 6 nearly clean
        double handToHead = 0; // 0..1, right hand up to the head (scratching)
        bool handToMouth = false;
        double handsOnBelly = 0;
        double tilt = 0; // whole-body lean, degrees
        bool inTub = false;
        double foam = 0; // 0..1
        bool cape = false;
        double capeFlap = 0;
    };

    // One frame of a pose set (Art::Pose) at a dirt grade, filling the painter.
    static void drawPose(Painter& p, int pose, int frame, int grade);
    // The figure scaled so that his 280-point height becomes `height`, feet at (cx, baseline).
    static void drawFigure(Painter& p, const Figure& f, double cx, double baseline, double height);
    // Game and box variants.
    static void drawJumping(Painter& p, int pose);
    static void drawInBox(Painter& p, int box);
    static void drawMolt(Painter& p, int frame);
    static void drawSkin(Painter& p, int frame);
    static void drawDiseaseMarker(Painter& p, int frame);
};

} // namespace assetgen
