/*
 * Converts surfaces between the kernel's splines and the host's arrays and surfaces, and wraps
 * them in faces and sheet bodies. Most calls that make a spline surface run in madeInBlock, so a
 * failure travels on as a null surface, which faceOn and setNurbSurface test for. When a face's
 * surface goes to the host as a NURBS surface, a spline is taken over directly, a cone has its own
 * route, and others are fitted, with the exact form as the last resort.
 */
#include "geometry/nurbs_surfaces.h"

#include "geometry/cone_definition.h"
#include "geometry/conversions.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "kernel/spline_faces.h"
#include "runtime/api_block.h"

namespace {

// Runs `make` inside an API block and drops the outcome: an error skips the assignment and leaves
// `made` null, which is what callers test.
template <class Make>
bs3_surface madeInBlock(Make make) {
  bs3_surface made;
  apiBlock([&] { made = make(); });
  return made;
}

// The forms in the host data are not read; both directions go over as open, with knots and control
// points as they stand.
bs_basis openBasis(int degree, int count, const MvGeKnotVector& knots) {
  return {degree, bs_open, count, {knots.values().begin(), knots.values().end()}};
}

Owned<FACE> faceOn(const bs3_surface& source) {
  Owned<FACE> face;
  if (source) api_make_face_from_surface(spline(source), face.out());
  return face;
}

bs3_surface exactFormOf(const surface& source, const SPAbox& box) {
  return madeInBlock([&] { return bs3_surface_make_sur(source, box); });
}

// Null when neither approximation succeeds.
bs3_surface approximationOf(const surface& source, const SPAbox& box, const SPApar_box& range) {
  constexpr double kShortRange = 0.5;
  constexpr double kFineFit = 0.0007;
  constexpr double kCoarseFit = 0.007;
  // One short direction is enough to ask for a fit ten times finer: for a box with a diagonal of
  // 100 the tolerance is then 0.07 instead of 0.7.
  const bool isShort = range.u_range().length() < kShortRange || range.v_range().length() < kShortRange;
  const double tolerance = box.diagonal() * (isShort ? kFineFit : kCoarseFit);
  if (bs3_surface fitted = madeInBlock([&] { return bs3_surface_make_approx(source, range, tolerance); }))
    return fitted;

  std::unique_ptr<spline> closest;
  api_make_approx_surface(source, 0, range, closest);
  // The second attempt answers with a spline object rather than a bs3_surface, so it takes one
  // more step, which may fail as well.
  return closest ? exactFormOf(*closest, box) : bs3_surface();
}

bool setNurbSurface(MvGeNurbSurface& nurb, const bs3_surface& source, bool normalReversed) {
  // Leaving before `nurb` is touched lets a caller try one source after another.
  if (!source) return false;
  MvNurbSurfaceData data;
  bs3SurfaceToNurbArrays(source, data);
  nurb.set(data.degreeU, data.degreeV, data.formU, data.formV, data.numU, data.numV, data.controlPoints, data.weights,
           data.uKnots, data.vKnots);
  nurb.setNormalReversed(normalReversed);
  return true;
}

}  // namespace

bs3_surface bs3SurfaceFromNurbData(const MvNurbSurfaceData& data) {
  // Without this check the empty list would pass for a surface that is not rational, and the shape
  // would change unnoticed.
  if (data.rational && data.weights.empty()) return {};
  bs_surface_data net{openBasis(data.degreeU, data.numU, data.uKnots), openBasis(data.degreeV, data.numV, data.vKnots)};
  convertTripleArray(data.controlPoints, net.points);
  if (data.rational) net.weights.assign(data.weights.begin(), data.weights.end());
  return madeInBlock([&] { return bs3_surface_from_ctrlpts(std::move(net)); });
}

Owned<FACE> faceFromNurbData(const MvNurbSurfaceData& data) { return faceOn(bs3SurfaceFromNurbData(data)); }

void bs3SurfaceToNurbArrays(const bs3_surface& source, MvNurbSurfaceData& data) {
  const bs_surface_data& net = bs3_surface_to_array(source);
  data.degreeU = net.u.degree;
  data.degreeV = net.v.degree;
  data.formU = net.u.form;
  data.formV = net.v.form;
  data.rational = bs3_surface_rational(source);
  data.numU = net.u.count;
  data.numV = net.v.count;
  copyPositionsToPoints(net.points, data.controlPoints);
  if (data.rational) data.weights = MvDoubleArray(net.weights);
  // For a surface that is not rational, what `data` held before is cut or padded: three old
  // weights and eight points give those three and five zeros.
  data.weights.resize(net.points.size(), 0);
  data.uKnots.set(net.u.knots);
  data.vKnots.set(net.v.knots);
}

bool faceSurfaceToNurbArrays(const FACE* face, MvNurbSurfaceData& data) {
  const surface* source = equation_of<surface>(face);
  if (!source) return false;
  // The box is found inside the block too, so an error there also ends as a null surface.
  const bs3_surface exact = madeInBlock([&] { return bs3_surface_make_sur(*source, get_face_box(face)); });
  if (exact) bs3SurfaceToNurbArrays(exact, data);
  return static_cast<bool>(exact);
}

bool faceSurfaceToNurbSurface(const FACE* face, MvGeNurbSurface& nurb) {
  const surface* source = equation_of<surface>(face);
  if (!source) return false;
  if (const auto* freeForm = equation_of<spline>(face)) return setNurbSurface(nurb, freeForm->sur(), false);

  SPAbox box;
  apiBlock([&] { box = get_face_box(face); });
  const SPApar_box range = source->param_range(box);
  if (const auto* conical = equation_of<cone>(face)) {
    return SPAConeDef(*conical).GetSurfaceAsNurb(nurb, intervalFromAcis(range.u_range()),
                                                 intervalFromAcis(range.v_range()));
  }
  // The fit works over the parameter range and takes its normal's direction from the source's
  // handedness. The exact form is tried only when the fit gives null.
  return setNurbSurface(nurb, approximationOf(*source, box, range), source->left_handed_uv()) ||
         setNurbSurface(nurb, exactFormOf(*source, box), false);
}

// The temporary that owns the face lives until sheetFromFace has returned, so the raw pointer
// holds for the whole call.
Owned<BODY> sheetFromBs3Surface(const bs3_surface& source) { return sheetFromFace(faceOn(source).get()); }

Owned<BODY> sheetFromFace(FACE* face) {
  Owned<BODY> sheet;
  // The kernel takes an array of faces, so the parameter's own address serves as an array of one.
  api_sheet_from_ff({&face, 1}, sheet.out());
  return sheet;
}
