/*
 * Drives coroutines by storing what each one waits for in its promise and testing that once per
 * frame. start() runs a body to its first wait, and resume() later advances those whose wait is
 * over. Stopping only sets a flag; collect() frees stopped and finished entries once no body is
 * executing.
 */
#include "platform/runtime/SequenceRunner.h"

#include <algorithm>

namespace platform {

bool Sequence::ready(float scaledSeconds, float realSeconds) {
    if (done()) return false;
    auto& p = handle_.promise();
    using Wait = promise_type::Wait;
    switch (p.wait) {
        case Wait::None:
        case Wait::NextFrame:
            return true;
        case Wait::Scaled:
            // A wait of 2 seconds at 0.5 per frame ends on the fourth frame; any overshoot is
            // dropped, as the next wait sets its own duration.
            p.remaining -= scaledSeconds;
            return p.remaining <= 0;
        case Wait::Real:
            p.remaining -= realSeconds;
            return p.remaining <= 0;
        case Wait::Until:
            // An empty predicate counts as met, so it waits one frame.
            return !p.condition || p.condition();
    }
    return true;
}

SequenceHandle SequenceRunner::start(Sequence sequence, std::string debugName, long frame) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->name = std::move(debugName);
    entry->sequence = std::move(sequence);
    entry->lastFrame = frame;
    // Entries live on the heap, so this reference survives the vector growing when the body starts
    // further sequences.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // Copied before the run because collect() may free the entry if the body finishes at once.
    const SequenceHandle handle{e.id};
    runOnce(e);
    collect();
    return handle;
}

void SequenceRunner::runOnce(Entry& entry) {
    ++depth_;
    entry.sequence.resume();
    --depth_;
}

void SequenceRunner::resume(long frame, float scaledSeconds, float realSeconds) {
    // Sequences started while this loop runs are appended and wait for the next frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        // The frame check keeps a sequence started earlier in this frame from having the same
        // frame time counted against its wait.
        if (e.stopped || e.sequence.done() || e.lastFrame == frame) continue;
        e.lastFrame = frame;
        if (e.sequence.ready(scaledSeconds, realSeconds)) runOnce(e);
    }
    collect();
}

void SequenceRunner::stop(SequenceHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id) e->stopped = true;
    collect();
}

void SequenceRunner::stopAll() {
    for (auto& e : entries_) e->stopped = true;
    collect();
}

bool SequenceRunner::isRunning(SequenceHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->id == handle.id && !e->stopped && !e->sequence.done();
    });
}

std::size_t SequenceRunner::count() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->stopped && !e->sequence.done();
    }));
}

// A start from inside a running body raises depth_ to 2 and back to 1, so its collect() does
// nothing and the outermost call frees the entries.
void SequenceRunner::collect() {
    // A frame that is executing right now must not be freed under its own feet.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const auto& e) { return e->stopped || e->sequence.done(); });
}

}  // namespace platform
