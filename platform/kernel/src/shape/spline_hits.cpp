#include "shape/spline_hits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>

#include <BRepAdaptor_Surface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <gp_Ax2.hxx>

namespace kernel {
namespace {

using Pole = SplineHits::Pole;

// The slack of every bound and of a place where the ray meets the surface, as a fraction of the coordinates' size: a
// little more than their rounding.
constexpr double kSlack = 1e-12;
// A piece that the ray sees no larger than this fraction of the surface's size is not cut any further.
constexpr double kPoint = 1e-9;
// Hits closer than this fraction of the surface's size along the ray are one, met in two pieces or spans.
constexpr double kSamePlace = 1e-7;
// The pieces of one span that one ray may visit; a ray that lies along the surface would otherwise cut it endlessly.
constexpr int kMostPieces = 2000;
constexpr int kMostSteps = 60;
// The directions whose pieces are kept, and how many pieces a direction keeps before it starts afresh.
constexpr std::size_t kSights = 4;
constexpr std::size_t kMostKeptPieces = 8192;
// The degree of a spline surface is at most 25.
constexpr int kMostPolesOneWay = 26;

// The Bernstein polynomials of the degree at x, and their slopes.
void bernstein(int degree, double x, double* values, double* slopes) {
  const auto raise = [x](double* b, int to) {
    b[to] = x * b[to - 1];
    for (int i = to - 1; i > 0; --i) b[i] = (1 - x) * b[i] + x * b[i - 1];
    b[0] *= 1 - x;
  };
  values[0] = 1;
  for (int k = 1; k < degree; ++k) raise(values, k);
  for (int i = 0; i <= degree; ++i) slopes[i] = degree * ((i > 0 ? values[i - 1] : 0) - (i < degree ? values[i] : 0));
  raise(values, degree);
}

// A piece of a span: its control net, along v first, and the part of the span's own parameters, from 0 to 1, that
// it covers.
struct Piece {
  std::vector<Pole> poles;
  double s0 = 0, s1 = 1, t0 = 0, t1 = 1;
};

struct Place {
  gp_XYZ point, alongS, alongT;
};

// A line on the screen across the rays, square to `normal`, and how far along the normal the poles reach.
struct Side {
  std::array<double, 2> normal;
  double least, most;
};

// A piece as rays along one direction see it, wherever they pass: its poles in the frame across the rays and along
// them, and how long its net looks each way.
struct SeenPiece {
  Piece piece;
  std::array<Side, 4> sides;  // of the frame's two axes, and square to the net's first lines each way
  double nearest, farthest;
  double uExtent, vExtent;
  std::optional<bool> oneToOne;  // once asked, for a net whose weights are all the same
  int first = -1, second = -1;   // its halves, once it is cut
};

}  // namespace

// The pieces of the spans as rays along one direction see them, cut as those rays needed. Across the direction, the
// frame's two axes; along it, the distance.
class SplineHits::Sight {
 public:
  Sight(const gp_Dir& direction, int uDegree, int vDegree, bool weighted)
      : direction_(direction), uDegree_(uDegree), vDegree_(vDegree), weighted_(weighted) {
    const gp_Ax2 frame(gp::Origin(), direction);
    across_ = {frame.XDirection().XYZ(), frame.YDirection().XYZ()};
  }

  const gp_Dir& direction() const { return direction_; }
  const std::array<gp_XYZ, 2>& across() const { return across_; }
  int uDegree() const { return uDegree_; }
  int vDegree() const { return vDegree_; }

  // Each place where the ray meets the span, in the span's own parameters and the distance. `poles` gives the span's
  // net the first time that the span is met along this direction.
  template <class Poles>
  void meet(int span, const Poles& poles, const Ray& ray, std::vector<std::array<double, 3>>& found) {
    if (pieces_.size() >= kMostKeptPieces && !roots_.contains(span)) {
      pieces_.clear();
      roots_.clear();
    }
    auto [root, isNew] = roots_.try_emplace(span);
    if (isNew) {
      root->second = {poles(), static_cast<int>(pieces_.size())};
      pieces_.push_back(see(Piece{root->second.net}));
    }
    int budget = kMostPieces;
    meet(root->second.piece, root->second.net, ray, budget, found);
  }

