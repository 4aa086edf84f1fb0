/*
 * Finds where two bounded curves touch, cross or run together, and where one spline meets itself.
 * ContactSearch first tries the four curve ends, uses them to set aside shared stretches, then
 * splits the rest into arcs and halves each close pair until chords can stand for curves. The
 * rough contacts collect in found_, which is sorted along the first curve, reduced to one per
 * place and polished. selfContactsOf runs the same search on pairs of arcs from a single curve and
 * drops meetings that are mere continuation.
 */
#include "geometry/contacts.h"

#include <algorithm>
#include <array>

#include "geometry/box_pairs.h"
#include "geometry/stretches.h"

namespace kernel {
namespace {

// A piece of a curve, known by its chord and by how far it strays from a point that moves evenly along that.
struct Arc {
  Arc(const curve& whole, const SPAinterval& piece)
      : path(&whole),
        range(piece),
        start(whole.eval_position(piece.start_pt())),
        end(whole.eval_position(piece.end_pt())) {
    // The deviation is sampled at three points only, and the margin allows for more in between. A
    // quarter of a unit circle strays 0.293 from its chord at the middle, which gives a sag of
    // 0.439.
    constexpr double kMargin = 1.5;
    if (is_straight(whole)) return;
    for (const double fraction : {0.25, 0.5, 0.75}) {
      const SPAposition point = whole.eval_position(range.interpolate(fraction));
      sag = std::max(sag, kMargin * distance_to_point(point, interpolate(fraction, start, end)));
    }
  }

  std::array<Arc, 2> halves() const {
    return {Arc(*path, {range.start_pt(), range.mid_pt()}), Arc(*path, {range.mid_pt(), range.end_pt()})};
  }
  // Growing the box of the chord by the sag makes it cover the bent arc too.
  SPAbox box() const { return enlarge_box({start, end}, sag); }

  const curve* path;
  SPAinterval range;
  SPAposition start;
  SPAposition end;
  double sag = 0;
};

// Arcs are added in curve order, each starting where the last one ended; selfContactsOf relies on
// that to recognise neighbours.
void appendArcs(const curve& path, const SPAinterval& range, std::vector<Arc>& arcs) {
  const std::vector<double> samples = path.sample_params(range);
  for (size_t i = 1; i < samples.size(); ++i) arcs.emplace_back(path, SPAinterval(samples[i - 1], samples[i]));
}

std::vector<std::pair<int, int>> nearPairs(const std::vector<Arc>& arcs, double tolerance) {
  std::vector<SPAbox> boxes;
  for (const Arc& arc : arcs) boxes.push_back(arc.box());
  return overlappingPairs(boxes, tolerance);
}

// The fractions of the two chords at which they are nearest.
std::pair<double, double> nearestOnChords(const Arc& a, const Arc& b) {
  const SPAvector u = a.end - a.start;
  const SPAvector v = b.end - b.start;
  const SPAvector between = b.start - a.start;
  const auto fraction = [](double part, double whole) { return whole > 0 ? std::clamp(part / whole, 0.0, 1.0) : 0; };
  // Where the two lines come nearest, already clamped to the first chord. For parallel or
  // zero-length chords the divisor is 0 and the fraction starts at 0. The nearest t follows from
  // it, and s is then worked out again because clamping t may have moved it.
  const double unbounded = fraction((between * v) % (u * v), (u * v).len_sq());
  const double t = fraction((u * unbounded - between) % v, v.len_sq());
  return {fraction((between + v * t) % u, u.len_sq()), t};
}

// A meeting at parameter s of the first curve and t of the second, with the distance left between
// them. The flag coincident marks an end of a shared stretch.
struct Contact {
  double s;
  double t;
  double gap;
  bool atEnd = false;
  bool coincident = false;
};

class ContactSearch {
 public:
  // Keeps references, so both curves must outlive the search. The tolerance passes through
  // toleranceAt for the start, middle and end of both curves, each result feeding the next.
  ContactSearch(const bounded_curve& first, const bounded_curve& second, double tolerance)
      : first_(first), second_(second), tolerance_(tolerance) {
    for (const bounded_curve* stretch : {&first, &second}) {
      for (const double fraction : {0.0, 0.5, 1.0})
        tolerance_ = toleranceAt(pointAlong(*stretch, fraction), tolerance_);
    }
  }

