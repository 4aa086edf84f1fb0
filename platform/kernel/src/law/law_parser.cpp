/*
 * Parses a formula in x into a tree of laws by recursive descent. Sums call products, products
 * call factors, and a factor in parentheses starts again at sums, which sets the precedence. Each
 * step consumes the front of one shared view of the text.
 */
#include <charconv>

#include "kernel/law.h"
#include "runtime/errors.h"

namespace kernel {
namespace {

// Bounds the depth to which parsing and evaluating recurse.
constexpr size_t kLongestText = 1000;

class LawParser {
 public:
  explicit LawParser(std::string_view text) : rest_(text) {}

  law_ptr whole() {
    require(rest_.size() <= kLongestText, LAW_SYNTAX, "the law is too long");
    law_ptr result = sum();
    skipSpace();
    // There is no implied multiplication, so "2x" stops after the 2 and fails here.
    require(rest_.empty(), LAW_SYNTAX, "there is text after the end of the law");
    return result;
  }

 private:
  law_ptr sum() {
    // The loop groups from the left: 8-3-2 becomes (8-3)-2, which is 3.
    for (law_ptr left = product();;) {
      if (take('+')) {
        left = make_law<plus_law>(left, product());
      } else if (take('-')) {
        left = make_law<minus_law>(left, product());
      } else {
        return left;
      }
    }
  }

  law_ptr product() {
    for (law_ptr left = factor();;) {
      if (take('*')) {
        left = make_law<times_law>(left, factor());
      } else if (take('/')) {
        left = make_law<division_law>(left, factor());
      } else {
        return left;
      }
    }
  }

  law_ptr factor() {
    if (take('x') || take('X')) return make_law<identity_law>();
    // Negation is 0 minus the next factor, so it binds tighter than a product and may follow an
    // operator, as in 2*-x.
    if (take('-')) return make_law<minus_law>(make_law<constant_law>(0.0), factor());
    if (!take('(')) return number();
    law_ptr inner = sum();
    require(take(')'), LAW_SYNTAX, "a parenthesis is not closed");
    return inner;
  }

  law_ptr number() {
    double value = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    // from_chars also reads "inf" and "nan", which the finite test turns away.
    require(error == std::errc() && std::isfinite(value), LAW_SYNTAX, "a number is missing in the law");
    rest_.remove_prefix(end - rest_.data());
    return make_law<constant_law>(value);
  }

  void skipSpace() { rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t"), rest_.size())); }

  bool take(char symbol) {
    skipSpace();
    if (!rest_.starts_with(symbol)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  std::string_view rest_;
};

}  // namespace
}  // namespace kernel

outcome api_str_to_law(std::string_view text, law_ptr& result) {
  result = nullptr;
  return kernel::apiCall([&] { result = kernel::LawParser(text).whole(); });
}