 private:
  void meet(int index, const std::vector<Pole>& span, const Ray& ray, int& budget,
            std::vector<std::array<double, 3>>& found);
  SeenPiece see(Piece piece) const;
  bool isOneToOne(int index, const Ray& ray);
  bool isOneToOne(const Piece& piece, const gp_XYZ& origin) const;
  void cut(int index);
  double polygonLength(const std::vector<std::array<double, 2>>& seen, bool alongU) const;
  std::pair<Piece, Piece> halves(const Piece& piece, bool acrossU) const;

  struct Root {
    std::vector<Pole> net;
    int piece;  // the whole span
  };

  gp_Dir direction_;
  std::array<gp_XYZ, 2> across_;
  int uDegree_, vDegree_;
  bool weighted_;
  std::deque<SeenPiece> pieces_;         // so that a piece stays in place while its halves are added
  std::unordered_map<int, Root> roots_;  // by the span
};

// A ray along a sight's direction, in the sight's frame.
class SplineHits::Ray {
 public:
  Ray(const Sight& sight, const gp_Lin& line, double from, double to, double slack, double point)
      : sight_(sight), origin_(line.Location().XYZ()), from_(from), to_(to), slack_(slack), point_(point) {
    seenOrigin_ = {origin_.Dot(sight.across()[0]), origin_.Dot(sight.across()[1])};
    originAlong_ = origin_.Dot(sight.direction().XYZ());
  }

  const gp_XYZ& origin() const { return origin_; }
  const gp_XYZ& direction() const { return sight_.direction().XYZ(); }
  double from() const { return from_; }
  double to() const { return to_; }
  double point() const { return point_; }

  // The poles hold the piece, as its weights are positive, so a ray that passes them all on one side misses the
  // piece. Seen along the ray, the sides tried are those of the frame and those along the net's own two ways.
  bool mayMeet(const SeenPiece& seen) const {
    if (seen.nearest - originAlong_ > to_ + slack_ || seen.farthest - originAlong_ < from_ - slack_) return false;
    return std::ranges::none_of(seen.sides, [&](const Side& side) {
      const double length = std::hypot(side.normal[0], side.normal[1]);
      if (length == 0) return false;
      const double shift = side.normal[0] * seenOrigin_[0] + side.normal[1] * seenOrigin_[1];
      return side.least - shift > slack_ * length || side.most - shift < -slack_ * length;
    });
  }

  // Where the ray meets a piece that it meets once at most, if it lies on the piece.
  bool meetOnce(const std::vector<Pole>& span, const Piece& piece, std::vector<std::array<double, 3>>& found) const {
    const std::optional<Solution> solution = solve(span, piece, std::max(piece.s1 - piece.s0, piece.t1 - piece.t0));
    if (!solution || !holds(piece, *solution)) return false;
    keep(*solution, found);
    return true;
  }

  // A piece that is cut no further is met where Newton's method leads to on it; a crossing that the method finds
  // beyond the piece belongs to another piece. Where the method finds no crossing in the span, a piece that the ray
  // sees as a point is where the ray touches the surface.
  void meetLast(const std::vector<Pole>& span, const Piece& piece, bool isPoint,
                std::vector<std::array<double, 3>>& found) const {
    const std::optional<Solution> solution = solve(span, piece, 1);
    if (solution && holds(piece, *solution)) keep(*solution, found);
    if (!solution && isPoint) keep(middleOf(span, piece), found);
  }

 private:
  struct Solution {
    double s, t, distance;
  };

