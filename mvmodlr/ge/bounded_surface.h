#pragma once

#include "ge/external_surface.h"

// A face: its surface within its loops.
class TzGeImpExternalBoundedSurface final : public ExternalSurface<MvIGeExternalBoundedSurface> {
 public:
  using ExternalSurface::ExternalSurface;
  using ExternalSurface::operator=;

  MvGePoint3d closestPointTo(const MvGePoint3d& point, const MvGeTol& tol) const override;
  MvGe::EntityId type() const override { return MvGe::kExternalBoundedSurface; }
  std::unique_ptr<MvIGeExtSurface> copy() const override;
  void getBaseSurface(MvGeExternalSurface& base) const override;
  void getBaseSurface(std::unique_ptr<MvGeSurface>& base) const override { makeNativeSurface(base); }
  bool isExternalSurface() const override;
  int numContours() const override;
  // One for each loop. Both curves of an element run with its edge.
  void getContours(std::vector<MvGeCurveBoundary>& boundaries) const override;
};
