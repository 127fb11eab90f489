#include "visibility/exact.h"

#include <cmath>

namespace {

// a + b = sum + error exactly (Knuth's two-sum, no branch on magnitudes).
void twoSum(double a, double b, double& sum, double& error) {
  sum = a + b;
  const double bVirtual = sum - a;
  const double aVirtual = sum - bVirtual;
  error = (a - aVirtual) + (b - bVirtual);
}

// The sign of the exact sum of terms, each an exact double. The running
// expansion keeps nonoverlapping components in increasing magnitude, so its
// largest nonzero component carries the sign of the whole.
int signOfExactSum(const double* terms, int count) {
  double expansion[8];
  int size = 0;
  for (int i = 0; i < count; i++) {
    double carry = terms[i];
    int kept = 0;
    for (int j = 0; j < size; j++) {
      double error = 0;
      twoSum(carry, expansion[j], carry, error);
      if (error != 0) expansion[kept++] = error; // zero components dropped
    }
    expansion[kept++] = carry;
    size = kept;
  }
  for (int j = size - 1; j >= 0; j--) {
    if (expansion[j] > 0) return 1;
    if (expansion[j] < 0) return -1;
  }
  return 0;
}

} // namespace

int sideByExpansion(Vec2D p, Vec2D a, Vec2D b) {
  // Expanded, the a.x * a.y terms cancel and six products of two floats
  // remain, each exact in double.
  const double terms[6] = {double(p.x) * b.y,  -double(p.x) * a.y, -double(a.x) * b.y,
                           -double(p.y) * b.x, double(p.y) * a.x,  double(a.y) * b.x};
  return signOfExactSum(terms, 6);
}

int sideOutOfLine(Vec2D p, Vec2D a, Vec2D b) { return side(p, a, b); }
