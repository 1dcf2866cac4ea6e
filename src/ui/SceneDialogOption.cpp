/*
 * Drives the settings dialog over three target groups: main, message categories and extras, which
 * open registers in that order. Clicks act on hovered targets. The arrow keys walk kFocusOrder,
 * with a cursor kept in menuSelection[0] as position plus one so that 0 means unused; left and
 * right move a focused slider by kSliderStep instead. Every change goes straight into the
 * in-memory system save and to the sound or platform, and only the right button writes the save
 * and closes. draw lays out every target each frame, eases the shown slider values towards the
 * settings and frames the keyboard cursor.
 */
#include "ui/SceneDialogOption.h"

#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "save/SaveDataBlock.h"
#include "sound/SoundSet.h"

#include <algorithm>

namespace {

constexpr int kBarImage = 300;
constexpr int kSpeedImages[3] = {302, 303, 304};
constexpr int kPauseImages[2] = {305, 306};
constexpr int kResetImage = 309;
constexpr int kFullScreenImage = 315;
constexpr int kDefaultPortrait = 59;
constexpr int kSliderStep = 5; // what one arrow key press moves a slider by

// System-save bytes of the switches of targets 10 .. 14 and of the six message categories.
constexpr size_t kSwitchOffsets[5] = {27822, 27824, 27825, 27826, 27828};
// Same order as categories_ and kCategoryLabels; activateCategory toggles these bytes and draw
// reads them back.
constexpr size_t kCategoryOffsets[6] = {27817, 27818, 27819, 27820, 27821, 27823};
// Where targets 10 .. 14 stand.
constexpr int kSwitchPlaces[5][2] = {{891, 444}, {891, 394}, {891, 344}, {952, 294}, {891, 294}};
// Pictures of targets 10 .. 14, in the same order as kSwitchOffsets and kSwitchPlaces.
constexpr int kSwitchImages[5] = {310, 311, 312, 313, 314};

const char* const kCategoryLabels[6] = {"レベルアップ", "アイテム入手＋作成", "ユニット出発＋帰還",
                                        "資金不足",     "ユニットメッセージ", "ゆらみの発言"};

// The two lines of one help text; a null first line marks a target with no help.
struct HelpPair {
    const char* first;
    const char* second;
};

// Indexed by the Main enum. Entries 5, 7 and 8 are null, so hovering or focusing them sets no
// help.
const HelpPair kMainHelp[SceneDialogOption::kMainTargets] = {
    {"ＢＧＭの音量を調整します。", "デフォルトはかなり小さくしていますので、大きくした方が良いかも"},
    {"効果音の音量を調整します。", "ＢＧＭとの、いいバランスを見つけてください"},
    {"キャラの移動スピードを遅くします。", "ゆっくり操作ができるので、安全ですよ"},
    {"ゲームスピードを中くらいにします。", "標準的な速度です"},
    {"ゲームスピードを早くします。", "どうしようもなくなるかも"},
    {nullptr, nullptr},
    {"メニュー操作時もゲームを止めません。", "設定の時間はすこぶる長いので、ゲームを効率的に進められますよ"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"設定をデフォルトを戻します。", "わけがわからなくなったら、これでクリアしちゃってください"},
    {"レベルアップ時、自動でパラメータを割り振ります。",
     "ボーナスは、すべて【『感性』】のアップに使用します"},
    {"一度セットしたスキルを、", "次プレイ以後習得可能になると自動でセットします"},
    {"ヒット字の効果音を消します。", "ユニットが増えると、うるさくなりすぎるんですよね"},
    {"右上のFPS表示を消します。", "60を大きく下回るときは、通常より下回っているようです"},
    {"お店バトルの配置ウィンドウで、配置できない部門を除外します。",
     "人数が増えてきたときに、配置しやすくなりますよ"},
};

// Indexed by the Extra enum: the jingle slider first, then full screen.
const HelpPair kExtraHelp[SceneDialogOption::kExtraTargets] = {
    {"ジングルの音量を調整します。", "ファンファーレなど、短い曲の音量です"},
    {"全画面表示とウィンドウ表示を切り替えます。", "Alt＋Enterキーでも切り替えられます"},
};

// A volume as the sliders use it. The saved value may be anything a file holds; what is off the
// slider's scale shows and moves as its nearest end.
int onSliderScale(int32_t saved) {
    return std::clamp(saved, 0, 100);
}

// The shown value runs a third of the way to the setting each frame, and at least one step.
int easeTowards(int shown, int setting) {
    // For example, easing from 0 towards 90 shows 31, 51 and 65 on the first frames. Near the
    // setting the division gives 0 and the single step finishes, so the value always lands exactly
    // on the setting.
    shown += (setting - shown) / 3;
    if (shown < setting) ++shown;
    if (shown > setting) --shown;
    return shown;
}

} // namespace

