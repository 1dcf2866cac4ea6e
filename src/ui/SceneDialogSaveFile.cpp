#include "ui/SceneDialogSaveFile.h"

#include "data/GadgetTableSet.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "save/SaveDataBlock.h"
#include "save/SaveStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSavedSe = 46;
constexpr int kRefuseSe = 29;
// The caption stands in the well at the top right of the frame, with a small portrait: the rows
// fill the left column down to the play-time well and the details the right one.
constexpr int kCaptionX = 522, kCaptionY = 46, kCaptionPortrait = 60;
// Pictures of the rows: normal, hovered, last saved, and the colon between hours and minutes.
struct RowPictures {
    int normal, hover, lastSaved, separator;
};
constexpr RowPictures kSaveRows{320, 321, 322, 323};
constexpr RowPictures kLoadRows{325, 326, 327, 328};
constexpr int kNumberFont = 2; // play time and slot details
constexpr int kTextFont = 5;
constexpr uint32_t kDamagedText = 0xFFA0A0;
constexpr uint32_t kDisabledText = 0x909090;
constexpr uint32_t kHeadingColour = 0xFFE6A0;
// Row colours when the pictures are missing.
constexpr uint32_t kRowColour = 0x283C5A;
constexpr uint32_t kRowHoverColour = 0x466496;
constexpr uint32_t kRowLastSavedColour = 0x5A4628;
constexpr uint32_t kRowDamagedColour = 0x5A2828;

// Hours (at most 999), minutes and seconds of a frame count at 60 frames a second.
void splitPlayTime(int64_t frames, int& hours, int& minutes, int& seconds) {
    if (frames < 0) frames = 0;
    const int64_t total = frames / 60;
    hours = static_cast<int>(std::min<int64_t>(total / 3600, 999));
    const int64_t rest = total - static_cast<int64_t>(total / 3600) * 3600;
    minutes = static_cast<int>(rest / 60);
    seconds = static_cast<int>(rest % 60);
}

} // namespace

void MenuSaveFile::refresh(bool loadDialog) {
    for (int i = 0; i < kSlots; ++i) {
        Entry& e = entry(i);
        e.loaded = false;
        e.hasData = false;
        e.damaged = false;
        e.listed = loadDialog || i < 10;
        e.slotNumber = i;
        e.isAutomatic = i > 9;
    }
}

bool MenuSaveFile::readNext(const SaveStore& store, bool loadDialog) {
    // A file still being written would read as its older self: the list waits for the disk.
    if (store.writesPending()) return false;
    for (int i = 0; i < kSlots; ++i) {
        Entry& e = entry(i);
        if (!e.listed || e.loaded || (!loadDialog && e.isAutomatic)) continue;
        e.hasData = store.loadSlotInto(e.buffer, i);
        e.damaged = !e.hasData && store.slotFileExists(i);
        e.loaded = true;
        return true;
    }
    return false;
}

SaveStore* SceneDialogSaveFile::store() const {
    return ctx_.sceneGadget ? ctx_.sceneGadget->autoSaver.store() : nullptr;
}

bool SceneDialogSaveFile::automaticPage() const {
    return isLoadDialog() && ctx_.save && ctx_.save->system.byteAt(kPageByte) != 0;
}

int SceneDialogSaveFile::slotOfRow(int row) const {
    return automaticPage() ? row + 10 : row;
}

void SceneDialogSaveFile::open() {
    SceneDialogBase::open();
    param_->menuCategory = 0;
    param_->menuDepth = 2;
    if (ctx_.save) ctx_.save->system.setByteAt(kPageByte, 0);
    menu_.refresh(isLoadDialog());
    cursor_ = 0;
    askingSlot_ = -1;
    keyboardCursor_ = false;
    failure_.clear();
    layOutRows();
    clearTargetGroups();
    addTargetGroup(rows_.data(), MenuSaveFile::kRows);
}

void SceneDialogSaveFile::prepare() {
    if (isLoadDialog())
        frame_ = {176, 140, 23, 183, 141, 14, kCaptionX, kCaptionY, kQuestionPortrait, kCaptionPortrait};
    else
        frame_ = {136, 140, 23, 137, 141, 14, kCaptionX, kCaptionY, kQuestionPortrait, kCaptionPortrait};
    setCaption(isLoadDialog() ? "ロードするファイルを選んでください" : "セーブするファイルを選んでください",
               isLoadDialog() ? "ホイールで手動セーブと自動セーブを切り替えます" : "右クリックで戻ります");
    restartReveal();
    cursor_ = 0;
}

