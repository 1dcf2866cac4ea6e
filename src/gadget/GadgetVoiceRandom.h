#pragma once
#include "input/GadgetBase.h"

// Picks a random speech line for a character.
class GadgetVoiceRandom : public GadgetBase {
  public:
    void init() override {}
    // A Voice record number matching group, line kind and character, or -1 when none matches.
    int pick(int group, int lineKind, int chara) const;
};
