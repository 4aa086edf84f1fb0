#pragma once

#include <array>

#include "mv/db/entity.h"

// An entity with four corners; a triangle repeats one.
class MvDbQuadrilateral : public MvDbEntity {
 public:
  MVRX_DECLARE_MEMBERS(MvDbQuadrilateral);

  using Corners = std::array<MvGePoint3d, 4>;

  MvDbQuadrilateral() = default;
  MvDbQuadrilateral(const MvGePoint3d& first, const MvGePoint3d& second, const MvGePoint3d& third,
                    const MvGePoint3d& fourth)
      : corners_{first, second, third, fourth} {}

  // In the order in which they were given.
  const Corners& corners() const { return corners_; }
  // In the order in which one walks round the entity.
  virtual Corners outline() const = 0;

  Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) override;
  Mvad::ErrorStatus getGeomExtents(MvDbExtents& extents) const override;
  Mvad::ErrorStatus getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const override;

 protected:
  Corners zigzagOutline() const { return {corners_[0], corners_[1], corners_[3], corners_[2]}; }

 private:
  Corners corners_;
};

// A filled flat shape whose corners are given in zigzag order.
class MvDbSolid : public MvDbQuadrilateral {
 public:
  MVDB_DECLARE_MEMBERS(MvDbSolid);

  using MvDbQuadrilateral::MvDbQuadrilateral;

  Corners outline() const override { return zigzagOutline(); }
};

// A wide line, given by the two corners at its start and the two at its end.
class MvDbTrace : public MvDbQuadrilateral {
 public:
  MVDB_DECLARE_MEMBERS(MvDbTrace);

  using MvDbQuadrilateral::MvDbQuadrilateral;

  Corners outline() const override { return zigzagOutline(); }
};

// A facet in space, which need not be flat.
class MvDbFace : public MvDbQuadrilateral {
 public:
  MVDB_DECLARE_MEMBERS(MvDbFace);

  using MvDbQuadrilateral::MvDbQuadrilateral;

  Corners outline() const override { return corners(); }
};
