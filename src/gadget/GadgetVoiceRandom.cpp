#include "gadget/GadgetVoiceRandom.h"

#include "data/GadgetTableSet.h"
#include "platform/Random.h"

int GadgetVoiceRandom::pick(int group, int lineKind, int chara) const {
    // Counting twice keeps the pick free of allocation: first how many match, then the chosen one.
    int count = 0;
    auto matches = [&](const VoiceRecord& v) {
        return v.group == group && !v.text.empty() && v.text != "-" && v.chara == chara &&
               v.lineKind == lineKind;
    };
    for (const VoiceRecord& v : tables_->voice)
        if (matches(v)) ++count;
    if (count == 0) return -1;
    int position = Random::R(count - 1);
    if (position > count - 1) position = count - 1;
    for (int i = 0; i < static_cast<int>(tables_->voice.size()); ++i) {
        if (!matches(tables_->voice[i])) continue;
        if (position-- == 0) return i;
    }
    return -1;
}
