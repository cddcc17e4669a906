#include "common/Rounding.h"

#include <stdexcept>

namespace tolv {

std::int64_t RoundDiv(std::int64_t num, std::int64_t den) {
  if (den == 0) throw std::domain_error("Division por cero");
  if (den < 0) {
    num = -num;
    den = -den;
  }
  std::int64_t q = num / den;
  std::int64_t r = num % den;  // same sign as num
  if (r < 0) {
    --q;
    r += den;
  }
  // Now num = q * den + r with 0 <= r < den.
  const std::int64_t twice = 2 * r;
  if (twice > den || (twice == den && q % 2 != 0)) ++q;
  return q;
}

}  // namespace tolv
