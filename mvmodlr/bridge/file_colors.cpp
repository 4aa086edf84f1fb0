/*
 * Colours are settled in two steps: setFileColor gives the file the entity's colour, then
 * resolveFileColors walks the stored entities and adds the RGB value that each colour stands for.
 * Exporters call them in that order, so that the inherited colour is resolved too.
 */
#include "bridge/file_colors.h"

#include <optional>

#include "mv/acis/file.h"
#include "mv/db/entity.h"
#include "mv/db/symbol_table.h"
#include "runtime/catch_status.h"

namespace {

using ACIS::ColorType;

// Nothing for a colour that depends on where the entity is shown, or on a layer that it does not have.
std::optional<uint32_t> rgbOf(const ACIS::ColoredEntity& colored, const MvDbEntity& entity) {
  // A true colour wins over an index, which is looked up only when there is none.
  if (uint32_t rgb = 0; colored.trueColor(rgb)) return rgb;
  uint16_t index = 0;
  if (!colored.colorIndex(index)) return std::nullopt;

  MvCmColor color;
  color.setColorIndex(index);
  if (color.isByLayer()) {
    if (const auto layer = MvDbLayerTableRecord::cast(entity.layerId().openObject())) color = layer->color();
  }
  // By-block, and by-layer without a layer to ask, are neither kind and end up here as nothing.
  return color.isByColor() || color.isByACI() ? std::optional(color.rgb()) : std::nullopt;
}

}  // namespace

Mvad::ErrorStatus setFileColor(ACIS::File* file, const MvCmColor& color) {
  if (!file) return Mvad::eInvalidInput;
  return catchStatus([&] {
    if (color.isByColor()) {
      file->SetColor(color.color(), color.colorIndex(), ColorType::kIndexAndTrueColor);
    } else if (color.isByLayer() || color.isByBlock() || color.isByACI()) {
      // Only the index is stored, so the 0 is no colour value.
      file->SetColor(0, color.colorIndex(), ColorType::kIndex);
    }
  });
}

Mvad::ErrorStatus resolveFileColors(ACIS::File* file, const MvDbEntity* entity) {
  if (!file || !entity) return Mvad::eInvalidInput;
  return catchStatus([&] {
    // The first null entity marks the end of the file's list.
    for (size_t index = 0; ACIS::ENTITY* stored = file->GetEntityByIndex(index); ++index) {
      auto* colored = dynamic_cast<ACIS::ColoredEntity*>(stored);
      if (!colored) continue;
      if (const auto rgb = rgbOf(*colored, *entity)) colored->setColor(*rgb, 0, ColorType::kRgb);
    }
  });
}