  Place evaluate(const std::vector<Pole>& span, double s, double t) const {
    const int uDegree = sight_.uDegree(), vDegree = sight_.vDegree();
    double u[kMostPolesOneWay], du[kMostPolesOneWay], v[kMostPolesOneWay], dv[kMostPolesOneWay];
    bernstein(uDegree, s, u, du);
    bernstein(vDegree, t, v, dv);
    gp_XYZ point, alongS, alongT;
    double weight = 0, weightS = 0, weightT = 0;
    for (int i = 0; i <= uDegree; ++i) {
      for (int j = 0; j <= vDegree; ++j) {
        const Pole& pole = span[i * (vDegree + 1) + j];
        const double b = u[i] * v[j], bs = du[i] * v[j], bt = u[i] * dv[j];
        point += pole.weighted * b;
        alongS += pole.weighted * bs;
        alongT += pole.weighted * bt;
        weight += pole.weight * b;
        weightS += pole.weight * bs;
        weightT += pole.weight * bt;
      }
    }
    point /= weight;
    return {point, (alongS - point * weightS) / weight, (alongT - point * weightT) / weight};
  }

  // Newton's method on the two coordinates across the ray, from the middle of the piece, to a place where the ray
  // passes within the slack; none where the method strays farther from the middle than the reach, in the span's
  // parameters. Where the ray grazes the surface the steps stay large at the rounding of the coordinates, so the
  // method also ends where, within the slack, a step no longer brings the ray nearer.
  std::optional<Solution> solve(const std::vector<Pole>& span, const Piece& piece, double reach) const {
    const std::array<gp_XYZ, 2>& across = sight_.across();
    const double sMiddle = (piece.s0 + piece.s1) / 2, tMiddle = (piece.t0 + piece.t1) / 2;
    double s = sMiddle, t = tMiddle, nearest = HUGE_VAL;
    for (int step = 0; step < kMostSteps; ++step) {
      const Place place = evaluate(span, s, t);
      const gp_XYZ offset = place.point - origin_;
      const double f = offset.Dot(across[0]), g = offset.Dot(across[1]);
      const double gap = std::hypot(f, g);
      if (gap <= slack_ && gap >= nearest) break;
      nearest = std::min(nearest, gap);
      const double fs = place.alongS.Dot(across[0]), ft = place.alongT.Dot(across[0]);
      const double gs = place.alongS.Dot(across[1]), gt = place.alongT.Dot(across[1]);
      const double determinant = fs * gt - ft * gs;
      if (!std::isfinite(determinant) || determinant == 0) break;
      const double ds = (ft * g - gt * f) / determinant, dt = (gs * f - fs * g) / determinant;
      s += ds;
      t += dt;
      if (std::abs(s - sMiddle) > reach || std::abs(t - tMiddle) > reach) return std::nullopt;
      if (std::abs(ds) + std::abs(dt) <= 1e-12) break;
    }
    const gp_XYZ offset = evaluate(span, s, t).point - origin_;
    if (std::hypot(offset.Dot(across[0]), offset.Dot(across[1])) > slack_) return std::nullopt;
    return Solution{s, t, offset.Dot(direction())};
  }

  // Whether the place lies on the piece, or so near that it is not left out between two pieces.
  static bool holds(const Piece& piece, const Solution& place) {
    const double ds = 1e-9 * (piece.s1 - piece.s0), dt = 1e-9 * (piece.t1 - piece.t0);
    return place.s >= piece.s0 - ds && place.s <= piece.s1 + ds && place.t >= piece.t0 - dt && place.t <= piece.t1 + dt;
  }

  void keep(const Solution& place, std::vector<std::array<double, 3>>& found) const {
    if (place.distance >= from_ && place.distance <= to_) found.push_back({place.s, place.t, place.distance});
  }

  Solution middleOf(const std::vector<Pole>& span, const Piece& piece) const {
    const double s = (piece.s0 + piece.s1) / 2, t = (piece.t0 + piece.t1) / 2;
    return {s, t, (evaluate(span, s, t).point - origin_).Dot(direction())};
  }

