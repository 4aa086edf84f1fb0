/*
 * Builds, evaluates and edits spline surfaces through Open CASCADE. A bs3_surface shares a
 * definition that holds the plain data and an evaluator made from it, so an edit copies the data
 * and puts a new definition in place, leaving other holders unaffected. bs3_surface_from_ctrlpts()
 * checks new data, clamps it and settles its form; edits that keep the data sound go straight to
 * share(). The evaluator is not periodic even if the form is, so parameters are wrapped before it
 * is asked.
 */
#include "kernel/bs3_surface.h"

#include <algorithm>

#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include "geometry/occt_geometry.h"
#include "geometry/spline_definition.h"
#include "runtime/errors.h"

using namespace kernel;

namespace {

Handle(Geom_BSplineSurface) evaluatorOf(const bs_surface_data& data) {
  TColgp_Array2OfPnt poles(1, data.u.count, 1, data.v.count);
  TColStd_Array2OfReal weights(1, data.u.count, 1, data.v.count);
  for (int i = 0; i < data.u.count; ++i) {
    for (int j = 0; j < data.v.count; ++j) {
      // Open CASCADE counts poles from 1, the net from 0.
      poles(i + 1, j + 1) = toOcct(data.points[data.index(i, j)]);
      weights(i + 1, j + 1) = data.weights.empty() ? 1 : data.weights[data.index(i, j)];
    }
  }
  const KnotArrays u(data.u.knots);
  const KnotArrays v(data.v.knots);
  return guarded([&] {
    return new Geom_BSplineSurface(poles, weights, u.values, v.values, u.multiplicities, v.multiplicities,
                                   data.u.degree, data.v.degree);
  });
}

// For data that is sound and clamped.
bs3_surface share(bs_surface_data data) {
  // Data and evaluator must describe the same surface, so they are set together here and the data
  // is moved away only after the evaluator has read it.
  auto shared = std::make_shared<bs3_surface::definition>();
  shared->evaluator = evaluatorOf(data);
  shared->data = std::move(data);
  return bs3_surface(std::move(shared));
}

// Of a spline that is not periodic.
bs_surface_data dataOf(const Geom_BSplineSurface& spline, bs_form formU, bs_form formV) {
  bs_surface_data data{{spline.UDegree(), formU, spline.NbUPoles()}, {spline.VDegree(), formV, spline.NbVPoles()}};
  data.u.knots.assign(spline.UKnotSequence().begin(), spline.UKnotSequence().end());
  data.v.knots.assign(spline.VKnotSequence().begin(), spline.VKnotSequence().end());
  // The points are stored with v varying fastest. The weights stay empty for a surface that is not
  // rational, which readers take as 1 throughout.
  for (int i = 1; i <= data.u.count; ++i) {
    for (int j = 1; j <= data.v.count; ++j) {
      data.points.push_back(fromOcct(spline.Pole(i, j)));
      if (spline.IsURational() || spline.IsVRational()) data.weights.push_back(spline.Weight(i, j));
    }
  }
  return data;
}

bs_surface_data clamped(const bs_surface_data& data) {
  const Handle(Geom_BSplineSurface) spline = evaluatorOf(data);
  const SPAinterval u = data.u.range();
  const SPAinterval v = data.v.range();
  // Cutting the surface to its own range leaves its shape alone but gives the end knots full
  // multiplicity, so that the outer poles lie on its edges.
  spline->Segment(u.start_pt(), u.end_pt(), v.start_pt(), v.end_pt());
  return dataOf(*spline, data.u.form, data.v.form);
}

// The form that is claimed, if the first and last rows of the net bear it out.
bs_form trueForm(const bs_surface_data& data, bs_direction direction) {
  const bs_basis& along = direction == bs_u ? data.u : data.v;
  const int across = direction == bs_u ? data.v.count : data.u.count;
  // A claim can be lowered but not raised. One pair of ends that lie apart makes the surface open;
  // too few poles or unequal end weights turn periodic into closed, and the remaining pairs are
  // still compared.
  bs_form form = along.form == bs_closed || along.form == bs_periodic ? along.form : bs_open;
  for (int k = 0; k < across && form != bs_open; ++k) {
    const int first = direction == bs_u ? data.index(0, k) : data.index(k, 0);
    const int last = direction == bs_u ? data.index(along.count - 1, k) : data.index(k, along.count - 1);
    if (!same_point(data.points[first], data.points[last], kClosureClaimed)) return bs_open;
    if (along.count <= 2 || (!data.weights.empty() && !sameWeight(data.weights[first], data.weights[last]))) {
      form = bs_closed;
    }
  }
  return form;
}

// Clamping left a knot of full multiplicity at the seam, which Open CASCADE would take for a crease.
void makePeriodicInU(Geom_BSplineSurface& spline) {
  spline.SetUPeriodic();
  // The knot is removed one step at a time for as long as the shape stays within the tolerance. A
  // cubic with multiplicity 3 at the seam ends at 1 if it is smooth there, and stops earlier if it
  // has a real crease. Enough poles for the degree must remain.
  while (spline.UMultiplicity(1) > 1 && spline.NbUPoles() > spline.UDegree() + 1) {
    if (!spline.RemoveUKnot(1, spline.UMultiplicity(1) - 1, kSeamSmoothness)) break;
  }
}

void makePeriodicInV(Geom_BSplineSurface& spline) {
  spline.SetVPeriodic();
  while (spline.VMultiplicity(1) > 1 && spline.NbVPoles() > spline.VDegree() + 1) {
    if (!spline.RemoveVKnot(1, spline.VMultiplicity(1) - 1, kSeamSmoothness)) break;
  }
}

int checkedIndex(const bs_surface_data& data, int i, int j) {
  require(i >= 0 && i < data.u.count && j >= 0 && j < data.v.count, API_BAD_ARGUMENT, "there is no such control point");
  return data.index(i, j);
}

// A closed surface that is not periodic has no period, although its parameters are wrapped as
// well.
double periodOf(const bs_basis& basis) { return basis.form == bs_periodic ? basis.range().length() : 0; }

double wrapped(const bs_basis& basis, double param) {
  requireUsable(param);
  // On a closed range [0, 4] the parameter 5 is evaluated at 1. An open surface gets the parameter
  // unchanged.
  return basis.form == bs_open ? param : wrapInto(basis.range(), param);
}

}  // namespace

