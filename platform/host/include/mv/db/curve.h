#pragma once

#include <memory>

#include "mv/db/entity.h"

class MvGeCurve3d;

// A curve entity. Its parameters are those of its geometry curve. A query answers eDegenerateGeometry when there is
// no such curve, and eNotApplicable when it asks for an end that the curve does not have.
class MvDbCurve : public MvDbEntity {
 public:
  MVRX_DECLARE_MEMBERS(MvDbCurve);

  // Null when the entity defines no curve, as a polyline without vertices or a circle without a radius.
  virtual std::unique_ptr<MvGeCurve3d> getMvGeCurve() const = 0;
  // A curve that this kind of entity cannot hold answers eInvalidInput.
  virtual Mvad::ErrorStatus setFromMvGeCurve(const MvGeCurve3d& curve);
  virtual Mvad::ErrorStatus reverseCurve();
  virtual bool isClosed() const;

  Mvad::ErrorStatus getStartParam(double& param) const;
  Mvad::ErrorStatus getEndParam(double& param) const;
  Mvad::ErrorStatus getStartPoint(MvGePoint3d& point) const;
  Mvad::ErrorStatus getEndPoint(MvGePoint3d& point) const;

  // A parameter, point or distance that is not on the curve answers eInvalidInput.
  Mvad::ErrorStatus getPointAtParam(double param, MvGePoint3d& point) const;
  Mvad::ErrorStatus getParamAtPoint(const MvGePoint3d& point, double& param) const;
  Mvad::ErrorStatus getDistAtParam(double param, double& distance) const;
  Mvad::ErrorStatus getParamAtDist(double distance, double& param) const;
  Mvad::ErrorStatus getFirstDeriv(double param, MvGeVector3d& derivative) const;
  Mvad::ErrorStatus getFirstDeriv(const MvGePoint3d& point, MvGeVector3d& derivative) const;

  Mvad::ErrorStatus getClosestPointTo(const MvGePoint3d& point, MvGePoint3d& closest) const;

  Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) override;
  Mvad::ErrorStatus getGeomExtents(MvDbExtents& extents) const override;
  Mvad::ErrorStatus getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const override;
};

using MvDbCurvePtr = MvSmartPtr<MvDbCurve>;
