#pragma once
// What a runner adds to the one run loop (RunLoop): where the run's lines go, what it does with
// each frame, and how the run ends for it.

#include <string>

class RunHooks {
public:
    // Why the frames stopped: a quit, a closed window or a stop signal; the frame cap; or what
    // the runner or the pictures asked for.
    enum class Ending { Stopped, FrameLimit, Asked };

    // What a runner makes of a frame: play on, end the run (its ending is then judged), or stop
    // it at once with an exit code, the reason said on the error stream.
    struct Verdict {
        enum class Next { PlayOn, End, Exit };
        Next next = Next::PlayOn;
        int code = 0;

        static Verdict playOn() { return {}; }
        static Verdict end() { return {Next::End, 0}; }
        static Verdict exit(int code) { return {Next::Exit, code}; }
    };

    virtual ~RunHooks() = default;

    // Each scene's "scene N NAME" as it becomes active, and what the input script prints.
    virtual void print(const std::string& line) = 0;
    // A scene becomes active; its line follows.
    virtual void sceneOpened() {}
    // The scene asked for is not in the build; the engine has logged it.
    virtual void sceneMissing(int) {}
    // After the first frame, once every object has started, before the script is judged.
    virtual Verdict started() { return Verdict::playOn(); }
    // After frame `frame` (counted from 1), once the script is judged.
    virtual Verdict afterFrame(long) { return Verdict::playOn(); }
    // The frames are over and the pictures were made as asked.
    virtual void finish() {}
    // Whether a script that still has steps fails a run that ended so.
    virtual bool cutsOff(Ending ending) const = 0;
};