// Reading order, row by row: what the arrow keys walk through.
const SceneDialogOption::FocusEntry SceneDialogOption::kFocusOrder[kFocusCount] = {
    {MainGroup, BgmSlider},     {MainGroup, SeSlider},        {MainGroup, SpeedSlow},
    {MainGroup, SpeedMedium},   {MainGroup, SpeedFast},       {ExtraGroup, FullScreen},
    {ExtraGroup, JingleSlider}, {MainGroup, PlacementFilter}, {MainGroup, FrameRateOff},
    {MainGroup, MenusPause},    {MainGroup, MenusRunOn},      {MainGroup, HitSoundsOff},
    {MainGroup, AutoSkills},    {CategoryGroup, 0},           {CategoryGroup, 1},
    {CategoryGroup, 2},         {MainGroup, AutoPoints},      {CategoryGroup, 3},
    {CategoryGroup, 4},         {CategoryGroup, 5},           {MainGroup, ResetDefaults},
};

// Maps the bar, 50 pixels in from each side, onto 0 .. 100. On kBgmSlider the bar runs 648 pixels
// from 434, so x 758 gives (758 - 434) * 100 / 648 = 50; clicks in the margins clamp to 0 or 100.
int SceneDialogOption::sliderValue(const SliderBox& box, int x) {
    return std::clamp((x - box.left - 50) * 100 / (box.right - box.left - 100), 0, 100);
}

// Any group other than category or extra falls to main; i must lie within the chosen group's size.
PartsOfMouseTarget& SceneDialogOption::targetAt(int group, int i) {
    if (group == CategoryGroup) return categories_[static_cast<size_t>(i)];
    if (group == ExtraGroup) return extras_[static_cast<size_t>(i)];
    return main_[static_cast<size_t>(i)];
}

const PartsOfMouseTarget& SceneDialogOption::target(int group, int i) const {
    // Reuses targetAt; the cast only lets the const view share it, and nothing is modified.
    return const_cast<SceneDialogOption*>(this)->targetAt(group, i);
}

bool SceneDialogOption::isFocused(int group, int i) const {
    const int f = focus();
    // Returns false while the keys are unused and focus is -1.
    return f >= 0 && kFocusOrder[f].group == group && kFocusOrder[f].index == i;
}

void SceneDialogOption::open() {
    SceneDialogBase::open();
    if (!param_->closing) playSe(28);
    // Zeroing menuSelection resets the keyboard cursor to unused, so each open starts driven by
    // the mouse.
    param_->menuSelection.fill(0);
    // Shown volumes restart at 0, so the bars grow from empty to the settings through easeTowards
    // on each open.
    shownBgmVolume = 0;
    shownSeVolume = 0;
    shownJingleVolume = 0;
    // A value of -1 makes the first Tick treat the mouse as moved.
    lastMouseX_ = lastMouseY_ = -1;
    clearTargetGroups();
    addTargetGroup(main_.data(), kMainTargets);
    addTargetGroup(categories_.data(), kCategoryTargets);
    addTargetGroup(extras_.data(), kExtraTargets);
}

void SceneDialogOption::prepare() {
    frame_ = {165, 140, 23, 166, 141, 14, 181, 575, kDefaultPortrait};
    setCaption("ゲームの設定を変更できます", "-");
}

void SceneDialogOption::setVolume(int which, int value) {
    // Expects ctx_.save to be present, because it is used without a check.
    SystemSave& system = ctx_.save->system;
    if (which == 0) system.bgmVolume = value;
    if (which == 1) system.seVolume = value;
    if (which == 2) system.setJingleVolume(value);
    // Without sound, the setting is still stored.
    if (!ctx_.sound) return;
    // Effects take their volume when they next play; the music and the jingles at once.
    if (which == 2)
        ctx_.sound->me.applyVolume();
    else
        ctx_.sound->bgm.applyVolume();
}

void SceneDialogOption::resetToDefaults() {
    SystemSave& system = ctx_.save->system;
    // Resets the settings in the save, then pushes mute, both volumes and the window mode to the
    // sound and platform so they match at once.
    applySettingDefaults(system);
    if (ctx_.sound) {
        ctx_.sound->applyMute();
        ctx_.sound->bgm.applyVolume();
        ctx_.sound->me.applyVolume();
    }
    if (ctx_.graphics && ctx_.graphics->platform())
        ctx_.graphics->platform()->setFullScreen(system.fullScreenWanted());
}

