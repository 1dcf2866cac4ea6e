/*
 * Looks up the display names and speaker kinds of characters and units in the event character
 * table, using each unit's saved name choices.
 */
#include "gadget/GadgetCharacter.h"

#include "data/GadgetTableSet.h"
#include "save/SaveDataBlock.h"

namespace {
// Out-of-range lookups return a reference to this empty string, so callers still get a valid
// reference.
const std::string kEmpty;
}

const std::string& GadgetCharacter::charaName(int chara) const {
    if (chara < 0 || chara >= static_cast<int>(tables_->eventChara.size())) return kEmpty;
    return tables_->eventChara[chara].name;
}

const std::string& GadgetCharacter::callName(int unit) const {
    if (unit < 0 || unit >= 150) return kEmpty;
    int32_t& choice = save_->system.carryOver[unit].callNameChoice;
    // A bad saved choice is rewritten to 0 in the save itself, even though the method is const;
    // call names allow 0..3, epithets 0..2.
    if (choice > 3 || choice < 0) choice = 0;
    const EventCharaRecord& record = tables_->eventChara[unit];
    return record.callNames[static_cast<size_t>(choice)];
}

const std::string& GadgetCharacter::epithet(int unit) const {
    if (unit < 0 || unit >= 150) return kEmpty;
    int32_t& choice = save_->system.carryOver[unit].epithetChoice;
    if (choice > 2 || choice < 0) choice = 0;
    const EventCharaRecord& record = tables_->eventChara[unit];
    return record.epithets[static_cast<size_t>(choice)];
}

int GadgetCharacter::speakerKind(int chara) const {
    if (chara == 59) return 3;
    if (chara < 0 || chara >= static_cast<int>(tables_->eventChara.size())) return 0;
    int kind = tables_->eventChara[chara].speakerKind;
    // Table kinds other than 1 and 2 read as 0.
    return (kind == 1 || kind == 2) ? kind : 0;
}
