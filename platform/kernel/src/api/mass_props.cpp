/*
 * Measures the volume, area, centroid and inertia of bodies and faces. OCCT measures the faces in
 * the body's own space, Mass::of carries the result into the world, and Mass::add joins the parts
 * into one. A body may mix faces that enclose a volume with sheets, which count as area times
 * thickness; massOf sorts them apart. Principal axes are derived last, from the inertia about the
 * centroid.
 */
#include "kernel/mass_props.h"

#include <algorithm>

#include <math_Jacobi.hxx>
#include <math_Matrix.hxx>

#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"
#include "shape/twin.h"

using namespace kernel;

namespace {

SPAmatrix operator+(const SPAmatrix& a, const SPAmatrix& b) {
  return {a.row(0) + b.row(0), a.row(1) + b.row(1), a.row(2) + b.row(2)};
}

// The inertia of a unit mass at that offset.
SPAmatrix pointInertia(const SPAvector& offset) {
  // This is the squared length times the identity, less the outer product of the offset with
  // itself. An offset of (0, 0, 2) gives the diagonal 4, 4, 0.
  return SPAmatrix() * offset.len_sq() + SPAmatrix(offset * -offset.x(), offset * -offset.y(), offset * -offset.z());
}

// An amount of volume or area with its centroid and inertia. A default one is empty and serves as
// the start of a sum.
struct Mass {
  // In world coordinates. `dimension` is 3 for a volume and 2 for an area.
  static Mass of(const GProp_GProps& properties, const SPAtransf& transform, int dimension, double density) {
    // OCCT gives this tensor about the centre of mass, which is what the inertia field holds, and
    // counts rows and columns from 1.
    const gp_Mat tensor = properties.MatrixOfInertia();
    const auto row = [&](int i) { return SPAvector(tensor(i, 1), tensor(i, 2), tensor(i, 3)); };
    const SPAmatrix turned = transform.affine().transpose() * SPAmatrix(row(1), row(2), row(3)) * transform.affine();
    // A scaling of 2 multiplies a volume by 8 and an area by 4. Inertia takes two more factors of
    // the scaling, for the squared distance, so it grows by 32 and 16.
    const double growth = density * std::pow(transform.scaling(), dimension);
    return {properties.Mass() * growth, fromOcct(properties.CentreOfMass()) * transform,
            turned * (growth * transform.scaling() * transform.scaling())};
  }

  // The parallel axis theorem: moving away from the centroid adds the inertia of the whole amount
  // placed at the centroid.
  SPAmatrix inertiaAbout(const SPAposition& point) const { return inertia + pointInertia(centroid - point) * amount; }

  void add(const Mass& other) {
    const double total = amount + other.amount;
    // Without this, two empty parts would lead to a division by zero.
    if (total == 0) return;
    // Amounts of 1 at x = 0 and 3 at x = 4 meet at three quarters of the way, x = 3.
    const SPAposition common =
        amount == 0 ? other.centroid : interpolate(other.amount / total, centroid, other.centroid);
    *this = {total, common, inertiaAbout(common) + other.inertiaAbout(common)};
  }

