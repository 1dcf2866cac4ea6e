#pragma once
#include "gadget/SceneGadgetBase.h"

// Bound and reset with the other gadgets; the common strip is a scene of its own.
class SceneGadgetCommonUI_NM001 : public SceneGadgetBase {};
