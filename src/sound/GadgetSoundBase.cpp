#include "sound/GadgetSoundBase.h"

#include "save/SaveDataBlock.h"

#include <algorithm>

void GadgetSoundBase::bind(Platform* platform, SaveDataBlock* saveData_, GadgetTableSet* tables_) {
    platform_ = platform;
    saveData = saveData_;
    tables = tables_;
    if (tables) clearRunTimeState();
    stopAll();
}

int GadgetSoundBase::volumeFromSetting(int setting, bool honourMute) const {
    if (honourMute && saveData && saveData->system.muteAll) return 0;
    // Settings come from a file: keep whatever it holds inside the platform's range.
    int volume = static_cast<int>(std::clamp(setting, 0, 100) / 100.0 * 255.0);
    if (setting > 0 && volume == 0) volume = 1;
    return volume;
}