Handle(Geom_BSplineSurface) kernel::toOcct(const bs3_surface& bs) {
  // A fresh evaluator is built because making it periodic alters it, and the shared one must stay
  // as it is.
  Handle(Geom_BSplineSurface) spline = evaluatorOf(bs3_surface_to_array(bs));
  if (bs3_surface_periodic_u(bs)) makePeriodicInU(*spline);
  if (bs3_surface_periodic_v(bs)) makePeriodicInV(*spline);
  return spline;
}

bs3_surface kernel::fromOcct(const Geom_BSplineSurface& spline) {
  // Dropping the periodicity changes the spline, so it is done on a copy.
  const auto copy = Handle(Geom_BSplineSurface)::DownCast(spline.Copy());
  copy->SetUNotPeriodic();
  copy->SetVNotPeriodic();
  // Closure is claimed even for a surface that is not periodic; trueForm() lowers the claim to
  // open if the ends do not meet.
  const auto claim = [](bool periodic) { return periodic ? bs_periodic : bs_closed; };
  return bs3_surface_from_ctrlpts(dataOf(*copy, claim(spline.IsUPeriodic()), claim(spline.IsVPeriodic())), 0);
}

const bs3_surface::definition& bs3_surface::get() const {
  require(definition_ != nullptr, API_BAD_ARGUMENT, "there is no spline surface");
  return *definition_;
}

bool bs3_surface::operator==(const bs3_surface& other) const {
  // Two empty handles are equal by the first test, and the second looks at the data only if
  // neither is empty.
  return definition_ == other.definition_ || (*this && other && get().data == other.get().data);
}

