#pragma once
// The shots the geometric search recorded for one candidate ball, in the order evaluated.

#include <vector>

#include "ai/disparoValido.h"

struct BolasPosibles {
    std::vector<disparoValido> listaDisparos;
};
