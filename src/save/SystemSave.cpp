#include "save/SystemSave.h"

#include <algorithm>

void applySystemDefaults(SystemSave& s) {
    using RecordBytes::clearBytes;
    // The list stays in the game's own order and by offset; several of these values are written
    // to the file without anything reading them, and are kept so that files stay identical.
    s.invalid = 0;
    clearBytes(s, 20404, 300);
    clearBytes(s, 20704, 300);
    clearBytes(s, 21004, 250);
    clearBytes(s, 21254, 200);
    clearBytes(s, 21796, 2000);
    clearBytes(s, 23796, 4000);
    clearBytes(s, 27796, 1000);
    clearBytes(s, 21454, 100);
    clearBytes(s, 21556, 10 * 4);
    clearBytes(s, 21596, 200);

    applySettingDefaults(s);
}

void applySettingDefaults(SystemSave& s) {
    s.setInt32At(24104, 40);
    s.setInt32At(24112, 40);
    s.setInt32At(24100, 0);
    s.setInt32At(23936, 1);
    s.setInt32At(24020, 0);
    s.setInt32At(24016, 0);
    s.setInt32At(24024, 0);
    s.setInt32At(23856, 0);
    s.setInt32At(23868, 0);
    s.setInt32At(23864, 1);
    s.setInt32At(23900, 2);
    s.setInt32At(23924, 3);
    s.setInt32At(23904, 6);
    s.setInt32At(23908, 7);
    constexpr size_t kSwitchesOnByDefault[] = {27817, 27818, 27819, 27820, 27821, 27822,
                                               27823, 27824, 27825, 27826, 27828};
    for (size_t offset : kSwitchesOnByDefault) s.setByteAt(offset, 1);
    s.setByteAt(27803, 0);

    // Input assignments.
    s.setInt32At(24032, 1);
    s.setInt32At(24056, 1);
    s.setInt32At(24036, 1);
    s.setInt32At(24060, 1);
    s.setInt32At(24028, 3);
    s.setInt32At(24068, 2);
    s.setInt32At(24040, 0);
    s.setInt32At(24044, 0);
    s.setInt32At(24048, 5);
    s.setInt32At(24064, 4);
    s.setInt32At(24052, 4);
    s.setInt32At(24080, 0);
    s.setInt32At(24084, 0);
    s.setInt32At(24088, 0);
    s.setInt32At(24092, 4);
    s.setInt32At(24072, 6);
    s.setInt32At(24076, 6);

    // Our own settings: windowed, and jingles at the BGM volume until the player sets them.
    s.jingleVolumeChoice = 0;
    s.displayModeChoice = 0;
}

int SystemSave::jingleVolume() const {
    if (jingleVolumeChoice > 0) return std::clamp(jingleVolumeChoice - 1, 0, 100);
    return meVolume > 0 ? meVolume : bgmVolume;
}

void SystemSave::setJingleVolume(int volume) {
    jingleVolumeChoice = std::clamp(volume, 0, 100) + 1;
}

void declineCarryOver(SystemSave& s) {
    for (UnitCarryOver& unit : s.carryOver) unit = UnitCarryOver{};
    for (int32_t& level : s.bestSiireLevel) level = 0;
    for (uint8_t& flag : s.carriedFlagsB) flag = 0;
    for (uint8_t& flag : s.foundMaterial) flag = 0;
    for (int32_t& value : s.carriedValues) value = 0;
    for (uint8_t& flag : s.carriedFlagsA) flag = 0;
}