  const Sight& sight_;
  gp_XYZ origin_;
  std::array<double, 2> seenOrigin_;
  double originAlong_;
  double from_, to_, slack_, point_;
};

void SplineHits::Sight::meet(int index, const std::vector<Pole>& span, const Ray& ray, int& budget,
                             std::vector<std::array<double, 3>>& found) {
  const SeenPiece& seen = pieces_[index];
  if (!ray.mayMeet(seen) || --budget < 0) return;
  const bool isPoint = std::max(seen.uExtent, seen.vExtent) <= ray.point();
  if (isPoint || budget == 0) return ray.meetLast(span, seen.piece, isPoint, found);
  if (isOneToOne(index, ray) && ray.meetOnce(span, seen.piece, found)) return;
  if (seen.first < 0) cut(index);
  meet(seen.first, span, ray, budget, found);
  meet(seen.second, span, ray, budget, found);
}

SeenPiece SplineHits::Sight::see(Piece piece) const {
  std::vector<std::array<double, 2>> across(piece.poles.size());
  SeenPiece seen{{}, {}, HUGE_VAL, -HUGE_VAL, 0, 0, {}};
  for (std::size_t i = 0; i < piece.poles.size(); ++i) {
    const gp_XYZ place = piece.poles[i].weighted / piece.poles[i].weight;
    across[i] = {place.Dot(across_[0]), place.Dot(across_[1])};
    seen.nearest = std::min(seen.nearest, place.Dot(direction_.XYZ()));
    seen.farthest = std::max(seen.farthest, place.Dot(direction_.XYZ()));
  }
  const auto& first = across.front();
  const auto& lastU = across[uDegree_ * (vDegree_ + 1)];
  const auto& lastV = across[vDegree_];
  const std::array<double, 2> normals[] = {
      {1, 0}, {0, 1}, {first[1] - lastU[1], lastU[0] - first[0]}, {first[1] - lastV[1], lastV[0] - first[0]}};
  for (std::size_t k = 0; k < seen.sides.size(); ++k) {
    Side& side = seen.sides[k];
    side = {normals[k], HUGE_VAL, -HUGE_VAL};
    for (const auto& [x, y] : across) {
      side.least = std::min(side.least, x * side.normal[0] + y * side.normal[1]);
      side.most = std::max(side.most, x * side.normal[0] + y * side.normal[1]);
    }
  }
  seen.uExtent = polygonLength(across, true);
  seen.vExtent = polygonLength(across, false);
  seen.piece = std::move(piece);
  return seen;
}

bool SplineHits::Sight::isOneToOne(int index, const Ray& ray) {
  SeenPiece& seen = pieces_[index];
  if (weighted_) return isOneToOne(seen.piece, ray.origin());
  if (!seen.oneToOne) seen.oneToOne = isOneToOne(seen.piece, gp_XYZ());
  return *seen.oneToOne;
}

// Seen along the direction, the net's weighted poles draw a polynomial map whose slopes one way lie among the net's
// steps that way. Where every step one way turns the same way to every step the other, the map folds nowhere and
// is one to one, so the ray meets the piece once at most. Only with weights that differ do the steps depend on
// where the ray passes.
bool SplineHits::Sight::isOneToOne(const Piece& piece, const gp_XYZ& origin) const {
  const int columns = vDegree_ + 1, uCount = uDegree_ * columns, vCount = (uDegree_ + 1) * vDegree_;
  std::vector<std::array<double, 2>> seen(piece.poles.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const gp_XYZ offset = piece.poles[i].weighted - origin * piece.poles[i].weight;
    seen[i] = {offset.Dot(across_[0]), offset.Dot(across_[1])};
  }
  // The steps each way, as runs of their x, their y and their squared length, so that a step of one way is turned
  // against all steps of the other at once.
  std::vector<double> steps(3 * (uCount + vCount));
  double *ux = steps.data(), *uy = ux + uCount, *uSquare = uy + uCount;
  double *vx = uSquare + uCount, *vy = vx + vCount, *vSquare = vy + vCount;
  const auto addStep = [](const std::array<double, 2>& from, const std::array<double, 2>& to, double& x, double& y,
                          double& square) {
    x = to[0] - from[0];
    y = to[1] - from[1];
    square = x * x + y * y;
  };
  for (int i = 0, u = 0, v = 0; i <= uDegree_; ++i) {
    for (int j = 0; j <= vDegree_; ++j) {
      const auto& here = seen[i * columns + j];
      if (i < uDegree_) addStep(here, seen[(i + 1) * columns + j], ux[u], uy[u], uSquare[u]), ++u;
      if (j < vDegree_) addStep(here, seen[i * columns + j + 1], vx[v], vy[v], vSquare[v]), ++v;
    }
  }
  // A turn counts where it is clear of the rounding of the steps.
  bool left = true, right = true;
  for (int a = 0; a < uCount; ++a) {
    bool allLeft = true, allRight = true;
    for (int b = 0; b < vCount; ++b) {
      const double turn = ux[a] * vy[b] - uy[a] * vx[b];
      const bool clear = turn * turn > 1e-18 * uSquare[a] * vSquare[b];
      allLeft &= clear & (turn > 0);
      allRight &= clear & (turn < 0);
    }
    left = left && allLeft;
    right = right && allRight;
    if (!left && !right) return false;
  }
  return true;
}

// Adds the piece's halves, cut across the way that it looks longer. A cut piece needs its poles no more, unless the
// weights differ: then whether it is one to one depends on the ray.
void SplineHits::Sight::cut(int index) {
  SeenPiece& seen = pieces_[index];
  auto [first, second] = halves(seen.piece, seen.uExtent >= seen.vExtent);
  pieces_.push_back(see(std::move(first)));
  pieces_.push_back(see(std::move(second)));
  seen.first = static_cast<int>(pieces_.size()) - 2;
  seen.second = static_cast<int>(pieces_.size()) - 1;
  if (!weighted_) std::vector<Pole>().swap(seen.piece.poles);
}

// The longest line of the net one way, as the ray sees it.
double SplineHits::Sight::polygonLength(const std::vector<std::array<double, 2>>& seen, bool alongU) const {
  const int lines = alongU ? vDegree_ + 1 : uDegree_ + 1, steps = alongU ? uDegree_ : vDegree_;
  const auto at = [&](int line, int i) { return seen[alongU ? i * (vDegree_ + 1) + line : line * (vDegree_ + 1) + i]; };
  double longest = 0;
  for (int line = 0; line < lines; ++line) {
    double length = 0;
    for (int i = 0; i < steps; ++i) {
      const auto &a = at(line, i), &b = at(line, i + 1);
      length += std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]));
    }
    longest = std::max(longest, length);
  }
  return longest;
}