bs3_surface bs3_surface_from_ctrlpts(bs_surface_data data, double knot_tolerance) {
  // The knots are put to the test before the points, because clamping and evaluation rest on both.
  // The tolerance is passed to the order check.
  for (bs_basis* basis : {&data.u, &data.v}) {
    checkKnotOrder(basis->knots, knot_tolerance);
    checkBasis(basis->degree, std::max(basis->count, 0), basis->knots);
  }
  // The product is taken in size_t, where large counts do not overflow an int.
  requireSplineData(data.points.size() == static_cast<size_t>(data.u.count) * static_cast<size_t>(data.v.count),
                    "the number of control points does not fit the net");
  checkControlPoints(data.points, data.weights);
  if (!isClamped(data.u.degree, data.u.knots) || !isClamped(data.v.degree, data.v.knots)) {
    data = guarded([&] { return clamped(data); });
  }
  // This has to follow the clamping, since the first and last rows lie on the edges of the surface
  // only then.
  data.u.form = trueForm(data, bs_u);
  data.v.form = trueForm(data, bs_v);
  return share(std::move(data));
}

const bs_surface_data& bs3_surface_to_array(const bs3_surface& bs) { return bs.get().data; }

SPApar_box bs3_surface_range(const bs3_surface& bs) { return {bs.get().data.u.range(), bs.get().data.v.range()}; }

double bs3_surface_period_u(const bs3_surface& bs) { return periodOf(bs.get().data.u); }

double bs3_surface_period_v(const bs3_surface& bs) { return periodOf(bs.get().data.v); }

// The evaluator holds each distinct knot once, so there is one span fewer than knots.
int bs3_surface_nspans_u(const bs3_surface& bs) { return bs.get().evaluator->NbUKnots() - 1; }

int bs3_surface_nspans_v(const bs3_surface& bs) { return bs.get().evaluator->NbVKnots() - 1; }

bs_control_point bs3_surface_ij_ctrlpt(const bs3_surface& bs, int i, int j) {
  const bs_surface_data& data = bs.get().data;
  const int index = checkedIndex(data, i, j);
  return {data.points[index], data.weights.empty() ? 1 : data.weights[index]};
}

double bs3_surface_ij_knu(const bs3_surface& bs, int i, int j) {
  checkedIndex(bs.get().data, i, j);
  // Counting starts after the leading knots: in a cubic, i = 0 gives knot 3, where the range
  // begins.
  return bs3_surface_knots_u(bs)[i + bs3_surface_degree_u(bs)];
}

double bs3_surface_ij_knv(const bs3_surface& bs, int i, int j) {
  checkedIndex(bs.get().data, i, j);
  return bs3_surface_knots_v(bs)[j + bs3_surface_degree_v(bs)];
}

surface_point bs3_surface_eval(const bs3_surface& bs, const SPApar_pos& uv) {
  const bs_surface_data& data = bs.get().data;
  gp_Pnt position;
  gp_Vec du, dv, duu, duv, dvv;
  // Open CASCADE returns the mixed derivative last, while surface_point has it before dvv.
  bs.get().evaluator->D2(wrapped(data.u, uv.u), wrapped(data.v, uv.v), position, du, dv, duu, dvv, duv);
  return {fromOcct(position), fromOcct(du), fromOcct(dv), fromOcct(duu), fromOcct(duv), fromOcct(dvv)};
}

SPAunit_vector bs3_surface_normal(const bs3_surface& bs, const SPApar_pos& uv) {
  const SPApar_box range = bs3_surface_range(bs);
  // At a pole the derivatives span no plane, so the normal is taken from a little farther in.
  for (double inward : {0.0, 1e-7, 1e-5, 1e-3}) {
    const surface_point at = bs3_surface_eval(bs, uv + (range.mid() - uv) * inward);
    // Scaling by the ranges makes the test below independent of how the surface is parametrised.
    const SPAvector du = at.du * range.u_range().length();
    const SPAvector dv = at.dv * range.v_range().length();
    // The product is compared with the lengths of the derivatives, so a small surface is not taken
    // for a degenerate one. If no step inward helps, the product at the point itself is used.
    if ((du * dv).len() > 1e-9 * (du.len_sq() + dv.len_sq())) return normalise(du * dv);
  }
  const surface_point at = bs3_surface_eval(bs, uv);
  return normalise(at.du * at.dv);
}

