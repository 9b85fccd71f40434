#pragma once
// The layers of the source tree, written once: which folder may include which, and where the
// libraries' headers may appear. A file may include headers of its own folder and of folders
// of a lower rank only; a part's private backend folder is included by its own files, by the
// engine that makes the backend and by the app that opens the window and the sound, and by no
// one else. The game's folders all sit above the runtime, which knows no billiards.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace layering {

// Rank of each folder of the runtime (src/platform/) and of the game (src/): higher ranks may
// include lower ones.
inline const std::map<std::string, int>& ranks() {
    static const std::map<std::string, int> table{
        // The runtime: maths, then the object model, then the parts it runs, the engine above
        // them, the UI toolkit over the engine, and the GL backend that draws it all.
        {"platform/math", 0},
        {"platform/runtime", 1},
        {"platform/input", 2},
        {"platform/physics", 2},
        {"platform/audio", 2},
        {"platform/services", 2},
        {"platform/render", 3},
        {"platform/engine", 4},
        {"platform/ui", 5},
        // The backends rank with their part, but for GL, which draws the scene and the UI.
        {"platform/physics/bullet", 2},
        {"platform/audio/sdl", 2},
        {"platform/services/sqlite", 2},
        {"platform/render/gl", 6},
        // The chief headers (platform.h, physics.h, ...), for the game.
        {"platform", 7},
        // The game: its shared numbers and hub, the table, then the referee above the cue, the
        // rule sets, controls and computer above the referee, the screens and content on top.
        {"common", 10},
        {"table", 11},
        {"ads", 11},
        {"audio", 11},
        {"display", 11},
        {"cue", 12},
        {"look", 12},
        {"core", 13},
        {"rules", 14},
        {"controls", 14},
        {"ai", 14},
        {"ui", 15},
        {"tutorial", 15},
        {"scenes", 16},
        {"app", 17},
    };
    return table;
}

// The runtime's private backends: the folder, the part it belongs to, and who else may include it.
struct Backend {
    std::string folder;
    std::string part;
    std::vector<std::string> users;
};

inline const std::vector<Backend>& backends() {
    static const std::vector<Backend> table{
        {"platform/physics/bullet", "platform/physics", {"platform/engine"}},
        {"platform/audio/sdl", "platform/audio", {"platform/engine", "app"}},
        {"platform/services/sqlite", "platform/services", {"platform/engine", "app"}},
        {"platform/render/gl", "platform/render", {"platform/engine", "app"}},
    };
    return table;
}

// Library headers, by the beginnings of their names, and the only folders that may include them.
struct Library {
    std::vector<std::string> prefixes;
    std::vector<std::string> folders;
};

inline const std::vector<Library>& libraries() {
    static const std::vector<Library> table{
        {{"bt", "LinearMath/", "BulletCollision/", "BulletDynamics/"}, {"platform/physics/bullet"}},
        {{"SDL_mixer"}, {"platform/audio/sdl"}},
        {{"SDL"}, {"platform/audio/sdl", "platform/render/gl"}},
        {{"epoxy/", "GL/"}, {"platform/render/gl"}},
        {{"sqlite3"}, {"platform/services/sqlite"}},
        {{"stb/"}, {"platform/ui", "platform/render/gl"}},
        {{"glm/"}, {"platform/math", "platform/runtime", "platform/render", "platform/render/gl"}},
    };
    return table;
}

inline bool isOf(const Library& lib, const std::string& header) {
    for (const std::string& p : lib.prefixes)
        if (header.rfind(p, 0) == 0) return true;
    return false;
}

// The header an #include line names and whether it is in angle brackets; nothing for another
// line.
struct Include {
    std::string header;
    bool angled;
};

inline std::optional<Include> includeOf(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) return std::nullopt;
    const char close = line[i] == '<' ? '>' : '"';
    const std::size_t end = line.find(close, i + 1);
    if (end == std::string::npos) return std::nullopt;
    return Include{line.substr(i + 1, end - i - 1), close == '>'};
}

// The folder a path below src/ belongs to: a backend folder is its own, any other folder of the
// runtime is its part (ui/text is the UI's), a game file its top-level folder.
inline std::string folderOf(const std::string& path) {
    const std::size_t first = path.find('/');
    if (first == std::string::npos) return path;
    std::string top = path.substr(0, first);
    if (top != "platform") return top;
    const std::size_t second = path.find('/', first + 1);
    if (second == std::string::npos) return "platform";
    std::string part = path.substr(0, second);
    for (const Backend& b : backends())
        if (path.rfind(b.folder + "/", 0) == 0) return b.folder;
    return part;
}

// A backend is written against its part's public headers.
inline bool isOwnPart(const std::string& from, const std::string& to) {
    for (const Backend& b : backends())
        if (b.folder == from && b.part == to) return true;
    return false;
}

inline std::optional<int> rankOf(const std::string& folder) {
    const auto it = ranks().find(folder);
    if (it == ranks().end()) return std::nullopt;
    return it->second;
}

inline bool mayUseBackend(const std::string& includer, const Backend& backend) {
    if (includer == backend.folder) return true;
    for (const std::string& user : backend.users)
        if (includer == user) return true;
    return false;
}

// Every include of `files` (path below src/ → text) that breaks the layers, one line each.
inline std::vector<std::string> violations(const std::map<std::string, std::string>& files) {
    std::vector<std::string> found;
    for (const auto& [path, text] : files) {
        const std::string from = folderOf(path);
        const std::optional<int> fromRank = rankOf(from);
        if (!fromRank) {
            found.push_back(path + ": folder " + from + " has no place in the layers");
            continue;
        }
        std::size_t lineNumber = 0, start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            ++lineNumber;
            const std::optional<Include> inc = includeOf(line);
            if (!inc) continue;
            const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
            const std::string& target = inc->header;
            if (inc->angled) {
                for (const Library& lib : libraries()) {
                    if (!isOf(lib, target)) continue;
                    bool allowed = false;
                    for (const std::string& f : lib.folders) allowed = allowed || f == from;
                    if (!allowed) found.push_back(where + "<" + target + "> outside its folders");
                    break;
                }
                continue;
            }
            const std::string to = folderOf(target);
            if (to == from) continue;
            bool privateOne = false;
            for (const Backend& b : backends())
                if (to == b.folder && !mayUseBackend(from, b)) privateOne = true;
            if (privateOne) {
                found.push_back(where + from + " includes the private " + to);
                continue;
            }
            const std::optional<int> toRank = rankOf(to);
            if (!toRank) {
                found.push_back(where + "\"" + target + "\" is in no known folder");
            } else if (*toRank >= *fromRank && !isOwnPart(from, to)) {
                found.push_back(where + from + " includes " + to + ", which is not below it");
            }
        }
    }
    return found;
}

}  // namespace layering
