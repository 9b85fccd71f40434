#pragma once
// Owns the sequences of one component and resumes them once per frame. Stopping is safe from
// inside a running sequence: the frame of the running one is released after it suspends.

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Sequence.h"

namespace platform {

class SequenceRunner {
public:
    // Runs the sequence to its first wait at once; `frame` is the current frame number.
    SequenceHandle start(Sequence sequence, std::string debugName, long frame);
    void stop(SequenceHandle handle);
    void stopAll();
    bool isRunning(SequenceHandle handle) const;
    std::size_t count() const;
    // Advances every sequence that did not already run in frame `frame`.
    void resume(long frame, float scaledSeconds, float realSeconds);

private:
    struct Entry {
        std::uint64_t id;
        std::string name;
        Sequence sequence;
        bool stopped = false;
        long lastFrame = 0;
    };
    void runOnce(Entry& entry);
    void collect();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // >0 while a sequence body runs: defer freeing frames
};

}  // namespace platform
