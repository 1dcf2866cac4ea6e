#pragma once
#include "gadget/SceneGadgetBase.h"

// Bound and reset with the other gadgets; enemies have no voices.
class SceneGadgetVoiceUnitEnemy : public SceneGadgetBase {};
