#pragma once

#include <cstdint>

// The form and the save version of stored data. Zero asks a reader to detect both and a writer to choose.
using SatVersionWord = uint32_t;

inline constexpr SatVersionWord kSatVersionMask = 0x00FFFFFF;  // major * 100 + minor
inline constexpr SatVersionWord kSatFormMask = 0xFF000000;
inline constexpr SatVersionWord kSatText = 0x01000000;
inline constexpr SatVersionWord kSatBinary = 0x02000000;  // wins over kSatText
inline constexpr SatVersionWord kSatSequenceNumbers = 0x80000000;

inline constexpr SatVersionWord kSat700 = kSatText | 700;
inline constexpr SatVersionWord kSab700 = kSatBinary | 700;

// A word without a version stands for 7.0: as text when kSatText is its only form bit, and otherwise as binary.
constexpr SatVersionWord satVersionToWrite(SatVersionWord word) {
  if (word & kSatVersionMask) return word;
  return (word & kSatFormMask) == kSatText ? kSat700 : kSab700;
}