  double amount = 0;
  SPAposition centroid;
  SPAmatrix inertia{{}, {}, {}};  // about the centroid
};

TopoDS_Shape facesIn(const std::vector<FACE*>& faces) {
  std::vector<TopoDS_Shape> pieces;
  // One face may be represented by several OCCT pieces, and all of them have to be measured.
  for (const FACE* face : faces) std::ranges::copy(twinOf(face).piecesOf(face), back_inserter(pieces));
  return compoundOf(pieces);
}

Mass massOf(const BODY* body, const mass_props_options& options) {
  std::vector<FACE*> bounding, sheets;
  for (const SHELL* shell : entities_of<SHELL>(body)) {
    // A face bounds a volume if it is single-sided and its shell is closed, or if the options
    // treat one-sided sheets as solid. The others are weighed as sheets.
    const bool bounds = options.get_one_sided_sheet_opt() == AS_SOLID || isClosed(shell);
    for (FACE* face : chain_from(shell->face()))
      (bounds && face->sides() == SINGLE_SIDED ? bounding : sheets).push_back(face);
  }
  const SPAtransf transform = get_owner_transf(body);
  Mass mass;
  if (!bounding.empty()) mass.add(Mass::of(volumePropertiesOf(facesIn(bounding)), transform, 3, 1));
  if (!sheets.empty() && options.get_sheet_thickness() != 0) {
    // The thickness acts as the density of the area. It is a world length already, so the body's
    // scaling is applied to the area alone.
    mass.add(Mass::of(areaPropertiesOf(facesIn(sheets)), transform, 2, options.get_sheet_thickness()));
  }
  return mass;
}

void findPrincipalAxes(const SPAmatrix& inertia, mass_props& props) {
  // Products that are only noise would turn the axes of a symmetric body at random.
  const double noise =
      10 * kMeasuringAccuracy * std::abs(inertia.element(0, 0) + inertia.element(1, 1) + inertia.element(2, 2));
  math_Matrix tensor(1, 3, 1, 3);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      tensor(i + 1, j + 1) = std::abs(inertia.element(i, j)) > noise ? inertia.element(i, j) : 0;
  }
  const math_Jacobi eigen(tensor);
  require(eigen.IsDone(), API_FAILED, "the principal axes cannot be found");
  // The eigenvectors are the columns of the matrix, so the axis selects the row.
  const auto share = [&](int vector, int axis) { return eigen.Vectors()(axis + 1, vector + 1); };

  // The eigenvectors come in no useful order. Each is assigned to the coordinate axis it lies
  // closest to, by the greatest sum of shares over the six orders; in a tie the earlier order
  // stays.
  std::array order{0, 1, 2}, best = order;
  const auto alignment = [&](const std::array<int, 3>& choice) {
    return std::abs(share(choice[0], 0)) + std::abs(share(choice[1], 1)) + std::abs(share(choice[2], 2));
  };
  while (std::ranges::next_permutation(order).found) {
    if (alignment(order) > alignment(best)) best = order;
  }
  for (int axis = 0; axis < 3; ++axis) {
    const SPAunit_vector direction(share(best[axis], 0), share(best[axis], 1), share(best[axis], 2));
    props.p_moments[axis] = eigen.Value(best[axis] + 1);
    // The opposite of an eigenvector is one too, so the direction that points along the positive
    // coordinate axis is chosen.
    props.p_axes[axis] = direction.component(axis) < 0 ? -direction : direction;
  }
  // Reordering and flipping may have left a left-handed set; the cross product makes it
  // right-handed.
  props.p_axes[2] = normalise(props.p_axes[0] * props.p_axes[1]);
}

Mass areaOf(const ENTITY* entity) {
  requireAlive(entity);
  // Edges and other entities below a face get an empty list here, so the faces around them are not
  // counted.
  const bool ownsFaces = entity->identity(1) >= FACE_TYPE;
  const std::vector<FACE*> faces = ownsFaces ? entities_of<FACE>(entity) : std::vector<FACE*>();
  return Mass::of(areaPropertiesOf(facesIn(faces)), get_owner_transf(entity), 2, 1);
}

}  // namespace

outcome api_body_mass_props(BODY* body, mass_props& props, const mass_props_options& options) {
  return apiCall([&] {
    requireAlive(body);
    requireUsable(options.get_sheet_thickness());
    const Mass mass = massOf(body, options);
    require(std::isfinite(mass.amount), API_FAILED, "the body cannot be measured");
    // The reported inertia is about the world origin, whereas the principal axes below use the one
    // about the centroid.
    mass_props found{mass.amount, mass.centroid, mass.inertiaAbout({})};
    found.accuracy = kMeasuringAccuracy;
    if (options.get_level() == VOLUME_CENTROID_AND_INERTIA) findPrincipalAxes(mass.inertia, found);
    // The caller's result is written last, so a failure leaves it untouched.
    props = found;
  });
}

outcome api_ent_area(ENTITY* entity, double /*requested_accuracy*/, double& area, double& achieved_accuracy) {
  return apiCall([&] {
    area = areaOf(entity).amount;
    achieved_accuracy = kMeasuringAccuracy;
  });
}

outcome api_planar_face_pr(FACE* face, double /*requested_accuracy*/, double& area, SPAposition& centroid) {
  return apiCall([&] {
    require(is_planar_face(face), API_BAD_ARGUMENT, "the face is not planar");
    const Mass mass = areaOf(face);
    area = mass.amount;
    centroid = mass.centroid;
  });
}
