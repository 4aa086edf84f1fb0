#pragma once

#include "mv/ge/knot_vector.h"
#include "mv/ge/surface.h"

// The control point with u index i and v index j stands at i * numV + j. Each direction has control points + degree + 1
// knots. Weights that are absent or all zero mean not rational. By default the surface is empty: the origin alone.
class MvGeNurbSurface final : public MvGeSurface {
 public:
  // Throws MvError(eInvalidInput), and changes nothing, for data that define no surface. The two properties are the
  // caller's own record of each direction's form.
  void set(int degreeU, int degreeV, int propertiesU, int propertiesV, int numU, int numV,
           const MvGePoint3dArray& controlPoints, const MvDoubleArray& weights, const MvGeKnotVector& uKnots,
           const MvGeKnotVector& vKnots);

  int degreeInU() const { return u_.degree; }
  int degreeInV() const { return v_.degree; }
  int propertiesInU() const { return u_.properties; }
  int propertiesInV() const { return v_.properties; }
  int numControlPointsInU() const { return u_.count; }
  int numControlPointsInV() const { return v_.count; }
  const MvGeKnotVector& uKnots() const { return u_.knots; }
  const MvGeKnotVector& vKnots() const { return v_.knots; }
  const MvGePoint3dArray& controlPoints() const { return controlPoints_; }
  const MvDoubleArray& weights() const { return weights_; }
  bool isRational() const { return !weights_.empty(); }

  MvGe::EntityId type() const override { return MvGe::kNurbSurface; }
  std::unique_ptr<MvGeSurface> copy() const override { return std::make_unique<MvGeNurbSurface>(*this); }
  void transformBy(const MvGeMatrix3d& matrix) override;
  Evaluation evaluate(const MvGePoint2d& param) const override;
  void getEnvelope(MvGeInterval& u, MvGeInterval& v) const override;
  MvGePoint2d paramOf(const MvGePoint3d& point, const MvGeTol& tol = MvGeContext::gTol) const override;

 private:
  struct Direction {
    int degree = 0;
    int properties = 0;
    int count = 0;
    MvGeKnotVector knots;
  };
  struct Evaluator;

  Direction u_;
  Direction v_;
  MvGePoint3dArray controlPoints_;
  MvDoubleArray weights_;
  std::shared_ptr<const Evaluator> evaluator_;  // null for the empty surface
};
