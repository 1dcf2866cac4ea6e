#pragma once

// The investment page's methods for a department (its rows, top to bottom).
namespace InvestMethod {
inline constexpr int LowerEfficiency = 0; // efficiency -10
inline constexpr int RaiseEfficiency = 1; // efficiency +10
inline constexpr int RaiseLevelCap = 2;   // level cap +20
inline constexpr int RaiseGrowth = 3;     // growth rate +10
inline constexpr int RaiseGinouLimit = 4; // technique limit +1
inline constexpr int RaiseGinouRate = 5;  // technique rate +1
} // namespace InvestMethod
