#pragma once
#include "gadget/SceneGadgetBase.h"

// Bound and reset with the other gadgets; no screen shows a mood effect.
class SceneGadgetEffectMood : public SceneGadgetBase {};