  std::vector<curve_curve_int> run() {
    // Has to come first, because unsharedRanges reads the end contacts from found_.
    addEnds();
    std::vector<Arc> arcs;
    for (const SPAinterval& range : unsharedRanges()) appendArcs(first_.get_curve(), range, arcs);
    // Arcs of both curves share one list, and this index divides them, so that pairs within the
    // same curve can be skipped.
    const int firstCount = static_cast<int>(arcs.size());
    appendArcs(second_.get_curve(), second_.param_range(), arcs);
    for (const auto& [i, j] : nearPairs(arcs, tolerance_)) {
      if (i < firstCount && j >= firstCount) search(arcs[i], arcs[j]);
    }
    return places();
  }

 private:
  SPAposition onFirst(double s) const { return first_.get_curve().eval_position(s); }
  SPAposition onSecond(double t) const { return second_.get_curve().eval_position(t); }
  Contact contactAt(double s, double t) const { return {s, t, distance_to_point(onFirst(s), onSecond(t))}; }

  void add(Contact contact, bool atEnd) {
    contact.atEnd = atEnd;
    if (contact.gap <= tolerance_) found_.push_back(contact);
  }

  void addEnds() {
    for (const double s : {first_.start_param(), first_.end_param()})
      add(contactAt(s, second_.closest_point(onFirst(s)).param), true);
    for (const double t : {second_.start_param(), second_.end_param()})
      add(contactAt(first_.closest_point(onSecond(t)).param, t), true);
    // unsharedRanges looks at neighbours in this order.
    std::ranges::stable_sort(found_, {}, &Contact::s);
  }

  // Judges by five samples. Their uneven spacing makes it unlikely that a curve weaving across the
  // other at regular intervals passes for one that lies on it.
  bool staysOnSecond(const SPAinterval& range) const {
    return std::ranges::all_of(std::array{0.5, 0.13, 0.31, 0.67, 0.89}, [&](double fraction) {
      return second_.test_point(onFirst(range.interpolate(fraction)), 2 * tolerance_);
    });
  }

  // A shared stretch runs from one end to another, and needs no search.
  std::vector<SPAinterval> unsharedRanges() {
    std::vector<SPAinterval> ranges;
    double from = first_.start_param();
    for (size_t i = 1; i < found_.size(); ++i) {
      const SPAinterval between(found_[i - 1].s, found_[i].s);
      // Compares with the middle and not the end, since on a closed curve a full loop also ends
      // where it began.
      const bool isPoint = same_point(onFirst(between.start_pt()), onFirst(between.mid_pt()), 2 * tolerance_);
      if (isPoint || !staysOnSecond(between)) continue;
      // If the first curve runs from 0 to 10 and is shared between 3 and 7, both contacts are
      // marked, and 0 to 3 and 7 to 10 are left to search.
      found_[i - 1].coincident = found_[i].coincident = true;
      if (from < between.start_pt()) ranges.emplace_back(from, between.start_pt());
      from = between.end_pt();
    }
    if (from < first_.end_param()) ranges.emplace_back(from, first_.end_param());
    return ranges;
  }

  // Halves the more bent of two arcs until they are clear of each other or as good as straight.
  void search(const Arc& a, const Arc& b, int halvings = 0) {
    constexpr int kMaxHalvings = 80;
    const auto [s, t] = nearestOnChords(a, b);
    const double distance = distance_to_point(interpolate(s, a.start, a.end), interpolate(t, b.start, b.end));
    // Neither curve strays from its chord by more than its sag, so chords further apart than this
    // cannot hide a contact.
    if (distance > a.sag + b.sag + tolerance_) return;
    if (a.sag + b.sag <= tolerance_ / 2 || halvings == kMaxHalvings) {
      // With so little sag, a fraction of the chord serves as the same fraction of the parameter
      // range.
      add(contactAt(a.range.interpolate(s), b.range.interpolate(t)), false);
    } else if (a.sag > b.sag) {
      for (const Arc& half : a.halves()) search(half, b, halvings + 1);
    } else {
      for (const Arc& half : b.halves()) search(a, half, halvings + 1);
    }
  }

