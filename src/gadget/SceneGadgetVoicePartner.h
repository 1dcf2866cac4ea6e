#pragma once
#include "gadget/SceneGadgetBase.h"

// Bound and reset with the other gadgets; partners have no voices of their own.
class SceneGadgetVoicePartner : public SceneGadgetBase {};
