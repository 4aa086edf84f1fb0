/*
 * Shifts a value by whole periods until it falls inside an interval, leaving it unchanged if none
 * fits.
 */
#include "mv/ge/interval.h"

bool MvGeInterval::isPeriodicallyOn(double period, double& value) const {
  if (contains(value)) return true;
  // Aims at the first shift past the lower bound: on 0 to 2 with period 6, the value -5 takes one
  // turn and becomes 1.
  const double turns = isBoundedBelow() ? std::ceil((lower_ - tolerance_ - value) / period)
                                        : std::floor((upper_ + tolerance_ - value) / period);
  const double moved = value + turns * period;
  if (!contains(moved)) return false;
  value = moved;
  return true;
}
