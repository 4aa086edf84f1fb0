/*
 * Makes a vector law from a fixed vector, as three constant laws, and applies the operators to
 * pairs of vector values.
 */
#include "kernel/law.h"

vector_law::vector_law(const SPAvector& value)
    : vector_law(make_law<constant_law>(value.x()), make_law<constant_law>(value.y()),
                 make_law<constant_law>(value.z())) {}

SPAvector apply_law_operator(law_operator operation, const SPAvector& left, const SPAvector& right) {
  switch (operation) {
    case law_operator::plus: return left + right;
    case law_operator::minus: return left - right;
    case law_operator::times: return {left.x() * right.x(), left.y() * right.y(), left.z() * right.z()};
    case law_operator::division: return {left.x() / right.x(), left.y() / right.y(), left.z() / right.z()};
    // The scalar fills all three components: (1, 2, 3) and (4, 5, 6) give (32, 32, 32).
    case law_operator::dot: return SPAvector(1, 1, 1) * (left % right);
    case law_operator::cross: break;
  }
  return left * right;
}
