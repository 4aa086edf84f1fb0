/*
 * Carries intervals and transforms between host and kernel. transfToMatrix and keepsShapes use the
 * linear conversions, while matrixToTransf builds its result from the matrix's axes.
 */
#include "geometry/conversions.h"

MvGeInterval intervalFromAcis(const SPAinterval& interval) {
  MvGeInterval result;
  // An unbounded side is not set and keeps the state of a default interval.
  if (interval.bounded_below()) result.setLower(interval.start_pt());
  if (interval.bounded_above()) result.setUpper(interval.end_pt());
  return result;
}

SPAinterval intervalToAcis(const MvGeInterval& interval) { return {interval.lowerBound(), interval.upperBound()}; }

SPAtransf matrixToTransf(const MvGeMatrix3d& matrix) {
  MvGePoint3d origin;
  MvGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);

  const SPAtransf placement =
      scale_transf(matrix.scale()) * coordinate_transf(toKernel(origin), toKernel(x.normal()), toKernel(y.normal()));
  // Only the side that z is on decides: a rotation whose entries were rounded must not turn into a mirror.
  const bool mirrored = x.crossProduct(y).dotProduct(z) < 0;
  // The placement is built from x and y alone and cannot hold a mirror. With z at (0, 0, -1)
  // against x cross y at (0, 0, 1) the product is -1, so a reflection in z is applied before it.
  return mirrored ? reflect_transf({0, 0, 1}) * placement : placement;
}

bool keepsShapes(const MvGeMatrix3d& matrix) {
  // The kernel's own test, on the whole linear part.
  return !SPAtransf(matrixToAffine(matrix), SPAvector()).shear();
}

MvGeMatrix3d transfToMatrix(const SPAtransf& transf) {
  // The affine part leaves out the scale, so it is multiplied back in.
  return MvGeMatrix3d::translation(toHost(transf.translation())) * affineToMatrix(transf.affine() * transf.scaling());
}

MvGeMatrix3d affineToMatrix(const SPAmatrix& affine) {
  MvGeMatrix3d matrix;
  return matrix.setCoordSystem(MvGePoint3d::kOrigin, toHost(affine.row(0)), toHost(affine.row(1)),
                               toHost(affine.row(2)));
}

SPAmatrix matrixToAffine(const MvGeMatrix3d& matrix) {
  const auto column = [&](int j) { return SPAvector(matrix(0, j), matrix(1, j), matrix(2, j)); };
  return {column(0), column(1), column(2)};
}
