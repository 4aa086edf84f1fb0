/*
 * Converts an entity colour between its method, a palette index and RGB. One word holds the method
 * above the low 24 bits, which carry either the RGB or an index in the lowest byte. The 256-entry
 * palette is computed at compile time and serves both ways: by lookup for an index, by nearest
 * distance for an RGB.
 */
#include "mv/db/color.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t kRgbMask = 0xFFFFFF;
constexpr uint32_t kIndexMask = 0xFF;

constexpr uint32_t packRgb(uint32_t red, uint32_t green, uint32_t blue) { return red << 16 | green << 8 | blue; }

// Entries 10 to 249 are 24 hues 15 degrees apart, each in five shades, each shade pure and pale.
constexpr uint32_t hueEntry(int index) {
  constexpr std::array kShades = {255, 204, 153, 127, 76};
  const int hue = index / 10 - 1;
  const int high = kShades[index % 10 / 2];
  const int low = index % 2 == 0 ? 0 : high / 2;
  const auto channel = [&](int peakHue) {
    const int apart = (hue - peakHue + 24) % 24;
    // A channel is full up to 4 hues from its peak and falls by quarters to none at 8. Entry 31 is
    // hue 2 with shades 255 and 127, so red is 255, green two quarters up at 191, and blue 127.
    const int quarters = std::clamp(8 - std::min(apart, 24 - apart), 0, 4);
    return static_cast<uint32_t>(low + (high - low) * quarters / 4);
  };
  return packRgb(channel(0), channel(8), channel(16));
}

constexpr std::array<uint32_t, 256> kPalette = [] {
  std::array<uint32_t, 256> palette = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                       0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  for (int index = 10; index < 250; ++index) palette[index] = hueEntry(index);
  // Six greys; integer division makes them 51, 91, 132, 173, 214 and 255.
  for (uint32_t step = 0; step < 6; ++step) palette[250 + step] = 0x010101 * (51 + step * 204 / 5);
  return palette;
}();

int squaredDistance(uint32_t first, uint32_t second) {
  int sum = 0;
  for (int shift : {0, 8, 16}) {
    const int difference = static_cast<int>(first >> shift & 0xFF) - static_cast<int>(second >> shift & 0xFF);
    sum += difference * difference;
  }
  return sum;
}

uint16_t nearestIndex(uint32_t rgb) {
  // Entry 0 is left out, so black gives 18 (0x4C0000). On a tie the lowest index wins: white is 7,
  // not 255.
  const auto nearest = std::ranges::min_element(kPalette.begin() + 1, kPalette.end(), {},
                                                [rgb](uint32_t entry) { return squaredDistance(entry, rgb); });
  return static_cast<uint16_t>(nearest - kPalette.begin());
}

}  // namespace

uint16_t MvCmEntityColor::colorIndex() const {
  switch (colorMethod()) {
    case kByLayer: return kIndexByLayer;
    case kByBlock: return kIndexByBlock;
    case kByColor: return nearestIndex(rgb());
    case kByACI: return static_cast<uint16_t>(value_ & kIndexMask);
    default: return kIndexNone;
  }
}

void MvCmEntityColor::setColorIndex(uint16_t index) {
  if (index == kIndexByBlock) {
    *this = MvCmEntityColor(kByBlock);
  } else if (index >= kIndexByLayer) {
    *this = MvCmEntityColor(index == kIndexByLayer ? kByLayer : kNone);
  } else {
    // A new word has its low bits clear, so the index can be OR-ed in.
    value_ = MvCmEntityColor(kByACI).value_ | index;
  }
}

uint32_t MvCmEntityColor::rgb() const {
  if (isByColor()) return value_ & kRgbMask;
  // Methods that name no colour of their own give 0, the same as black.
  return isByACI() ? kPalette[value_ & kIndexMask] : 0;
}

void MvCmEntityColor::setRGB(uint8_t red, uint8_t green, uint8_t blue) {
  value_ = MvCmEntityColor(kByColor).value_ | packRgb(red, green, blue);
}
