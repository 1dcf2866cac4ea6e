#include "ui/SceneCoverOpening.h"

#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "sound/SoundSet.h"

#include <algorithm>

void SceneCoverOpening::open() {
    SceneCoverBase::open();
    setPhases(30, 180, 30);
    scroll = 1;
    if (ctx_.sound) ctx_.sound->bgm.play(kOpeningMusic, true);
}

bool SceneCoverOpening::handleCommand(int command) {
    if (command == 0 && outLeft == 0) {
        if (scroll >= kPageCount) {
            close();
        } else {
            ++scroll;
            setPhases(30, 180, 30);
        }
    }
    // Once a page is in, a click or Return ends its hold: the page goes away and the next comes.
    if ((command == Command::LeftRelease || command == Command::KeyDecide) && inLeft < 1 && holdLeft > 0) {
        holdLeft = 0;
        playSe(16);
    }
    // A right click (or Backspace) there skips the rest of the story: the page on show goes away
    // and the story ends with it.
    if (command == Command::RightClick && inLeft < 1 && holdLeft > 0) {
        scroll = kPageCount;
        holdLeft = 0;
        playSe(16);
    }
    return true;
}

void SceneCoverOpening::draw() {
    beginDraw();
    // The pages run their phases here, as the banners do, but they are pictures, not a band.
    if (inLeft > 0)
        inLeft -= 1;
    else if (holdLeft > 0)
        holdLeft -= 1;
    else
        outLeft = std::max(0.0, outLeft - 1);
    drawBlackScreen(1.0);
    drawPicture(pageImage(std::clamp(scroll, 0, kPageCount)), 0, 0, phaseAlpha());
    if (scroll < kPageCount && ctx_.graphics) {
        ManagerGraphics& g = *ctx_.graphics;
        g.setBlend(BlendMode::Alpha, 200);
        g.x1 = 1260;
        g.y1 = 692;
        g.textColor = 0xC8C8D8;
        g.drawText(2, "クリック／Return：次へ　右クリック／Backspace：スキップ", nullptr, true, true);
    }
}
