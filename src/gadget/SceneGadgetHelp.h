#pragma once
#include "gadget/SceneGadgetBase.h"

// Bound and reset with the other gadgets; help texts are drawn by the mouse targets themselves.
class SceneGadgetHelp : public SceneGadgetBase {};
