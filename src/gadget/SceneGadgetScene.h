#pragma once
#include "gadget/SceneGadgetBase.h"

// Bound and reset with the other gadgets; the scenes keep their state themselves.
class SceneGadgetScene : public SceneGadgetBase {};