// The two halves of the piece, cut across u or v by de Casteljau's construction on its weighted poles.
std::pair<Piece, Piece> SplineHits::Sight::halves(const Piece& piece, bool acrossU) const {
  Piece first = piece, second = piece;
  const int rows = acrossU ? vDegree_ + 1 : uDegree_ + 1, degree = acrossU ? uDegree_ : vDegree_;
  const int step = acrossU ? vDegree_ + 1 : 1, nextRow = acrossU ? 1 : vDegree_ + 1;
  Pole row[kMostPolesOneWay];
  for (int r = 0; r < rows; ++r) {
    const auto at = [&](int i) { return r * nextRow + i * step; };
    for (int i = 0; i <= degree; ++i) row[i] = piece.poles[at(i)];
    first.poles[at(0)] = row[0];
    second.poles[at(degree)] = row[degree];
    for (int level = 1; level <= degree; ++level) {
      for (int i = 0; i <= degree - level; ++i)
        row[i] = {(row[i].weighted + row[i + 1].weighted) / 2, (row[i].weight + row[i + 1].weight) / 2};
      first.poles[at(level)] = row[0];
      second.poles[at(degree - level)] = row[degree - level];
    }
  }
  if (acrossU) {
    first.s1 = second.s0 = (piece.s0 + piece.s1) / 2;
  } else {
    first.t1 = second.t0 = (piece.t0 + piece.t1) / 2;
  }
  return {std::move(first), std::move(second)};
}

