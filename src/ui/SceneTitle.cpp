#include "ui/SceneTitle.h"

#include "data/GadgetTableSet.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "sound/SoundSet.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kCurtainFrames = 60;
constexpr int kPromptFadeFrames = 60;
constexpr int kIntroFrames = 120;
constexpr int kLogoX = (1280 - 840) / 2;
constexpr int kLogoY = 90;
} // namespace

double SceneTitle::triangle(double t, double period) {
    double half = period / 2;
    return (half - std::abs(half - t)) / half;
}

void SceneTitle::setUp() {
    param_->menuDepth = 0;
    showVersion = true;
}

void SceneTitle::open() {
    SceneBase::open();
    param_->privateInts[0] = 3;
    introLeft = introLength = kIntroFrames;
    curtainLeft = kCurtainFrames;
    promptFadeLeft = kPromptFadeFrames;
    bounceSpeed = 1;
    bounceOffset = -720;
    playSe(32);
    if (ctx_.sound) {
        ctx_.sound->bgm.fadeOutOrStop(-1, false);
        ctx_.sound->bgm.preload(kTitleMusic);
    }
    if (ctx_.event) ctx_.event->clearPending();
}

bool SceneTitle::handleCommand(int command) {
    if (command == 0) {
        if (introLeft > 0) --introLeft;
        if (introLeft <= 1 && ctx_.sound) ctx_.sound->bgm.play(kTitleMusic, true);
    }
    // A click, or Return for players on the keyboard.
    if (command == 3 || command == 8 || command == Command::KeyDecide) {
        if (curtainLeft < 1 && introLeft < 1 && promptFadeLeft < 1) {
            askMenu();
        } else {
            curtainLeft = introLeft = promptFadeLeft = 0;
        }
    }
    return true;
}

// Asked again, unchanged, on every frame the click is delivered while the menu is open; the
// entries are filled in only for a new question.
void SceneTitle::askMenu() {
    SceneGadgetSelecterFlex& menu = ctx_.sceneGadget->selecterFlex3;
    if (!menu.waiting()) {
        menu.prepare(0, 0, 0, 0);
        menu.setMessage("メニューを選択してください");
        menu.addOption("最初から", kNewGame);
        menu.addOption("続きから経営を再開する", kContinue);
        menu.addOption("オプション", kOptions);
        menu.addOption("ゲームを終了する", kQuit);
    }
    SceneParamTable& params = *ctx_.params;
    switch (menu.ask(*param_, 0)) {
    case kNewGame:
        params[SceneId::Start].openRequest = true;
        break;
    case kContinue:
        params[SceneId::LoadDialog].openRequest = true;
        break;
    case kOptions:
        params[SceneId::Option].openRequest = true;
        break;
    case kQuit:
        // The program ends on the next frame, when no scene claims it any more.
        close();
        break;
    default:
        break; // no answer yet, or the menu was closed without a choice
    }
}

void SceneTitle::draw() {
    if (curtainLeft > 0) --curtainLeft;
    double fade = std::min(1.0, 1.0 - static_cast<double>(introLeft) / introLength);
    param_->drawAlpha = fade;

    ManagerGraphics& g = *ctx_.graphics;
    g.resetDrawState();
    g.originX = g.originY = 0;
    g.textScale = 1.0;
    drawLayers(fade);

    // The prompt is invisible during the intro and fades in over 60 frames after it.
    double pulse = triangle(param_->frameCount % 60, 60) * 155 + 100;
    double promptShown = 1.0 - static_cast<double>(promptFadeLeft) / kPromptFadeFrames;
    double promptAlpha = pulse * promptShown;
    // The prompt stands over the bright shop front of the title picture: a dark plate behind it,
    // fading in with it but not pulsing, keeps it readable at a glance.
    if (promptShown > 0) {
        g.setBlend(BlendMode::Alpha, static_cast<int>(kPromptPlateAlpha * promptShown));
        g.drawBox(kPromptPlate[0], kPromptPlate[1], kPromptPlate[2], kPromptPlate[3], kPromptPlateColour,
                  true);
        g.setBlend(BlendMode::Alpha, static_cast<int>(kPromptPlateEdgeAlpha * promptShown));
        g.drawBox(kPromptPlate[0], kPromptPlate[1], kPromptPlate[2], kPromptPlate[3], kPromptPlateEdgeColour,
                  false);
    }
    g.setBlend(BlendMode::Alpha, static_cast<int>(promptAlpha));
    g.textColor = 0xFFFFFF;
    g.x1 = 500;
    g.y1 = 600;
    g.drawText(kTextFont, "画面をクリックしてください");
    if (showVersion) {
        g.setBlend(BlendMode::Alpha, 255);
        g.x1 = 20;
        g.y1 = 5;
        g.drawText(kTextFont, "ver1.0.3");
    }

    if (curtainLeft > 0) drawCurtain();
}

void SceneTitle::drawLayers(double fade) {
    ManagerGraphics& g = *ctx_.graphics;
    int alpha = static_cast<int>(fade * 255);
    auto drawTwice = [&](int image, int x, int y) {
        g.x1 = x;
        g.y1 = y;
        g.setBlend(BlendMode::Add, alpha);
        g.drawImage(image);
        g.x1 = x;
        g.y1 = y;
        g.setBlend(BlendMode::Alpha, alpha);
        g.drawImage(image);
    };

    double introPart = static_cast<double>(introLeft) / introLength;
    int scrolled = static_cast<int>(introPart * 480);
    drawTwice(kBackgroundImage, 0, scrolled - 720);
    drawTwice(kBackgroundImage, 0, scrolled);

    drawTwice(kLightImage, 0, -static_cast<int>((1.0 - introPart) * 680));

    if (introLeft < 1) {
        if (promptFadeLeft > 0) --promptFadeLeft;
        bounceSpeed += 2;
        bounceOffset += bounceSpeed;
        if (bounceOffset > 0) {
            bounceOffset = 0;
            bounceSpeed = -0.5 * bounceSpeed;
        }
        drawTwice(kLogoImage, kLogoX, kLogoY + static_cast<int>(bounceOffset));
    } else {
        bounceSpeed = 1;
        bounceOffset = -720;
    }
}

// The two halves of the curtain part from the middle of the screen with the slow easing curve.
void SceneTitle::drawCurtain() {
    ManagerGraphics& g = *ctx_.graphics;
    // Half a step a frame: the curtain is mostly open after 30 frames and gone at 60.
    int step = std::clamp((kCurtainFrames - curtainLeft) / 2, 0, 99);
    int parted = static_cast<int>(g.easeSlow[static_cast<size_t>(step)] * 360);
    g.setBlend(BlendMode::Alpha, 255);
    g.x1 = 0;
    g.y1 = -parted;
    g.drawImage(kCurtainUpperImage);
    g.x1 = 0;
    g.y1 = 360 + parted;
    g.drawImage(kCurtainLowerImage);
}
