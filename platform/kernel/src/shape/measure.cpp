/*
 * Measures shapes by summing samples over their faces: area, volume, centre and inertia, besides a
 * rough box and a scale for small shapes. `Moments` does the integration and fills in the fields
 * of `GProp_GProps`, so the functions below differ just in dimension and order.
 */
#include "shape/measure.h"

#include <array>
#include <cmath>

#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>

#include "geometry/occt_geometry.h"
#include "shape/face_quadrature.h"
#include "shape/sub_shapes.h"

namespace kernel {

namespace {

constexpr int kFineOrder = 6;
constexpr int kRoughOrder = 3;

// The integrals of 1, r and r r^T, with r taken from a point near the shape.
class Moments : public GProp_GProps {
 public:
  // `dimension` is 2 for the faces themselves, and 3 for the cones from that point to them.
  Moments(const TopoDS_Shape& shape, int dimension, int order) : GProp_GProps(middleOf(shape)) {
    const gp_XYZ origin = loc.XYZ();
    std::array<double, 3> first{};
    std::array<double, 9> second{};
    const FaceSampler add = [&](const gp_XYZ& point, const gp_XYZ& normal, double share) {
      const gp_XYZ offset = point - origin;
      // The normal's length carries the area. Its product with the offset is three times the
      // volume of a cone, negative where the face looks towards the origin.
      const double weight = share * (dimension == 2 ? normal.Modulus() : normal.Dot(offset));
      const double* r = offset.GetData();
      dim += weight;
      for (int i = 0; i < 3; ++i) first[i] += weight * r[i];
      for (int i = 0; i < 9; ++i) second[i] += weight * r[i / 3] * r[i % 3];
    };
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
      sampleFace(TopoDS::Face(faces.Current()), order, add);
    }
    // Over a cone, a polynomial of degree n averages to 3 / (3 + n) of its mean over the base.
    const auto divisor = [&](int degree) { return dimension == 2 ? 1 : 3 + degree; };
    // Volumes divide by 3, 4 and 5 for degrees 0, 1 and 2. `dim` must be final before the centre
    // is divided by it.
    dim /= divisor(0);
    if (dim != 0) g = gp_XYZ(first[0], first[1], first[2]) / (dim * divisor(1));
    const double trace = second[0] + second[4] + second[8];
    for (int i = 0; i < 9; ++i) inertia(i / 3 + 1, i % 3 + 1) = ((i % 4 == 0 ? trace : 0) - second[i]) / divisor(2);
  }

 private:
  static gp_Pnt middleOf(const TopoDS_Shape& shape) {
    gp_XYZ sum;
    const std::vector<TopoDS_Vertex> vertices = verticesOf(shape);
    // Dividing inside the loop leaves a shape without vertices at the origin.
    for (const TopoDS_Vertex& vertex : vertices) sum += BRep_Tool::Pnt(vertex).XYZ() / double(vertices.size());
    return sum;
  }
};

}  // namespace

GProp_GProps volumePropertiesOf(const TopoDS_Shape& shape) { return Moments(shape, 3, kFineOrder); }

GProp_GProps areaPropertiesOf(const TopoDS_Shape& shape) { return Moments(shape, 2, kFineOrder); }

double volumeOf(const TopoDS_Shape& shape) { return volumePropertiesOf(shape).Mass(); }

double areaOf(const TopoDS_Shape& shape) { return areaPropertiesOf(shape).Mass(); }

double roughVolumeOf(const TopoDS_Shape& shape) { return Moments(shape, 3, kRoughOrder).Mass(); }

SPAbox roughBoxOf(const TopoDS_Shape& shape) {
  Bnd_Box box;
  // `false` makes the box from geometry, not from a mesh.
  BRepBndLib::Add(shape, box, false);
  return box.IsVoid() ? SPAbox() : SPAbox(fromOcct(box.CornerMin()), fromOcct(box.CornerMax()));
}

double enlargementFor(double size) {
  // Size 0.1 needs a factor of 5, which rounds up to 8 and gives 0.8.
  return size > 0 && size < kSmallestWorkedOn ? std::exp2(std::ceil(std::log2(kSmallestWorkedOn / size))) : 1;
}

}  // namespace kernel
