#pragma once
#include "gadget/SceneGadgetBase.h"

// Bound and reset with the other gadgets; no screen raises an alert.
class SceneGadgetAlert : public SceneGadgetBase {};
