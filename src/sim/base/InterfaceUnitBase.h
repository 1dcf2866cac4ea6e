#pragma once
#include "sim/base/InterfaceBase.h"

// The base of the unit-level interfaces; it adds nothing to InterfaceBase.
class InterfaceUnitBase : public InterfaceBase {};
