#pragma once

#include <memory>

#include "mv/ge/arrays.h"
#include "mv/ge/entity.h"
#include "mv/ge/interval.h"

// A subclass supplies the pure operations; all others work from them.
class MvGeSurface : public MvGeEntity3d {
 public:
  struct Evaluation {
    MvGePoint3d point;
    MvGeVector3d du;
    MvGeVector3d dv;
    MvGeVector3d normal;  // of unit length
  };

  virtual std::unique_ptr<MvGeSurface> copy() const = 0;
  virtual Evaluation evaluate(const MvGePoint2d& param) const = 0;
  virtual void getEnvelope(MvGeInterval& u, MvGeInterval& v) const = 0;
  // The parameters, within the envelope, of the surface's point that is nearest to the given one.
  virtual MvGePoint2d paramOf(const MvGePoint3d& point, const MvGeTol& tol = MvGeContext::gTol) const = 0;

  MvGePoint3d evalPoint(const MvGePoint2d& param) const { return evaluate(param).point; }
  // For a positive numDeriv the host's own surfaces append du and dv.
  virtual MvGePoint3d evalPoint(const MvGePoint2d& param, int numDeriv, MvGeVector3dArray& derivatives,
                                MvGeVector3d& normal) const;

  virtual MvGePoint3d closestPointTo(const MvGePoint3d& point, const MvGeTol& tol = MvGeContext::gTol) const;
  virtual double distanceTo(const MvGePoint3d& point, const MvGeTol& tol = MvGeContext::gTol) const;
  // Writes the parameters only when the point is on the surface.
  virtual bool isOn(const MvGePoint3d& point, MvGePoint2d& param, const MvGeTol& tol = MvGeContext::gTol) const;
  bool isOn(const MvGePoint3d& point, const MvGeTol& tol = MvGeContext::gTol) const;

  virtual bool isClosedInU(const MvGeTol& tol = MvGeContext::gTol) const;
  virtual bool isClosedInV(const MvGeTol& tol = MvGeContext::gTol) const;

  // Reversing changes the normal alone, not the parameters.
  virtual bool isNormalReversed() const { return normalReversed_; }
  virtual void reverseNormal() { normalReversed_ = !normalReversed_; }
  void setNormalReversed(bool reversed) {
    if (reversed != isNormalReversed()) reverseNormal();
  }

 protected:
  MvGeVector3d oriented(const MvGeVector3d& normal) const { return normalReversed_ ? -normal : normal; }

 private:
  bool normalReversed_ = false;
};
