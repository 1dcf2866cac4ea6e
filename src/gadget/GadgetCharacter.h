#pragma once
#include "input/GadgetBase.h"

#include <string>

class GadgetCharacterBase : public GadgetBase {};

// Turns character and unit numbers into the names shown on screen.
class GadgetCharacter : public GadgetCharacterBase {
  public:
    void init() override {}

    const std::string& charaName(int chara) const;
    // Names of a unit (0..149); empty outside that range. A saved choice out of range is
    // corrected in memory to the first name.
    const std::string& callName(int unit) const;
    const std::string& epithet(int unit) const;
    int speakerKind(int chara) const;
};