void SceneDialogOption::activateMain(int j, int x) {
    SystemSave& system = ctx_.save->system;
    // Both sounds play for every main target before the switch.
    playSe(59);
    playSe(16);
    switch (j) {
    case BgmSlider:
        setVolume(0, sliderValue(kBgmSlider, x));
        break;
    case SeSlider:
        setVolume(1, sliderValue(kSeSlider, x));
        break;
    case SpeedSlow:
    case SpeedMedium:
    case SpeedFast:
        // Slow, medium and fast store 0, 1 and 2.
        system.gameSpeed = j - SpeedSlow;
        break;
    case MenusPause:
    case MenusRunOn:
        // Pause stores 0 and run-on stores 1.
        system.menusDoNotPause = j - MenusPause;
        break;
    case ResetDefaults:
        resetToDefaults();
        break;
    case AutoPoints:
    case AutoSkills:
    case HitSoundsOff:
    case FrameRateOff:
    case PlacementFilter: {
        // j - AutoPoints maps targets 10 .. 14 onto kSwitchOffsets 0 .. 4; each byte flips between
        // 0 and 1, and any nonzero value reads as on.
        const size_t offset = kSwitchOffsets[j - AutoPoints];
        system.setByteAt(offset, system.byteAt(offset) ? 0 : 1);
        break;
    }
    default: // 7 and 8 have no function
        break;
    }
}

void SceneDialogOption::activateCategory(int i) {
    SystemSave& system = ctx_.save->system;
    playSe(16);
    // Any nonzero byte becomes 0 and zero becomes 1.
    const size_t offset = kCategoryOffsets[i];
    system.setByteAt(offset, system.byteAt(offset) ? 0 : 1);
}

void SceneDialogOption::activateExtra(int e, int x) {
    SystemSave& system = ctx_.save->system;
    playSe(59);
    playSe(16);
    if (e == JingleSlider) {
        setVolume(2, sliderValue(kJingleSlider, x));
    } else if (e == FullScreen) {
        // The new wish is stored first, then applied to the platform when one exists.
        system.setFullScreenWanted(!system.fullScreenWanted());
        if (ctx_.graphics && ctx_.graphics->platform())
            ctx_.graphics->platform()->setFullScreen(system.fullScreenWanted());
    }
}

void SceneDialogOption::nudgeSlider(const FocusEntry& entry, int delta) {
    const SystemSave& system = ctx_.save->system;
    int which = -1, value = 0;
    // Only the three sliders set which; any other entry returns unchanged.
    if (entry.group == MainGroup && entry.index == BgmSlider) which = 0, value = system.bgmVolume;
    if (entry.group == MainGroup && entry.index == SeSlider) which = 1, value = system.seVolume;
    if (entry.group == ExtraGroup && entry.index == JingleSlider) which = 2, value = system.jingleVolume();
    if (which < 0) return;
    // The saved value is first brought onto the scale, so a saved 130 nudged by -5 becomes 95.
    // When the result equals the saved value, as at either end, nothing plays and nothing is
    // stored.
    const int next = std::clamp(onSliderScale(value) + delta, 0, 100);
    if (next == value) return;
    playSe(59);
    setVolume(which, next);
}

void SceneDialogOption::moveFocus(int step) {
    int f = focus();
    // When the cursor is unused, a forward step starts at the first entry and a backward step at
    // the last.
    if (f < 0)
        f = step > 0 ? 0 : kFocusCount - 1;
    else
        f = std::clamp(f + step, 0, kFocusCount - 1);
    if (f == focus()) return;
    setFocus(f);
    // The ripple and the sound mark only real moves.
    targetAt(kFocusOrder[f].group, kFocusOrder[f].index).addRipple(30);
    playSe(58);
}

