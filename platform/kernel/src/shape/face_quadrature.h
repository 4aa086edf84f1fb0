#pragma once

#include <functional>

#include <TopoDS_Face.hxx>
#include <gp_XYZ.hxx>

namespace kernel {

// A point of a face's surface, Du x Dv turned to the face's outer side, and the share of parameter space that the
// point stands for. Shares may be negative: those of points outside the face cancel.
using FaceSampler = std::function<void(const gp_XYZ& point, const gp_XYZ& normal, double share)>;

// Visits the points of a Gauss rule for integrals over a face, `order` of them each way between neighbouring knots.
// Open CASCADE's own rules overlook the knots of swept splines, and miss their volumes by a tenth.
void sampleFace(const TopoDS_Face& face, int order, const FaceSampler& visit);

}  // namespace kernel
