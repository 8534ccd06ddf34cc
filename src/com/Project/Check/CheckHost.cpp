#include "com/Project/Check/CheckHost.h"

double CheckHost::GetScore() const {
    double s = 0;
    for (const auto& [result, points] : scores)
        s += points;
    return s;
}