void SceneDialogSaveFile::layOutRows() {
    for (int r = 0; r < MenuSaveFile::kRows; ++r) {
        PartsOfMouseTarget& row = rows_[static_cast<size_t>(r)];
        row.layOut(kRowLeft, kRowTop + kRowPitch * r, kRowRight, kRowTop + kRowPitch * r + kRowHeight);
        const MenuSaveFile::Entry& e = menu_.entry(slotOfRow(r));
        row.visible = true;
        row.clickable = true;
        // In the load dialog a slot without a game cannot be chosen.
        row.enabled = !isLoadDialog() || !e.loaded || e.hasData;
    }
}

bool SceneDialogSaveFile::handleCommand(int c) {
    SaveStore* saves = store();
    if (c == 0) {
        if (param_->entranceCounter <= 0 && saves) menu_.readNext(*saves, isLoadDialog());
        layOutRows();
        for (int r = 0; r < MenuSaveFile::kRows; ++r)
            if (rows_[static_cast<size_t>(r)].hovered) {
                cursor_ = r;
                keyboardCursor_ = false;
            }
    }
    // A question on show: its answer arrives on a later frame, through the same command.
    if (askingSlot_ >= 0) {
        if (c == Command::LeftRelease || c == Command::KeyDecide) {
            if (isLoadDialog())
                loadFlow(askingSlot_);
            else
                saveFlow(askingSlot_);
        }
        return true;
    }
    switch (c) {
    case Command::LeftRelease:
        for (int r = 0; r < MenuSaveFile::kRows; ++r) {
            if (!rows_[static_cast<size_t>(r)].hovered) continue;
            if (isLoadDialog())
                loadFlow(slotOfRow(r));
            else
                saveFlow(r);
            break;
        }
        break;
    case Command::KeyDecide:
        if (isLoadDialog())
            loadFlow(slotOfRow(cursor_));
        else
            saveFlow(cursor_);
        break;
    case Command::KeyUp:
        cursor_ = (cursor_ + MenuSaveFile::kRows - 1) % MenuSaveFile::kRows;
        keyboardCursor_ = true;
        playSe(62);
        break;
    case Command::KeyDown:
        cursor_ = (cursor_ + 1) % MenuSaveFile::kRows;
        keyboardCursor_ = true;
        playSe(62);
        break;
    case Command::KeyLeft:
    case Command::KeyRight:
    case Command::WheelUp:
    case Command::WheelDown:
        if (isLoadDialog() && ctx_.save) {
            ctx_.save->system.setByteAt(kPageByte, automaticPage() ? 0 : 1);
            playSe(58);
        }
        break;
    case Command::RightClick:
        if (saves) saves->saveSystem();
        playSe(kRefuseSe);
        close();
        break;
    default:
        break;
    }
    return true;
}

void SceneDialogSaveFile::saveFlow(int slot) {
    GameState& game = ctx_.save->game;
    if (askingSlot_ < 0) {
        if (game.turnEndStep == 0 && game.dayClock < 96) {
            MessageRequest refusal;
            refusal.text = "手動セーブできるのは『準備中』のみです";
            refusal.speaker = -1;
            if (ctx_.event) ctx_.event->queueMessage(refusal);
            return;
        }
        askingSlot_ = slot;
    }
    const MenuSaveFile::Entry& e = menu_.entry(slot);
    // A file that cannot be read is never written over without saying so.
    const char* question = e.damaged ? "このファイルは壊れています。上書きしてセーブしますか？"
                                     : "このファイルにセーブしますか？";
    const int answer = ctx_.sceneGadget->selecterYesNo.ask(*param_, question, kQuestionPortrait, 44);
    if (answer == SceneGadgetSelecterYesNo::kNoAnswer) {
        if (param_->receivesInput) askingSlot_ = -1; // closed without a choice
        return;
    }
    askingSlot_ = -1;
    if (answer != SceneGadgetSelecterYesNo::kYes) return;
    SaveStore* saves = store();
    // The write goes on while the game runs on: the dialog closes now, and the slot is marked as
    // the last saved one only once its file is on disk. A failed write leaves the older game
    // there, which must not be shown as the latest; the store's failure listener tells the
    // player.
    if (!saves) {
        failure_ = "セーブできませんでした（元のファイルはそのまま）";
        setCaption(failure_, "保存先の空き容量と書き込み権限を確かめてください");
        restartReveal();
        playSe(kRefuseSe);
        return;
    }
    SaveDataBlock* save = ctx_.save;
    saves->saveSlot(slot, [save, saves, slot](bool written) {
        if (!written) return;
        save->system.lastSavedSlot = slot;
        saves->saveSystem();
    });
    close();
    playSe(kSavedSe);
}