  // Steps to where the tangents meet, for as long as that brings the curves closer.
  Contact polished(Contact contact) const {
    constexpr int kMaxSteps = 40;
    for (int step = 0; step < kMaxSteps; ++step) {
      const curve_point a = first_.get_curve().eval(contact.s);
      const curve_point b = second_.get_curve().eval(contact.t);
      const SPAvector normal = a.first * b.first;
      // Parallel tangents have no single meeting point to step to.
      if (normal.len_sq() == 0) break;
      const SPAvector between = (b.position - a.position) / normal.len_sq();
      // With a at (0, 0) heading (1, 0) and b at (3, -2) heading (0, 1), the steps are 3 and 2,
      // and both land on (3, 0). Clamping keeps them on the bounded curves.
      const Contact next = contactAt(first_.param_range().clamp(contact.s + (between * b.first) % normal),
                                     second_.param_range().clamp(contact.t + (between * a.first) % normal));
      // Written as a negation so that a gap that is not a number ends the loop as well.
      if (!(next.gap < contact.gap)) break;
      contact = next;
    }
    return contact;
  }

  // Contacts between which the curves do not part are one place, unless they bound a shared stretch.
  std::vector<Contact> bestOfEachRun() {
    std::ranges::stable_sort(found_, {}, &Contact::s);
    // False sorts before true, so the ends of shared stretches win over curve ends, those over
    // inner contacts, and then the smaller gap decides.
    const auto rank = [](const Contact& c) { return std::tuple(!c.coincident, !c.atEnd, c.gap); };
    std::vector<Contact> best;
    for (size_t i = 0; i < found_.size(); ++i) {
      const Contact& next = found_[i];
      // Parting is tested from the previous contact, not from the best one, so a long run of close
      // contacts still counts as one place.
      if (i == 0 || (next.coincident && best.back().coincident) || !staysOnSecond({found_[i - 1].s, next.s})) {
        best.push_back(next);
      } else if (rank(next) < rank(best.back())) {
        best.back() = next;
      }
    }
    return best;
  }

  std::vector<curve_curve_int> places() {
    std::vector<curve_curve_int> result;
    for (const Contact& rough : bestOfEachRun()) {
      // End contacts keep their exact end parameter, which polishing could shift.
      const Contact contact = rough.atEnd ? rough : polished(rough);
      const SPAposition point = onFirst(contact.s);
      // Polishing can bring two contacts to one point, and a closed curve has its start and end
      // there; the first one stays.
      const auto isHere = [&](const curve_curve_int& known) { return same_point(known.int_point, point, tolerance_); };
      if (std::ranges::none_of(result, isHere)) result.push_back({point, contact.s, contact.t, contact.coincident});
    }
    return result;
  }

  const bounded_curve& first_;
  const bounded_curve& second_;
  double tolerance_;
  std::vector<Contact> found_;
};

}  // namespace

std::vector<curve_curve_int> contactsOf(const bounded_curve& first, const bounded_curve& second, double tolerance) {
  return ContactSearch(first, second, tolerance).run();
}

std::vector<curve_curve_int> selfContactsOf(const bounded_curve& stretch, double tolerance) {
  const curve& path = stretch.get_curve();
  if (!is_intcurve(path)) return {};
  // Wider than the tolerance, because close to any point a curve is within tolerance of itself.
  const double reach = 4 * toleranceAt(stretch.start_point(), tolerance);
  const auto areNeighbours = [&](double s, double t) {
    // Measures the way round through both ends, so that the seam of a closed curve is not reported
    // as a meeting.
    const double roundTheEnds = path.length(stretch.start_param(), s) + path.length(t, stretch.end_param());
    return roundTheEnds <= reach || path.length(s, t) <= reach;
  };

  // An arc bends too little to meet itself.
  std::vector<Arc> arcs;
  appendArcs(path, stretch.param_range(), arcs);
  std::vector<curve_curve_int> found;
  for (const auto& [i, j] : nearPairs(arcs, tolerance)) {
    // Consecutive arcs always share an end point. They are searched only if the chords turn by a
    // right angle or more, where the curve may double back.
    const bool carriesOn = j == i + 1 && (arcs[i].end - arcs[i].start) % (arcs[j].end - arcs[j].start) > 0;
    if (carriesOn) continue;
    for (const curve_curve_int& contact : contactsOf({path, arcs[i].range}, {path, arcs[j].range}, tolerance)) {
      const auto isHere = [&](const curve_curve_int& known) {
        return same_point(known.int_point, contact.int_point, reach);
      };
      // The same meeting can turn up in several pairs when it lies where two arcs join.
      if (std::ranges::none_of(found, isHere) && !areNeighbours(contact.param1, contact.param2))
        found.push_back(contact);
    }
  }
  std::ranges::sort(found, {}, &curve_curve_int::param1);
  return found;
}

}  // namespace kernel
