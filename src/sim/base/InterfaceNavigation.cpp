/*
 * Posts notification lines and character voice lines, filtered by the per-kind option bytes of the
 * system save. post fills the speaker's name into the line's format and hands the result to the
 * notice sink. speak picks a voice line, frames it with the character's name and sends it through
 * post. Binding also restarts the countdown of every navigation record.
 */
#include "sim/base/InterfaceNavigation.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "gadget/ManagerGadget.h"
#include "gadget/NotificationSink.h"
#include "save/SaveDataBlock.h"

namespace {
constexpr size_t kLineBytes = 512;
}

void InterfaceNavigation::onBound() {
    if (!tables) return;
    GadgetTableSet& t = runtimeTables();
    // This runs on every bind, so rebinding restarts all 50 countdowns at 200.
    for (int i = 0; i < kNavigationRecords; ++i)
        t.navigation[static_cast<size_t>(i)].countdown = kBoundCountdown;
}

size_t InterfaceNavigation::optionOffsetOfKind(int kind) {
    switch (kind) {
    case 1:
        return 27818; // アイテム入手＋作成
    case 2:
        return 27819; // ユニット出発＋帰還
    case 3:
        return 27820; // 資金不足
    case 4:
        return 27823; // ゆらみの発言
    case 5:
        return 27821; // ユニットメッセージ
    case 6:
        return 27817; // レベルアップ
    default:
        return 0;
    }
}

bool InterfaceNavigation::kindShown(int kind) const {
    size_t offset = optionOffsetOfKind(kind);
    // A kind with no option offset is always shown. Otherwise its option byte must be non-zero.
    return offset == 0 || system().byteAt(offset) != 0;
}

void InterfaceNavigation::post(const NavigationLine& line) {
    if (!isBound() || !kindShown(line.kind)) return;
    std::string_view speakerName;
    // With no speaker or no gadget the name stays empty, and it is still passed as the format's
    // only argument.
    if (line.speaker >= 0 && gadget) speakerName = gadget->character.charaName(line.speaker);
    char text[kLineBytes];
    // The formatted length n bounds the view, so text cut to fit the 512-byte buffer stays inside
    // it.
    size_t n = SafeFormat::format(text, sizeof text, line.text, {speakerName});
    notices().addNavigationLine(std::string_view(text, n), line.style);
}

void InterfaceNavigation::speak(int style, int lineKind, int charaId) {
    // speak is gated on the unit-message option even though the line it posts has kind 0, which
    // post does not filter again.
    if (!isBound() || !gadget || !kindShown(kUnitMessageKind)) return;
    int row = gadget->voice.pick(kVoiceGroup, lineKind, charaId);
    // A pick outside the voice table, negative included, posts nothing.
    if (row < 0 || row >= static_cast<int>(tables->voice.size())) return;
    char text[kLineBytes];
    size_t n = SafeFormat::format(
        text, sizeof text, "【%s】「%s」",
        {gadget->character.charaName(charaId), tables->voice[static_cast<size_t>(row)].text});
    post({std::string_view(text, n), style, -1, 0});
}
