#pragma once
#include "gadget/SceneGadgetBase.h"

// Bound and reset with the other gadgets; units speak through GadgetVoiceRandom.
class SceneGadgetVoiceUnitChara : public SceneGadgetBase {};
