#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "mv/db/entity.h"
#include "mv/ge/extents.h"
#include "mv/ge/point2d.h"

// A drawing in the xy plane, with y upward, on a sheet that is cut to fit it.
class SvgSheet {
 public:
  // Later pens draw over earlier ones.
  enum class Pen { kDashed, kThin, kThick };

  // Entities that are no curves are passed over.
  void draw(const MvDbEntityArray& curves, Pen pen, const MvGeVector2d& offset = {});
  // Centred below the point.
  void label(const std::string& text, const MvGePoint2d& point);

  // Throws std::runtime_error when the file cannot be written.
  void write(const std::filesystem::path& file) const;

 private:
  struct Stroke {
    Pen pen;
    std::vector<MvGePoint2d> points;
  };
  struct Label {
    std::string text;
    MvGePoint2d point;
  };

  std::vector<Stroke> strokes_;
  std::vector<Label> labels_;
  MvDbExtents extents_;
};
