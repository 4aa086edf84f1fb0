#pragma once

#include "mv/ge/curve.h"

// Bounded curves that follow one another. Piece i takes up the parameters from i to i + 1.
class MvGeCompositeCurve3d final : public MvGeCurve3d {
 public:
  // Throws MvError(eInvalidInput) when a piece is null or unbounded, or there is none.
  explicit MvGeCompositeCurve3d(MvGeCurve3dPtrArray pieces);

  const MvGeCurve3dPtrArray& getCurveList() const { return pieces_; }

  MvGe::EntityId type() const override { return MvGe::kCompositeCurve3d; }
  std::unique_ptr<MvGeCurve3d> copy() const override;
  void transformBy(const MvGeMatrix3d& matrix) override;
  Evaluation evaluate(double param) const override;
  MvGeInterval interval() const override { return {0, static_cast<double>(pieces_.size())}; }
  // Trims the pieces, and numbers those that are left from 0.
  bool setInterval(const MvGeInterval& interval) override;
  void reverseParam() override;
  std::vector<double> breakParams(double from, double to) const override;

 protected:
  double findClosestParam(const MvGePoint3d& point) const override;

 private:
  MvGeCurve3dPtrArray pieces_;
};
