#include "engine/math/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test in double: each axis narrows the parameter interval [tMin, tMax].
    double tMin = -std::numeric_limits<double>::infinity();
    double tMax = std::numeric_limits<double>::infinity();
    const Vector3 mn = min(), mx = max();
    for (int axis = 0; axis < 3; ++axis) {
        const double o = ray.origin()[axis], d = ray.direction()[axis];
        const double lo = mn[axis], hi = mx[axis];
        if (std::fabs(d) < 1e-12) {
            if (o < lo || o > hi) return false;
            continue;
        }
        double t0 = (lo - o) / d, t1 = (hi - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    if (tMax < 0.0) return false;  // the box is behind the ray
    // A zero direction leaves tMin unbounded: a ray standing inside the box meets it at 0.
    distance = std::isfinite(tMin) ? static_cast<float>(tMin) : 0.0f;
    return true;
}

}  // namespace Engine
