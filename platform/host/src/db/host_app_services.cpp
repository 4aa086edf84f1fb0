/*
 * Supplies the host's message texts, text output and tick count through an object that can be
 * replaced while the program runs. A standard object is in place from the start, and installing
 * another returns the one before it, so that a caller can put it back.
 */
#include "mv/db/host_app_services.h"

#include <atomic>
#include <chrono>
#include <cstdio>

MVRX_DEFINE_MEMBERS(MvDbHostAppServices, MvRxObject);

namespace {

MvDbHostAppServices standardServices;
// Holds a plain pointer and owns nothing, so an installed object must live for as long as it is
// installed.
std::atomic<MvRxObject*> installedServices = &standardServices;

}  // namespace

MvString MvDbHostAppServices::messageText(MvMessage number, const MvString& argument) const {
  using enum MvMessage;
  // There is no default case: a number without a text of its own drops to the line after the
  // switch, which returns "Message " and the number. The argument appears in the text of
  // kModelingError alone.
  switch (number) {
    case kModelingError: return "Modeling operation error: " + argument;
    case kSweepCurveSelfIntersects: return "The curve intersects itself and cannot be used in a sweep.";
    case kProfileSelfIntersects: return "The profile intersects itself.";
    case kUnusableProfile: return "This object cannot be used as a profile.";
    case kUnusableSweepCurve: return "This kind of object cannot be used in a sweep.";
    case kUnusableSection: return "This object cannot be used as a cross section.";
    case kMixedOpenAndClosedSections: return "The cross sections must be all open or all closed.";
    case kPointNeedsClosedSections: return "A loft to a point needs closed cross sections.";
    case kPointBetweenSections: return "Only the first or the last cross section may be a point.";
    case kOnlyPointSections: return "At least one cross section must be a curve.";
    case kTooFewSections: return "A loft needs at least two cross sections.";
    case kGuideMissesSection: return "A guide does not meet every cross section.";
    case kUnusableGuide: return "This object cannot be used as a guide curve.";
    case kSweepFailed: return "The profile cannot be swept.";
    case kSweepSelfIntersects: return "The sweep would intersect itself.";
    case kRevolutionFailed: return "The profile cannot be revolved.";
    case kProfileCrossesAxis: return "The profile crosses the axis.";
  }
  return "Message " + std::to_string(static_cast<int32_t>(number));
}

// The text is an argument and not the format, so per cent signs in it print as they are.
void MvDbHostAppServices::showText(const MvString& text) { std::fprintf(stderr, "%s\n", text.utf8().c_str()); }

uint32_t MvDbHostAppServices::tickCount() const {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // Keeps the low 32 bits, so the count starts again from 0 after about 49.7 days. Unsigned
  // subtraction still gives the right interval across that point: 5 - 4294967290 is 11.
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

MvRxObject* mvdbHostApplicationServices() { return installedServices; }

// Exchanging in one atomic step means that two threads installing at once cannot both get the same
// predecessor back. Null is stored like any other pointer, and the getter then returns it.
MvRxObject* mvdbSetHostApplicationServices(MvRxObject* services) { return installedServices.exchange(services); }