namespace {

// The surface within the adaptor's range, with every knot as often as the degree, so that its poles are those of its
// Bezier spans. Cutting it to the range also clamps its ends and undoes a period, with the range's own parameters.
// None where the range is empty.
Handle(Geom_BSplineSurface) bezierSpansOf(const BRepAdaptor_Surface& surface) {
  const Handle(Geom_BSplineSurface) spline = Handle(Geom_BSplineSurface)::DownCast(surface.BSpline()->Copy());
  double u0, u1, v0, v1;
  spline->Bounds(u0, u1, v0, v1);
  const auto within = [](bool periodic, double first, double last, double low, double high) {
    if (periodic) return std::pair(first, std::min(last, first + (high - low)));
    return std::pair(std::max(first, low), std::min(last, high));
  };
  const auto [uFirst, uLast] =
      within(spline->IsUPeriodic(), surface.FirstUParameter(), surface.LastUParameter(), u0, u1);
  const auto [vFirst, vLast] =
      within(spline->IsVPeriodic(), surface.FirstVParameter(), surface.LastVParameter(), v0, v1);
  if (uLast - uFirst <= Precision::PConfusion() || vLast - vFirst <= Precision::PConfusion()) return nullptr;
  spline->Segment(uFirst, uLast, vFirst, vLast);
  if (spline->NbUKnots() > 2) spline->IncreaseUMultiplicity(2, spline->NbUKnots() - 1, spline->UDegree());
  if (spline->NbVKnots() > 2) spline->IncreaseVMultiplicity(2, spline->NbVKnots() - 1, spline->VDegree());
  return spline;
}

std::vector<double> valuesOf(const TColStd_Array1OfReal& array) { return {array.begin(), array.end()}; }

// Narrows the range of the ray's parameter to where the ray lies in the box; false where it misses it.
bool narrowToBox(const gp_XYZ& start, const gp_XYZ& rate, const Bnd_Box& box, double& from, double& to) {
  double least[3], most[3];
  box.Get(least[0], least[1], least[2], most[0], most[1], most[2]);
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(rate.Coord(axis + 1)) < gp::Resolution()) {
      if (start.Coord(axis + 1) < least[axis] || start.Coord(axis + 1) > most[axis]) return false;
      continue;
    }
    const double a = (least[axis] - start.Coord(axis + 1)) / rate.Coord(axis + 1);
    const double b = (most[axis] - start.Coord(axis + 1)) / rate.Coord(axis + 1);
    from = std::max(from, std::min(a, b));
    to = std::min(to, std::max(a, b));
  }
  return from <= to;
}

}  // namespace

SplineHits::SplineHits(const TopoDS_Face& face) {
  const Handle(Geom_BSplineSurface) spline = bezierSpansOf(BRepAdaptor_Surface(face));
  if (spline.IsNull()) return;
  uDegree_ = spline->UDegree();
  vDegree_ = spline->VDegree();
  uKnots_ = valuesOf(spline->UKnots());
  vKnots_ = valuesOf(spline->VKnots());
  vPoles_ = spline->NbVPoles();
  Bnd_Box whole;
  for (int i = 1; i <= spline->NbUPoles(); ++i) {
    for (int j = 1; j <= vPoles_; ++j) {
      const double weight = spline->Weight(i, j);
      weighted_ = weighted_ || weight != spline->Weight(1, 1);
      poles_.push_back({spline->Pole(i, j).XYZ() * weight, weight});
      whole.Add(spline->Pole(i, j));
    }
  }
  size_ = std::sqrt(whole.SquareExtent());
  reach_ = size_ + whole.CornerMin().Distance(gp::Origin()) + whole.CornerMax().Distance(gp::Origin());
  addNode(0, static_cast<int>(uKnots_.size()) - 1, 0, static_cast<int>(vKnots_.size()) - 1);
}

SplineHits::~SplineHits() = default;

