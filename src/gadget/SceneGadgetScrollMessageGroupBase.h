#pragma once
#include "gadget/SceneGadgetScrollMessageBase.h"

// Grouped scroll lines; no screen shows them.
class SceneGadgetScrollMessageGroupBase : public SceneGadgetScrollMessageBase {};
