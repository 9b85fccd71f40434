#include "audio/ListPicker.h"

ListPicker::ListPicker(int count, std::uint64_t seed) : m_random(seed) {
    init(count);
}

void ListPicker::init(int count) {
    m_count = count > 0 ? count : 0;
    m_last = -1;
    reset();
}

void ListPicker::reset() {
    m_listCount = m_count - 1;
    m_inUse.assign(std::size_t(m_count), false);
}

int ListPicker::selectIndex(int index) {
    int free = 0;
    for (int slot = 0; slot < m_count; ++slot) {
        if (m_inUse[std::size_t(slot)]) continue;
        if (free == index) {
            m_inUse[std::size_t(slot)] = true;
            return slot;
        }
        ++free;
    }
    return -1;
}

int ListPicker::pickRandomIndex() {
    if (m_count < 1) return -1;
    if (m_listCount < 0) reset();
    // Every free slot may come next (the bound counts them all), except at the opening of a
    // cycle, where the slot that closed the last one sits out the first draw.
    const bool opening = m_listCount == m_count - 1 && m_last >= 0 && m_count > 1;
    if (opening) m_inUse[std::size_t(m_last)] = true;
    const int free = m_listCount + 1 - (opening ? 1 : 0);
    const int slot = selectIndex(m_random.range(0, free));
    if (opening) m_inUse[std::size_t(m_last)] = false;
    --m_listCount;
    m_last = slot;
    return slot;
}
