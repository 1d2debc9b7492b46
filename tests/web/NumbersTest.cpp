// The web toolchain's C++ library reads numbers with a point its own way
// (framework/ext/TextNumbers.h); it must take exactly what the desktop takes.
// Run by node: plain checks, no test framework in that toolchain.
#include <cmath>
#include <cstdio>
#include <optional>

#include "framework/ext/TextNumbers.h"

namespace {
struct Case {
  const char* text;
  std::optional<double> asDouble;
  std::optional<float> asFloat;
};

const Case kCases[] = {
    {"1.5", 1.5, 1.5f},         {" 2.25 ", 2.25, 2.25f},  {"+3", 3, 3.f},          {"-4.5", -4.5, -4.5f},
    {"1e3", 1000, 1000.f},      {"0x10", {}, {}},         {"1e40", 1e40, {}},      {"-1e40", -1e40, {}},
    {"1e-50", 1e-50, {}},       {"1e400", {}, {}},        {"abc", {}, {}},         {"1.5x", {}, {}},
    {"", {}, {}},               {"+-1", {}, {}},          {"+", {}, {}},           {"1 2", {}, {}},
};

template <class T>
bool Same(std::optional<T> got, std::optional<T> want) {
  return got.has_value() == want.has_value() && (!got || *got == *want);
}
}  // namespace

int main() {
  int failures = 0;
  for (const Case& c : kCases) {
    const auto d = orv::ParseDecimal<double>(c.text);
    const auto f = orv::ParseDecimal<float>(c.text);
    if (!Same(d, c.asDouble) || !Same(f, c.asFloat)) {
      std::printf("ParseDecimal(\"%s\"): double %s%g, float %s%g\n", c.text, d ? "" : "none ", d ? *d : 0.0,
                  f ? "" : "none ", f ? double(*f) : 0.0);
      ++failures;
    }
  }
  // Infinity and not-a-number read as such, as from_chars reads them.
  const auto inf = orv::ParseDecimal<double>("inf"), nan = orv::ParseDecimal<double>("nan");
  if (!inf || !std::isinf(*inf) || !nan || !std::isnan(*nan)) {
    std::printf("ParseDecimal: inf or nan not read\n");
    ++failures;
  }
  std::printf("%d of %zu number readings differ from the desktop's\n", failures, std::size(kCases) + 1);
  return failures == 0 ? 0 : 1;
}