bool SceneDialogOption::handleCommand(int command) {
    const GadgetController& controller = ctx_.gadget->controller;
    switch (command) {
    case Command::Tick:
        // The cursor follows the mouse once it moves onto a target.
        if (controller.mouseX != lastMouseX_ || controller.mouseY != lastMouseY_) {
            for (int f = 0; f < kFocusCount; ++f)
                if (targetAt(kFocusOrder[f].group, kFocusOrder[f].index).hovered && focus() >= 0) setFocus(f);
        }
        lastMouseX_ = controller.mouseX;
        lastMouseY_ = controller.mouseY;
        break;
    case Command::LeftRelease:
        // All three groups are checked, so every hovered target acts; the mouse x is passed on for
        // the sliders.
        for (int i = 0; i < kCategoryTargets; ++i)
            if (categories_[static_cast<size_t>(i)].hovered) activateCategory(i);
        for (int j = 0; j < kMainTargets; ++j)
            if (main_[static_cast<size_t>(j)].hovered) activateMain(j, controller.mouseX);
        for (int e = 0; e < kExtraTargets; ++e)
            if (extras_[static_cast<size_t>(e)].hovered) activateExtra(e, controller.mouseX);
        break;
    case Command::RightClick:
        // The only place in this dialog that writes the system save.
        ctx_.sceneGadget->saveSystemNow();
        playSe(29);
        close();
        break;
    case Command::KeyUp:
        moveFocus(-1);
        break;
    case Command::KeyDown:
        moveFocus(1);
        break;
    case Command::KeyLeft:
    case Command::KeyRight: {
        const int step = command == Command::KeyLeft ? -1 : 1;
        const int f = focus();
        // Sliders are main targets 0 and 1 and the jingle extra; elsewhere, left and right move
        // the cursor like up and down.
        const bool onSlider =
            f >= 0 && ((kFocusOrder[f].group == MainGroup && kFocusOrder[f].index <= SeSlider) ||
                       (kFocusOrder[f].group == ExtraGroup && kFocusOrder[f].index == JingleSlider));
        if (onSlider)
            nudgeSlider(kFocusOrder[f], step * kSliderStep);
        else
            moveFocus(step);
        break;
    }
    case Command::KeyDecide: {
        const int f = focus();
        if (f < 0) break;
        const FocusEntry& entry = kFocusOrder[f];
        if (entry.group == CategoryGroup)
            activateCategory(entry.index);
        else if (entry.group == MainGroup && entry.index > SeSlider)
            activateMain(entry.index, 0);
        else if (entry.group == ExtraGroup && entry.index == FullScreen)
            activateExtra(entry.index, 0);
        break;
    }
    default:
        break;
    }
    return true;
}

void SceneDialogOption::drawSlider(const SliderBox& box, PartsOfMouseTarget& target, int& shown, int setting,
                                   bool lit) {
    // A slider has no picture of its own: the target is only the hit area, and the bar is
    // stretched from kBarImage.
    target.image = 0;
    target.layOut(box.left, box.top, box.right, box.bottom);
    shown = easeTowards(shown, setting);
    const int barLeft = box.left + 50;
    // Width scales with the shown value; for example, kBgmSlider at 50 gives 648 * 50 / 100 = 324
    // pixels.
    const int barWidth = (box.right - box.left - 100) * shown / 100;
    const double alpha = param_->drawAlpha;
    setAlpha(alpha);
    if (barWidth > 0)
        drawPictureStretched(kBarImage, barLeft, box.top + 10, barLeft + barWidth, box.top + 33);
    // A second, additive pass brightens the bar while it is hovered or under the cursor; an empty
    // bar draws nothing.
    if ((target.hovered || lit) && barWidth > 0) {
        ctx_.graphics->setBlend(BlendMode::Add, static_cast<int>(120 * alpha));
        drawPictureStretched(kBarImage, barLeft, box.top + 10, barLeft + barWidth, box.top + 33);
    }
}

void SceneDialogOption::drawButton(PartsOfMouseTarget& target, int image, int x, int y, bool on, bool lit) {
    int width = 0, height = 0;
    // The hit area takes the picture's width and height from pictureHandle.
    target.image = pictureHandle(image, &width, &height);
    target.dimmed = !on;
    target.layOut(x, y, x + width, y + height);
    const bool hovered = target.hovered;
    target.hovered = hovered || lit; // the keyboard cursor shows as a hover
    target.drawFaded(*ctx_.graphics, 0, param_->drawAlpha);
    // The real hover is restored, so handleCommand and the help see only the mouse.
    target.hovered = hovered;
}