bs3_curve bs3_surface_param_line(const bs3_surface& bs, bs_direction along, double fixed) {
  const bs3_surface::definition& shared = bs.get();
  const bs_surface_data& data = shared.data;
  return guarded([&] {
    // A line along u has v fixed, which is what Open CASCADE calls a V iso-curve.
    const auto line =
        Handle(Geom_BSplineCurve)::DownCast(along == bs_u ? shared.evaluator->VIso(wrapped(data.v, fixed))
                                                          : shared.evaluator->UIso(wrapped(data.u, fixed)));
    bs_curve_data lineData = bs3_curve_to_array(fromOcct(*line));
    // The line is given the form of the surface in its direction, whatever its conversion found.
    lineData.form = (along == bs_u ? data.u : data.v).form;
    return bs3_curve_from_ctrlpts(std::move(lineData), 0);
  });
}

void bs3_surface_trans(bs3_surface& bs, const SPAtransf& transform) {
  bs_surface_data data = bs.get().data;
  for (SPAposition& point : data.points) point *= transform;
  // Knots and weights are untouched by the move, so the points alone need a new check. If it
  // fails, bs keeps its old definition.
  checkControlPoints(data.points, data.weights);
  bs = share(std::move(data));
}

void bs3_surface_set_ctrlpt(bs3_surface& bs, int i, int j, const SPAposition& position, double weight) {
  bs_surface_data data = bs.get().data;
  const int index = checkedIndex(data, i, j);
  data.points[index] = position;
  // A first weight other than 1 makes the surface rational, and the other points then get weight
  // 1. Setting 1 on a surface without weights leaves it without.
  if (weight != 1) data.weights.resize(data.points.size(), 1);
  if (!data.weights.empty()) data.weights[index] = weight;
  // Moving a point on an edge can open a closed surface, so the form has to be settled anew.
  bs = bs3_surface_from_ctrlpts(std::move(data), 0);
}

void bs3_surface_set_ctrlpts(bs3_surface& bs, std::vector<SPAposition> points, std::vector<double> weights) {
  bs = bs3_surface_from_ctrlpts({bs.get().data.u, bs.get().data.v, std::move(points), std::move(weights)}, 0);
}

int bs3_surface_add_knot(double param, int multiplicity, bs3_surface& bs, bs_direction direction, double tolerance) {
  const bs_surface_data& data = bs.get().data;
  const bs_basis& basis = direction == bs_u ? data.u : data.v;
  const double nearest = std::ranges::min(basis.knots, {}, [&](double knot) { return std::abs(knot - param); });
  // A parameter close to an existing knot is taken as that knot, so that no sliver of a span
  // arises.
  const double knot = std::abs(nearest - param) <= std::max(tolerance, bs2_curve_knottol) ? nearest : param;
  // A knot may be repeated up to the degree: a cubic that has the knot once and is asked for 5
  // more gets 2. At a clamped end the difference is negative and nothing is added.
  const int added = std::min(multiplicity, basis.degree - static_cast<int>(std::ranges::count(basis.knots, knot)));
  if (added <= 0 || !basis.range().contains(knot)) return 0;

  // `data` refers into the old definition, so bs is replaced only after the new surface is
  // complete.
  bs = guarded([&] {
    const Handle(Geom_BSplineSurface) spline = evaluatorOf(data);
    if (direction == bs_u) {
      spline->InsertUKnot(knot, added, 0);
    } else {
      spline->InsertVKnot(knot, added, 0);
    }
    return share(dataOf(*spline, data.u.form, data.v.form));
  });
  return added;
}
