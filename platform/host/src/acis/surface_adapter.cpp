/*
 * Presents an MvGeSurface through the interface for external surfaces. Evaluation and
 * closest-point queries are forwarded to surface_, which must not be null by then, while
 * intersection with a curve is searched numerically here. surface_ is either the caller's object,
 * which must outlive the adapter, or the private copy held in own_; set() decides which.
 */
#include "mv/acis/surface_adapter.h"

#include "ge/numerics.h"

namespace ACIS {

MvGePoint3d ABSurface_ExternalImpl::evalPoint(const MvGePoint2d& param, int numDeriv, MvGeVector3dArray& derivatives,
                                              MvGeVector3d& normal) const {
  return surface_->evalPoint(param, numDeriv, derivatives, normal);
}

MvGePoint3d ABSurface_ExternalImpl::evalPoint(const MvGePoint2d& param, int numDeriv,
                                              MvGeVector3dArray& derivatives) const {
  MvGeVector3d normal;
  return evalPoint(param, numDeriv, derivatives, normal);
}

MvGePoint2d ABSurface_ExternalImpl::paramOf(const MvGePoint3d& point, const MvGeTol& tol) const {
  return surface_->paramOf(point, tol);
}

bool ABSurface_ExternalImpl::isOn(const MvGePoint3d& point, MvGePoint2d& param, const MvGeTol& tol) const {
  return surface_->isOn(point, param, tol);
}

MvGePoint3d ABSurface_ExternalImpl::closestPointTo(const MvGePoint3d& point, const MvGeTol& tol) const {
  return surface_->closestPointTo(point, tol);
}

void ABSurface_ExternalImpl::getClosestPointTo(const MvGePoint3d& point, MvGePointOnSurface& result,
                                               const MvGeTol& tol) const {
  result.setParameter(paramOf(point, tol));
}

// Samples the distance to the surface at 257 parameters, refines each local minimum and keeps
// those that touch the surface. On a path from 0 to 512 a minimum at sample 10 is refined between
// 18 and 22.
void ABSurface_ExternalImpl::intersectWith(const MvGeCurve3d& path, MvGePoint3dArray& points) const {
  constexpr int kSteps = 256;
  constexpr MvGeTol kOnSurface(1e-7, 1e-7);
  // An unbounded path cannot be sampled, so it adds no points.
  if (!path.interval().isBounded()) return;
  const auto distanceAt = [&](double t) { return surface_->distanceTo(path.evalPoint(t)); };
  const std::vector<double> params = ge::evenSteps(path.startParam(), path.endParam(), kSteps);
  std::vector<double> distances(params.size());
  std::ranges::transform(params, distances.begin(), distanceAt);

  MvGePoint3dArray found;
  for (int i = 0; i <= kSteps; ++i) {
    // At an end of the path the missing neighbour is the sample itself, so an end point can be a
    // minimum too.
    const int before = std::max(i - 1, 0);
    const int after = std::min(i + 1, kSteps);
    const bool isValley = distances[i] <= distances[before] && distances[i] <= distances[after];
    // When two neighbouring samples both lie on the surface, the path runs along it there and has
    // no single point to report.
    const auto liesAlong = [&](int j) { return j != i && distances[j] + distances[i] <= kOnSurface.equalPoint(); };
    if (!isValley || liesAlong(before) || liesAlong(after)) continue;
    const MvGePoint3d point = path.evalPoint(ge::findMinimum(distanceAt, params[before], params[after]));
    const auto isSame = [&](const MvGePoint3d& known) { return known.isEqualTo(point, kOnSurface); };
    // A minimum may be a near miss, hence isOn. Two equal neighbouring samples both count as
    // minima and lead to the same point, hence the check for known ones.
    if (surface_->isOn(point, kOnSurface) && std::ranges::none_of(found, isSame)) found.append(point);
  }
  points.append(found);
}

std::unique_ptr<MvIGeExtSurface> ABSurface_ExternalImpl::copy() const {
  auto made = std::make_unique<ABSurface_ExternalImpl>(nullptr);
  made->set(surface_, kind_, isOwnerOfSurface());
  return made;
}

ABSurface_ExternalImpl& ABSurface_ExternalImpl::set(void* entity, MvGe::ExternalEntityKind kind, bool makeCopy) {
  kind_ = kind;
  // The surface passed in is the adapter's own copy. Going on with makeCopy false would delete it
  // while surface_ still pointed to it.
  if (own_ && entity == surface_) return *this;
  surface_ = static_cast<MvGeSurface*>(entity);
  own_ = makeCopy && surface_ ? surface_->copy() : nullptr;
  if (own_) surface_ = own_.get();
  return *this;
}

ABSurface_ExternalImpl& ABSurface_ExternalImpl::operator=(const MvIGeExternalBoundedSurface& other) {
  const auto* alike = dynamic_cast<const ABSurface_ExternalImpl*>(&other);
  // An implementation of another class leaves this one unchanged.
  return alike ? set(alike->surface_, alike->kind_, alike->isOwnerOfSurface()) : *this;
}

}  // namespace ACIS