void SceneDialogSaveFile::loadFlow(int slot) {
    MenuSaveFile::Entry& e = menu_.entry(slot);
    if (askingSlot_ < 0) {
        if (!e.loaded || !e.hasData) {
            playSe(kRefuseSe);
            return;
        }
        askingSlot_ = slot;
    }
    const int answer =
        ctx_.sceneGadget->selecterYesNo.ask(*param_, "このファイルをロードしますか？", kQuestionPortrait, 44);
    if (answer == SceneGadgetSelecterYesNo::kNoAnswer) {
        if (param_->receivesInput) askingSlot_ = -1;
        return;
    }
    askingSlot_ = -1;
    if (answer != SceneGadgetSelecterYesNo::kYes) return;

    ctx_.save->game = e.buffer;
    SceneParamTable& params = *ctx_.params;
    params[SceneId::Title].closeRequest = true;
    params[SceneId::Main].openRequest = true;
    close();
    ctx_.gadget->softReset();
    player.refreshAll();
    playSe(kSavedSe);
    ctx_.sceneGadget->reset();
    if (ctx_.event) ctx_.event->clearPending();
    ctx_.save->system.setPrologueSeen(true);
}

void SceneDialogSaveFile::draw() {
    if (isLoadDialog()) {
        frame_.imageA = automaticPage() ? 139 : 176;
        frame_.imageB = automaticPage() ? 184 : 183;
    }
    drawDialogFurniture();
    ManagerGraphics& g = *ctx_.graphics;
    const double alpha = param_->drawAlpha;
    layOutRows(); // targets count as laid out only once drawn this frame

    int detailSlot = -1;
    for (int r = 0; r < MenuSaveFile::kRows; ++r)
        if (rows_[static_cast<size_t>(r)].hovered || (keyboardCursor_ && r == cursor_))
            detailSlot = slotOfRow(r);
    if (detailSlot >= 0) drawDetail(detailSlot);

    int hours = 0, minutes = 0, seconds = 0;
    splitPlayTime(ctx_.save->system.systemFrameCount, hours, minutes, seconds);
    char text[96];
    std::snprintf(text, sizeof text, "総プレイ時間 %d：%02d：%02d", hours, minutes, seconds);
    setAlpha(alpha);
    g.textColor = 0xFFFFFF;
    g.x1 = 220;
    g.y1 = 648;
    g.drawText(2, text);

    const RowPictures& pictures = isLoadDialog() ? kLoadRows : kSaveRows;
    const int lastSaved = ctx_.save->system.lastSavedSlot;
    for (int r = 0; r < MenuSaveFile::kRows; ++r) {
        PartsOfMouseTarget& row = rows_[static_cast<size_t>(r)];
        const int slot = slotOfRow(r);
        const MenuSaveFile::Entry& e = menu_.entry(slot);
        const bool selected = row.enabled && (row.hovered || (keyboardCursor_ && r == cursor_));
        // The last saved slot keeps its own picture, hovered or not.
        int picture = selected ? pictures.hover : pictures.normal;
        if (e.hasData && e.buffer.gameFrameCount > 0 && slot == lastSaved) picture = pictures.lastSaved;
        row.image = pictureHandle(picture);
        row.drawAsBox = row.image == 0; // without its picture the row is still seen
        row.boxColour = selected ? kRowHoverColour : e.damaged ? kRowDamagedColour : kRowColour;
        if (picture == pictures.lastSaved) row.boxColour = kRowLastSavedColour;
        // A damaged file reddens its row; a slot that cannot be loaded is dimmed.
        row.green = row.blue = e.damaged ? 170 : 255;
        row.dimmed = !row.enabled;
        row.label.clear();
        row.drawFaded(g, 0, alpha);
        drawRowText(row, slot, pictures.separator);
    }
    g.textColor = 0xFFFFFF;
}

