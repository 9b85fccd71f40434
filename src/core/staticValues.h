#pragma once
// Run-wide flags every scene reads; set at process start and kept across scene loads.

class staticValues {
public:
    staticValues() = delete;

    // Becomes true the first time a table camera starts.
    static inline bool isLoad = false;
    // Interface language: true English, false Spanish.
    static inline bool isUk = false;
    // True while the pause panel or a start screen is up; player input is ignored meanwhile.
    static inline bool isPause = false;
    // Control scheme: true for the newer touch controls.
    static inline bool isNuevoControl = true;
};
