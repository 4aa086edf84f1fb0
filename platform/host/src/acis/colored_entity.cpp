/*
 * Reads and writes an entity's colour through attributes hung on it. An index and a colour word
 * each sit in a stored record found by its id, while plain RGB sits in an ATTRIB_RGB as three
 * fractions from 0 to 1. The helpers keep one record per id, and ColoredEntity chooses which
 * attributes to ask or replace.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "kernel/stored_attrib.h"
#include "mv/acis/file.h"
#include "mv/db/color.h"

namespace {

// The host reaches these attributes by their records, because their classes belong to a modeler module.
constexpr const char* kIndexId = "color-adesk-attrib";
constexpr const char* kTrueColorId = "truecolor-adesk-attrib";

constexpr double kFullIntensity = 255;

// Only the first value counts. No attribute, no values or a first value of another type gives
// nullopt.
std::optional<uint32_t> storedWord(const ENTITY* entity, const char* id) {
  const ATTRIB* attrib = find_stored_attrib(entity, id);
  if (!attrib) return std::nullopt;
  const std::vector<TaggedData> values = stored_values(*attrib);
  if (values.empty() || values.front().type != TaggedData::long_type) return std::nullopt;
  // Undoes the signed storage of storeWord: 0xFFFFFFFF is stored as -1 and comes back as
  // 0xFFFFFFFF.
  return static_cast<uint32_t>(values.front().integer());
}

// The search answers one attribute at a time, so it repeats until none with this id is left.
void removeStored(ENTITY* entity, std::string_view id) {
  while (ATTRIB* attrib = find_stored_attrib(entity, id)) api_del_entity(attrib);
}

void storeWord(ENTITY* entity, const char* id, uint32_t word) {
  removeStored(entity, id);
  add_stored_attrib(entity, id, {{TaggedData::long_type, int64_t{static_cast<int32_t>(word)}}});
}

}  // namespace

namespace ACIS {

bool ColoredEntity::colorIndex(uint16_t& index) const {
  const std::optional<uint32_t> word = storedWord(entity_, kIndexId);
  // Without a record the caller's index keeps its value.
  if (word) index = static_cast<uint16_t>(*word);
  return word.has_value();
}

bool ColoredEntity::trueColor(uint32_t& rgb) const {
  // The host's colour word may also say "by layer" or hold an index.
  MvCmEntityColor color;
  if (const std::optional<uint32_t> word = storedWord(entity_, kTrueColorId)) color.setColor(*word);
  if (color.isByColor()) {
    rgb = color.rgb();
    return true;
  }
  // Reached when there is no colour word, or when it holds something other than an RGB.
  const ATTRIB* attrib = find_attrib(entity_, ATTRIB_RGB::kDefinition.type_number());
  if (!attrib) return false;
  rgb = 0;
  for (const double component : static_cast<const ATTRIB_RGB*>(attrib)->color()) {
    // The clamp keeps each component within its 8 bits, so it cannot spill into its neighbour: (1,
    // 0.5, 0) gives 0xFF8000.
    rgb = rgb << 8 | static_cast<uint32_t>(std::lround(std::clamp(component, 0.0, 1.0) * kFullIntensity));
  }
  return true;
}

bool ColoredEntity::hasColor() const {
  uint16_t index = 0;
  uint32_t rgb = 0;
  return colorIndex(index) || trueColor(rgb);
}

void ColoredEntity::setColor(uint32_t color, uint16_t index, ColorType type) {
  if (type == ColorType::kRgb) {
    const auto intensity = [&](int shift) { return (color >> shift & 0xFF) / kFullIntensity; };
    removeStored(entity_, ATTRIB_RGB::kDefinition.id());
    // The constructor links the attribute to the entity, which is why the pointer is not kept.
    new ATTRIB_RGB(entity_, {intensity(16), intensity(8), intensity(0)});
    return;
  }
  storeWord(entity_, kIndexId, index);
  if (type == ColorType::kIndexAndTrueColor) storeWord(entity_, kTrueColorId, color);
}

}  // namespace ACIS