void SceneDialogSaveFile::drawRowText(const PartsOfMouseTarget& row, int slot, int separator) {
    // A slot not read yet reads as empty until its file has been read.
    const MenuSaveFile::Entry& e = menu_.entry(slot);
    ManagerGraphics& g = *ctx_.graphics;
    setAlpha(param_->drawAlpha);
    g.textColor = e.damaged ? kDamagedText : row.enabled ? 0xFFFFFF : kDisabledText;
    g.x1 = row.left + 53;
    g.y1 = row.top + 10;
    char text[96];
    const bool played = e.loaded && e.hasData && e.buffer.gameFrameCount / 60 != 0;
    if (e.damaged)
        std::snprintf(text, sizeof text, "セーブデータ%02d　破損しています", slot + 1);
    else if (!played)
        std::snprintf(text, sizeof text, "セーブデータがありません");
    else
        std::snprintf(text, sizeof text, "セーブデータ%02d", slot + 1);
    g.drawText(kTextFont, text);
    if (!played || e.damaged) return;

    // The game's play time: hours in three places, the colon picture, minutes in two.
    int hours = 0, minutes = 0, seconds = 0;
    splitPlayTime(e.buffer.gameFrameCount, hours, minutes, seconds);
    g.x1 = row.left + kTimeX;
    g.y1 = row.top + 11;
    g.drawNumber(kNumberFont, hours, 3);
    int width = 0, height = 0;
    pictureHandle(separator, &width, &height);
    drawPicture(separator, row.left + kTimeX + kHoursWidth + 2, row.top + 11);
    // Both places of the minutes in full brightness (the font's padding zeros are dimmed).
    const int advance = ctx_.tables->fontNumber[kNumberFont].digitAdvance;
    g.x1 = row.left + kTimeX + kHoursWidth + width + 4;
    g.drawNumber(kNumberFont, minutes / 10, 1);
    g.x1 += advance;
    g.drawNumber(kNumberFont, minutes % 10, 1);
}

void SceneDialogSaveFile::drawDetail(int slot) {
    const MenuSaveFile::Entry& e = menu_.entry(slot);
    ManagerGraphics& g = *ctx_.graphics;
    setAlpha(param_->drawAlpha);
    g.textColor = 0xFFFFFF;
    if (!e.loaded || !e.hasData) {
        g.x1 = 700;
        g.y1 = 350;
        g.drawText(kTextFont, e.damaged ? "ファイルが壊れています" : "データはありません");
        return;
    }
    const GameState& game = e.buffer;
    // The slot and its game's play time head the panel.
    int hours = 0, minutes = 0, seconds = 0;
    splitPlayTime(game.gameFrameCount, hours, minutes, seconds);
    char heading[96];
    std::snprintf(heading, sizeof heading, "セーブデータ%02d　プレイ時間 %d：%02d", slot + 1, hours, minutes);
    g.textColor = kHeadingColour;
    g.x1 = 660;
    g.y1 = 135;
    g.drawText(kTextFont, heading);
    g.textColor = 0xFFFFFF;
    // The stage the game stands in, by the name its banner shows.
    const auto& stages = ctx_.tables->stage;
    if (game.stage > 0 && game.stage < static_cast<int>(stages.size()) &&
        stages[static_cast<size_t>(game.stage)].valid) {
        g.x1 = 650;
        g.y1 = 200;
        g.drawText(kTextFont, stages[static_cast<size_t>(game.stage)].name);
    }
    // The day of the stage out of its days, then the shop's figures; クレナＰ is what the lender
    // collects at the next turn end.
    const int stageTurns = game.stage > 0 && game.stage < static_cast<int>(stages.size())
                               ? stages[static_cast<size_t>(game.stage)].turnCount
                               : 0;
    struct Line {
        const char* label;
        int value;
    };
    const Line lines[] = {
        {"ターン数", stageTurns - game.turnsLeft},
        {"評判", game.reputationLevel},
        {"お客", game.customersToday},
        {"防犯", game.killCount},
        {"生産", game.goodsStock},
        {"料理", game.foodStock},
        {"素材", game.materialStock},
        {"資金", game.money},
        {"借金", game.debt},
        {"クレナＰ", game.collectionPreview},
    };
    const int separator = isLoadDialog() ? kLoadRows.separator : kSaveRows.separator;
    int y = 250;
    for (const Line& line : lines) {
        g.x1 = 650;
        g.y1 = y;
        g.drawText(kTextFont, line.label);
        g.x1 = 800;
        g.y1 = y + 1;
        g.drawNumber(kNumberFont, line.value);
        if (&line == &lines[0]) { // the day, the separator, the stage's days
            int digits = 1;
            for (int v = std::abs(line.value); v >= 10; v /= 10) ++digits;
            const int width = digits * ctx_.tables->fontNumber[kNumberFont].digitAdvance;
            int separatorWidth = 0;
            pictureHandle(separator, &separatorWidth);
            drawPicture(separator, 800 + width + 2, y + 1);
            g.x1 = 800 + width + separatorWidth + 4;
            g.drawNumber(kNumberFont, stageTurns);
        }
        y += 35;
    }
}
