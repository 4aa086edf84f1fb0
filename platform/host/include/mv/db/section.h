#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "mv/db/entity.h"
#include "mv/db/hatch_pattern.h"
#include "mv/ge/arrays.h"

// A cut through the drawing: a line of vertices, drawn out along the vertical direction.
class MvDbSection : public MvDbEntity {
 public:
  MVDB_DECLARE_MEMBERS(MvDbSection);

  enum State { kPlane = 1, kBoundary = 2, kVolume = 4 };

  MvDbSection() = default;
  // The viewer looks straight through the first segment, towards the side that `viewSide` points to.
  MvDbSection(MvGePoint3dArray vertices, const MvGeVector3d& vertical, const MvGeVector3d& viewSide);

  State state() const { return state_; }
  void setState(State state) { state_ = state; }
  int numVertices() const { return static_cast<int>(vertices_.size()); }
  Mvad::ErrorStatus getVertex(int index, MvGePoint3d& vertex) const;
  // A unit vector, from the part that is cut away to the part that is kept.
  MvGeVector3d viewingDirection() const;

  Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) override;
  Mvad::ErrorStatus getGeomExtents(MvDbExtents& extents) const override;

 private:
  State state_ = kPlane;
  MvGePoint3dArray vertices_;
  MvGeVector3d vertical_ = MvGeVector3d::kZAxis;
  MvGeVector3d viewSide_ = MvGeVector3d::kYAxis;
};

// How each kind of geometry looks in each type of section.
class MvDbSectionSettings : public MvDbObject {
 public:
  MVDB_DECLARE_MEMBERS(MvDbSectionSettings);

  enum SectionType : uint32_t { kLiveSection = 1, k2dSection = 2, k3dSection = 4 };
  enum Geometry : uint32_t {
    kIntersectionBoundary = 1,
    kIntersectionFill = 2,
    kBackgroundGeometry = 4,
    kForegroundGeometry = 8,
  };

  struct Style {
    MvCmColor color;
    MvString layer = "0";
    MvString linetype = "ByLayer";
    double linetypeScale = 1;
    MvString plotStyleName;
    MvDb::LineWeight lineWeight = MvDb::kLineWeightByLayer;
    MvDbHatchPattern hatch;
  };

  void setStyle(SectionType type, Geometry geometry, Style style) { styles_[{type, geometry}] = std::move(style); }

  MvCmColor color(SectionType type, Geometry geometry) const { return style(type, geometry).color; }
  MvString layer(SectionType type, Geometry geometry) const { return style(type, geometry).layer; }
  MvString linetype(SectionType type, Geometry geometry) const { return style(type, geometry).linetype; }
  double linetypeScale(SectionType type, Geometry geometry) const { return style(type, geometry).linetypeScale; }
  MvString plotStyleName(SectionType type, Geometry geometry) const { return style(type, geometry).plotStyleName; }
  MvDb::LineWeight lineWeight(SectionType type, Geometry geometry) const { return style(type, geometry).lineWeight; }
  void getHatchPattern(SectionType type, Geometry geometry, MvDbHatchPattern::Type& patternType, MvString& name) const;
  double hatchAngle(SectionType type, Geometry geometry) const { return style(type, geometry).hatch.angle; }
  double hatchScale(SectionType type, Geometry geometry) const { return style(type, geometry).hatch.scale; }
  double hatchSpacing(SectionType type, Geometry geometry) const { return style(type, geometry).hatch.spacing; }

 private:
  Style style(SectionType type, Geometry geometry) const;

  std::map<std::pair<SectionType, Geometry>, Style> styles_;
};

// What the host asks of one entity that a section cuts, and where the results go.
struct SectionGeometryRecord {
  MvDbEntityArray* background = nullptr;
  MvDbEntityArray* foreground = nullptr;
  MvDbEntityArray* intersectionBoundary = nullptr;
  MvDbEntityArray* intersectionFill = nullptr;
  MvDbEntityArray cutResults;  // the curves and regions from which boundary and fill are made
  bool wantBackground = false;
  bool wantForeground = false;
  bool wantBoundary = false;
  bool wantFill = false;
  bool forceCut = false;  // cut even when the section is not a single plane
  MvDbSection* section = nullptr;
  MvDbSectionSettings* settings = nullptr;
  MvDbSectionSettings::SectionType sectionType = MvDbSectionSettings::kLiveSection;
  MvDbEntity* propertySource = nullptr;  // when set, every new entity first takes its properties
};