// A node over the spans in the ranges given, halved along the longer, with the box of their poles.
int SplineHits::addNode(int uFirst, int uLast, int vFirst, int vLast) {
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back({{}, -1, -1, -1});
  if (uLast - uFirst == 1 && vLast - vFirst == 1) {
    Bnd_Box box;
    for (const Pole& pole : polesOfSpan(uFirst, vFirst)) box.Add(gp_Pnt(pole.weighted / pole.weight));
    box.Enlarge(kSlack * reach_);
    nodes_[index].box = box;
    nodes_[index].span = uFirst * (static_cast<int>(vKnots_.size()) - 1) + vFirst;
    return index;
  }
  const bool alongU = uLast - uFirst >= vLast - vFirst;
  const int uMiddle = alongU ? (uFirst + uLast) / 2 : uLast, vMiddle = alongU ? vLast : (vFirst + vLast) / 2;
  const int first = addNode(uFirst, uMiddle, vFirst, vMiddle);
  const int second = alongU ? addNode(uMiddle, uLast, vFirst, vLast) : addNode(uFirst, uLast, vMiddle, vLast);
  Bnd_Box box = nodes_[first].box;
  box.Add(nodes_[second].box);
  nodes_[index].box = box;
  nodes_[index].first = first;
  nodes_[index].second = second;
  return index;
}

std::vector<SplineHits::Pole> SplineHits::polesOfSpan(int uSpan, int vSpan) const {
  std::vector<Pole> poles;
  poles.reserve((uDegree_ + 1) * (vDegree_ + 1));
  for (int i = 0; i <= uDegree_; ++i) {
    const auto row = poles_.begin() + (uSpan * uDegree_ + i) * vPoles_ + vSpan * vDegree_;
    poles.insert(poles.end(), row, row + vDegree_ + 1);
  }
  return poles;
}

std::vector<Hit> SplineHits::perform(const gp_Lin& line, double from, double to) {
  std::vector<Hit> found;
  if (nodes_.empty() || !(from <= to)) return found;
  Sight& sight = sightAlong(line.Direction());
  visit(nodes_.front(), sight,
        Ray(sight, line, from, to, kSlack * (reach_ + line.Location().XYZ().Modulus()), kPoint * size_), found);
  std::ranges::sort(found, {}, &Hit::distance);
  const auto same = [&](const Hit& a, const Hit& b) { return b.distance - a.distance <= kSamePlace * size_; };
  found.erase(std::ranges::unique(found, same).begin(), found.end());
  return found;
}

// The sight along exactly the direction, now the last used; a new one in place of the one used longest ago.
SplineHits::Sight& SplineHits::sightAlong(const gp_Dir& direction) {
  const auto kept = std::ranges::find_if(sights_, [&](const std::unique_ptr<Sight>& sight) {
    return sight->direction().XYZ().IsEqual(direction.XYZ(), 0);
  });
  if (kept != sights_.end()) {
    std::rotate(kept, kept + 1, sights_.end());
  } else {
    if (sights_.size() == kSights) sights_.erase(sights_.begin());
    sights_.push_back(std::make_unique<Sight>(direction, uDegree_, vDegree_, weighted_));
  }
  return *sights_.back();
}

void SplineHits::visit(const Node& node, Sight& sight, const Ray& ray, std::vector<Hit>& found) const {
  double from = ray.from(), to = ray.to();
  if (!narrowToBox(ray.origin(), ray.direction(), node.box, from, to)) return;
  if (node.span >= 0) return meetSpan(node.span, sight, ray, found);
  visit(nodes_[node.first], sight, ray, found);
  visit(nodes_[node.second], sight, ray, found);
}

void SplineHits::meetSpan(int span, Sight& sight, const Ray& ray, std::vector<Hit>& found) const {
  const int vSpans = static_cast<int>(vKnots_.size()) - 1;
  const int uSpan = span / vSpans, vSpan = span % vSpans;
  std::vector<std::array<double, 3>> hits;
  sight.meet(
      span, [&] { return polesOfSpan(uSpan, vSpan); }, ray, hits);
  for (const auto& [s, t, distance] : hits) {
    const double u = std::lerp(uKnots_[uSpan], uKnots_[uSpan + 1], s);
    const double v = std::lerp(vKnots_[vSpan], vKnots_[vSpan + 1], t);
    found.push_back({{u, v}, distance});
  }
}

}  // namespace kernel
