#pragma once
#include "gadget/SceneGadgetBase.h"

// Bound and reset with the other gadgets; no screen shows sunshine.
class SceneGadgetEffectSunShine : public SceneGadgetBase {};
