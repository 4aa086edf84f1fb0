#pragma once

#include "kernel/curve.h"

// The nearest points of two bounded curves, with their parameters where asked. A failure leaves the results alone.
void curveCurveDistance(const curve& a, const curve& b, SPAposition& onA, SPAposition& onB, double& distance,
                        double* paramA = nullptr, double* paramB = nullptr);
