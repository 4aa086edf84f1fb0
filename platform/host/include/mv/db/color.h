#pragma once

#include <cstdint>

// A colour in one word, as files store it: the method in the top byte, then an RGB value or a palette index.
class MvCmEntityColor {
 public:
  enum ColorMethod : uint8_t { kByLayer = 192, kByBlock = 193, kByColor = 194, kByACI = 195, kNone = 200 };

  // The palette runs from 1 to 255; these indices stand for the other methods.
  static constexpr uint16_t kIndexByBlock = 0;
  static constexpr uint16_t kIndexByLayer = 256;
  static constexpr uint16_t kIndexNone = 257;

  constexpr MvCmEntityColor() = default;
  constexpr explicit MvCmEntityColor(ColorMethod method) : value_(uint32_t{method} << 24) {}
  MvCmEntityColor(uint8_t red, uint8_t green, uint8_t blue) { setRGB(red, green, blue); }

  uint32_t color() const { return value_; }
  void setColor(uint32_t value) { value_ = value; }
  ColorMethod colorMethod() const { return static_cast<ColorMethod>(value_ >> 24); }

  // A true colour answers the nearest palette entry.
  uint16_t colorIndex() const;
  // An index above 256 means no colour.
  void setColorIndex(uint16_t index);

  // Red x 65536 + green x 256 + blue of a true or palette colour; 0 for the other methods.
  uint32_t rgb() const;
  void setRGB(uint8_t red, uint8_t green, uint8_t blue);
  uint8_t red() const { return static_cast<uint8_t>(rgb() >> 16); }
  uint8_t green() const { return static_cast<uint8_t>(rgb() >> 8); }
  uint8_t blue() const { return static_cast<uint8_t>(rgb()); }

  bool isByLayer() const { return colorMethod() == kByLayer; }
  bool isByBlock() const { return colorMethod() == kByBlock; }
  bool isByColor() const { return colorMethod() == kByColor; }
  bool isByACI() const { return colorMethod() == kByACI; }
  bool isNone() const { return colorMethod() == kNone; }

  bool operator==(const MvCmEntityColor&) const = default;

 private:
  uint32_t value_ = uint32_t{kByLayer} << 24;
};

// The colour of a database object. The graphics interfaces take its entity colour.
class MvCmColor : public MvCmEntityColor {
 public:
  using MvCmEntityColor::MvCmEntityColor;

  MvCmEntityColor entityColor() const { return *this; }
};
