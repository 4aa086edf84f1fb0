/*
 * A plain value that holds a projection, a tiling for each texture direction, an automatic
 * transform and a matrix, with setters that store whatever they are given.
 */
#pragma once

#include <cstdint>

#include "mv/ge/matrix3d.h"

// How a material's texture is laid onto a face. Files store the enumerators.
class MvGiMapper {
 public:
  enum Projection : uint8_t { kInheritProjection = 0, kPlanar = 1, kBox = 2, kCylinder = 3, kSphere = 4 };
  enum Tiling : uint8_t { kInheritTiling = 0, kTile = 1, kCrop = 2, kClamp = 3, kMirror = 4 };
  // The numbers skip 3, so they can't serve as consecutive indices.
  enum AutoTransform : uint8_t { kInheritAutoTransform = 0, kNone = 1, kObject = 2, kModel = 4 };

  Projection projection() const { return projection_; }
  Tiling uTiling() const { return uTiling_; }
  Tiling vTiling() const { return vTiling_; }
  AutoTransform autoTransform() const { return autoTransform_; }
  const MvGeMatrix3d& transform() const { return transform_; }

  void setProjection(Projection projection) { projection_ = projection; }
  void setUTiling(Tiling tiling) { uTiling_ = tiling; }
  void setVTiling(Tiling tiling) { vTiling_ = tiling; }
  void setAutoTransform(AutoTransform autoTransform) { autoTransform_ = autoTransform; }
  void setTransform(const MvGeMatrix3d& transform) { transform_ = transform; }

  // Compares all five fields, so two mappers that differ in the matrix alone are unequal.
  bool operator==(const MvGiMapper&) const = default;

 private:
  // A new mapper states explicit choices: none of its defaults is an inherit value, which would be
  // 0.
  Projection projection_ = kPlanar;
  Tiling uTiling_ = kTile;
  Tiling vTiling_ = kTile;
  AutoTransform autoTransform_ = kNone;
  MvGeMatrix3d transform_;
};
