#include "ai/PowerTable.h"

int PowerTable::powerFor(float s) {
    struct Row {
        float from, to;
        int power;
    };
    // Tested in order, so each overlap goes to the lower power.
    static constexpr Row rows[] = {{1, 2.5f, 20}, {2, 3.5f, 30}, {3, 4.5f, 40}, {4, 5.5f, 50},
                                   {5, 6.5f, 60}, {6, 7.5f, 70}, {7, 8.5f, 80}};
    for (const Row& r : rows)
        if (r.from <= s && s <= r.to) return r.power;
    if (s > 8.5f) return 125;
    return 100;
}
