#pragma once

#include "ExtendedLiterals.h"
#include "FunctionFamilies.h"

#include <array>

// Parameter sets from literals that a double holds exactly (X).
consteval trovaradici::ParameterSet Coefficients(std::array<long double, 6> c) {
    trovaradici::ParameterSet p;
    p.c = Xs(c);
    return p;
}

consteval trovaradici::ParameterSet FamilyOne(long double r, long double s, long double q) {
    trovaradici::ParameterSet p;
    p.r = X(r);
    p.s = X(s);
    p.q = X(q);
    return p;
}
