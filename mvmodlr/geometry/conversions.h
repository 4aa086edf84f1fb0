#pragma once

// Points, vectors, intervals and transforms between the host's types and the kernel's.

#include <algorithm>
#include <iterator>
#include <span>

#include "kernel/math.h"
#include "mv/ge/arrays.h"
#include "mv/ge/interval.h"
#include "mv/ge/matrix3d.h"

inline MvGePoint3d toHost(const SPAposition& p) { return {p.x(), p.y(), p.z()}; }
inline MvGeVector3d toHost(const SPAvector& v) { return {v.x(), v.y(), v.z()}; }
inline SPAposition toKernel(const MvGePoint3d& p) { return {p.x, p.y, p.z}; }
inline SPAvector toKernel(const MvGeVector3d& v) { return {v.x, v.y, v.z}; }
inline MvGePoint2d toHost(const SPApar_pos& uv) { return {uv.u, uv.v}; }
inline SPApar_pos toKernel(const MvGePoint2d& uv) { return {uv.x, uv.y}; }

MvGeInterval intervalFromAcis(const SPAinterval& interval);
SPAinterval intervalToAcis(const MvGeInterval& interval);

// Keeps one uniform scale, that of the longest axis, and no shear.
SPAtransf matrixToTransf(const MvGeMatrix3d& matrix);
// Whether `matrixToTransf` gives the matrix exactly: it may move, turn, mirror and scale, but neither stretch nor
// shear.
bool keepsShapes(const MvGeMatrix3d& matrix);
MvGeMatrix3d transfToMatrix(const SPAtransf& transf);

// The linear part alone. The host acts on columns and the kernel on rows, so each is the other's transpose.
MvGeMatrix3d affineToMatrix(const SPAmatrix& affine);
SPAmatrix matrixToAffine(const MvGeMatrix3d& matrix);

// Copies between any two containers of the host's or the kernel's points or vectors.
template <class From, class To>
void convertTripleArray(const From& from, To& to) {
  to.resize(std::size(from));
  std::ranges::transform(from, to.begin(), [](const auto& triple) -> typename To::value_type {
    if constexpr (requires { triple.x(); }) {
      return {triple.x(), triple.y(), triple.z()};
    } else {
      return {triple.x, triple.y, triple.z};
    }
  });
}

inline void copyPositionsToPoints(std::span<const SPAposition> positions, MvGePoint3dArray& points) {
  convertTripleArray(positions, points);
}
