#pragma once
// A random order over N slots without repetition: each slot is drawn once per cycle, every
// cycle in an order of its own, and a new cycle never opens with the slot that closed the last
// one, so that no song plays twice in a row. The draws come from the picker's own generator,
// seeded by its owner: whatever the picker is asked for, the match's random numbers stay the
// same.

#include <cstdint>
#include <vector>

#include "platform/platform.h"

class ListPicker {
public:
    explicit ListPicker(int count = 0, std::uint64_t seed = 1);

    void init(int count);
    // Opens a new cycle with every slot free.
    void reset();
    // The next slot, 0..count-1; -1 when there are no slots.
    int pickRandomIndex();

private:
    // Marks and returns the `index`-th free slot, counting free slots only from 0; -1 if there
    // are not that many.
    int selectIndex(int index);

    // Free slots minus one.
    int m_listCount = -1;
    std::vector<bool> m_inUse;
    int m_count = 0;
    // The slot drawn last, -1 before the first draw.
    int m_last = -1;
    platform::Random m_random;
};