void SceneDialogOption::draw() {
    drawDialogFurniture();
    setHelp("", "");

    const SystemSave& system = ctx_.save->system;
    // keys is true once the arrow keys have set a cursor.
    const bool keys = focus() >= 0;
    auto lit = [&](int group, int i) { return keys && isFocused(group, i); };

    // The help of the target under the mouse, else of the keyboard cursor.
    for (int j = 0; j < kMainTargets; ++j)
        if (main_[static_cast<size_t>(j)].hovered && kMainHelp[j].first)
            setHelp(kMainHelp[j].first, kMainHelp[j].second);
    for (int e = 0; e < kExtraTargets; ++e)
        if (extras_[static_cast<size_t>(e)].hovered) setHelp(kExtraHelp[e].first, kExtraHelp[e].second);
    // The cursor's help fills in only when no hovered target gave any.
    if (helpLine(0).empty() && keys) {
        const FocusEntry& entry = kFocusOrder[focus()];
        if (entry.group == MainGroup && kMainHelp[entry.index].first)
            setHelp(kMainHelp[entry.index].first, kMainHelp[entry.index].second);
        if (entry.group == ExtraGroup) setHelp(kExtraHelp[entry.index].first, kExtraHelp[entry.index].second);
    }

    // Saved volumes are clamped onto the scale before easing, so out-of-range values show as an
    // end.
    drawSlider(kBgmSlider, main_[BgmSlider], shownBgmVolume, onSliderScale(system.bgmVolume),
               lit(MainGroup, BgmSlider));
    drawSlider(kSeSlider, main_[SeSlider], shownSeVolume, onSliderScale(system.seVolume),
               lit(MainGroup, SeSlider));
    drawSlider(kJingleSlider, extras_[JingleSlider], shownJingleVolume, onSliderScale(system.jingleVolume()),
               lit(ExtraGroup, JingleSlider));

    // Speed buttons sit at x 429, 599 and 769 on row 239; the one matching gameSpeed draws
    // undimmed.
    for (int s = 0; s < 3; ++s)
        drawButton(main_[static_cast<size_t>(SpeedSlow + s)], kSpeedImages[s], 429 + 170 * s, 239,
                   system.gameSpeed == s, lit(MainGroup, SpeedSlow + s));
    // Pause buttons sit at x 429 and 599 on row 349; the one matching menusDoNotPause draws
    // undimmed.
    for (int p = 0; p < 2; ++p)
        drawButton(main_[static_cast<size_t>(MenusPause + p)], kPauseImages[p], 429 + 170 * p, 349,
                   system.menusDoNotPause == p, lit(MainGroup, MenusPause + p));
    drawButton(main_[ResetDefaults], kResetImage, 891, 504, true, lit(MainGroup, ResetDefaults));
    for (int k = 0; k < 5; ++k)
        drawButton(main_[static_cast<size_t>(AutoPoints + k)], kSwitchImages[k], kSwitchPlaces[k][0],
                   kSwitchPlaces[k][1], system.byteAt(kSwitchOffsets[k]) != 0,
                   lit(MainGroup, AutoPoints + k));
    drawButton(extras_[FullScreen], kFullScreenImage, 952, 239, system.fullScreenWanted(),
               lit(ExtraGroup, FullScreen));

    ManagerGraphics& g = *ctx_.graphics;
    for (int t = 0; t < kCategoryTargets; ++t) {
        PartsOfMouseTarget& target = categories_[static_cast<size_t>(t)];
        const bool on = system.byteAt(kCategoryOffsets[t]) != 0;
        // Three columns 210 pixels apart from x 220 and two rows 45 apart from y 440; for example,
        // category 4 sits at (430, 485).
        const int left = (t % 3) * 210 + 220, top = (t / 3) * 45 + 440;
        target.image = 0;
        target.drawAsBox = true;
        target.boxColour = 0x2A3358;
        target.textColour = 0xFFFFFF;
        target.label = kCategoryLabels[t];
        target.labelFont = 2;
        target.labelOffsetX = 10;
        target.labelOffsetY = 10;
        // Categories that are off are tinted 100, 44, 44 as well as dimmed.
        target.red = on ? 255 : 100;
        target.green = on ? 255 : 44;
        target.blue = on ? 255 : 44;
        target.dimmed = !on;
        target.layOut(left, top, left + 200, top + 40);
        const bool hovered = target.hovered;
        target.hovered = hovered || lit(CategoryGroup, t);
        target.drawFaded(g, 0, param_->drawAlpha);
        target.hovered = hovered;
    }

    // The keyboard cursor stays marked by a frame around its target.
    if (keys) {
        const PartsOfMouseTarget& t = targetAt(kFocusOrder[focus()].group, kFocusOrder[focus()].index);
        setAlpha(param_->drawAlpha);
        g.setBrightness(255, 255, 255);
        // Two outline rings, 3 and 4 pixels outside the target's rectangle.
        for (int ring = 3; ring <= 4; ++ring)
            g.drawBox(t.left - ring, t.top - ring, t.right + ring, t.bottom + ring, 0xFFD070, false);
    }
}
