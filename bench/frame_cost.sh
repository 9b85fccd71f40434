#!/usr/bin/env bash
# Measures what a frame of the game costs on a machine without a graphics card: the game in a
# 1280x720 window on Xvfb (1280x720x24) with Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE=1),
# for a fixed wall time, its break played, then stopped with SIGTERM. Prints one line:
#
#   frames          buffer swaps over the whole run
#   CPU ms/frame    CPU time of the process (utime+stime from /proc/PID/stat, every thread, so
#                   Mesa's rasteriser threads too) over the whole run, divided by its frames
#   steady ms/frame the same between BENCH_STEADY_FROM seconds and the end, once the table is up
#                   and the break played; fps is that window's frame rate
#   peak MB         VmHWM from /proc/PID/status just before the stop
#   first frame s   launch to the first buffer swap (whatever that frame shows)
#   window          the drawable's size at the end, as GLX reports it
#
# Frames are counted by a small LD_PRELOAD library, compiled here with gcc into a temporary
# folder, that wraps glXSwapBuffers (also when a loader fetches it with dlsym or
# glXGetProcAddress) and rewrites its count after every swap. It also saves the frame shown at
# BENCH_SNAP_AT seconds as a PNG, kept in the results folder printed at the end, so one can see
# what was measured.
#
# The game runs with a fresh temporary HOME, and plays the break by an --input script, as a
# person would: it drags the cue round to the rack, sets full power (the script's power 1, the
# top of the slider) and fires.
#
# Usage: bench/frame_cost.sh
# Environment: BILLIARDS (game binary, default build/billiards), BENCH_SECONDS (wall time of the
# run, default 20), BENCH_STEADY_FROM (start of the steady window, default 10), BENCH_SNAP_AT
# (default 15), BENCH_OUT (results folder, default a new folder under /tmp), LP_NUM_THREADS
# (Mesa's rasteriser threads, default one per CPU).
#
# The figures are CPU time, not wall time, but on a loaded machine llvmpipe's threads still
# spend more of it waiting and syncing: compare runs made on a quiet machine.
set -uo pipefail

self="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"
root="$(cd "$(dirname "$self")/.." && pwd)"
game="${BILLIARDS:-$root/build/billiards}"
run_seconds="${BENCH_SECONDS:-20}"
steady_from="${BENCH_STEADY_FROM:-10}"
snap_at="${BENCH_SNAP_AT:-15}"
width=1280
height=720
tck="$(getconf CLK_TCK)"
export PATH="$PATH:/usr/games"

note() { echo "$*" >>"$work/notes"; }

# Sleeps until AT seconds after the launch time T0 (nanoseconds).
sleep_until() {
    local t0=$1 at=$2
    sleep "$(awk -v t0="$t0" -v at="$at" -v now="$(date +%s%N)" \
        'BEGIN { w = at - (now - t0) / 1e9; printf "%.3f", (w > 0 ? w : 0) }')"
}

write_shim() {
    cat >"$work/swapshim.c" <<'SHIM'
// Counts the buffer swaps of a GL program. Each swap rewrites one line of $SWAPSHIM_OUT:
//   pid frames first_swap_s cpu_s wall_s WxH renderer
// with times in seconds since $SWAPSHIM_T0_NS (CLOCK_REALTIME at launch, or the process start
// when it is not given) and the CPU time of the whole process at that swap, so the line is
// current whenever and however the program is stopped.
// SDL and other loaders fetch glXSwapBuffers with dlsym on their own libGL handle, which
// LD_PRELOAD does not reach, so dlsym and glXGetProcAddress are wrapped too. The price: a
// caller's dlsym(RTLD_NEXT, ...) searches from after this library rather than after the caller,
// which the game does not rely on.
// $SWAPSHIM_SNAP=file.png with $SWAPSHIM_SNAP_AT=seconds saves the frame about to be shown at
// the first swap after that time.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void *(*dlsym_fn)(void *, const char *);
typedef void (*swap_fn)(void *, unsigned long);
typedef unsigned (*eglswap_fn)(void *, void *);
typedef void *(*gpa_fn)(const unsigned char *);

static dlsym_fn real_dlsym;
static swap_fn real_glx_swap;
static eglswap_fn real_egl_swap;
static gpa_fn real_gpa, real_gpa_arb;
static void *gl_handle;
static int out_fd = -1;
static long long t0_ns;
static long frames;
static double first_swap = -1, last_cpu, last_wall, size_checked = -10;
static unsigned win_w, win_h;
static char renderer[96] = "?";
static const char *snap_path;
static double snap_at;
static int snapped;

void glXSwapBuffers(void *dpy, unsigned long drawable);
unsigned eglSwapBuffers(void *dpy, void *surface);
void *glXGetProcAddress(const unsigned char *name);
void *glXGetProcAddressARB(const unsigned char *name);

static long long now_ns(clockid_t c) {
    struct timespec ts;
    clock_gettime(c, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static void find_real_dlsym(void) {
    if (real_dlsym) return;
    real_dlsym = (dlsym_fn)dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
    if (!real_dlsym) real_dlsym = (dlsym_fn)dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5");
}

static void write_record(void) {
    if (out_fd < 0) return;
    char line[256];
    int n = snprintf(line, sizeof line, "%d %ld %.4f %.4f %.4f %ux%u %s", (int)getpid(), frames,
                     first_swap, last_cpu, last_wall, win_w, win_h, renderer);
    if (n > (int)sizeof line - 2) n = sizeof line - 2;
    // Fixed width, so a shorter line never leaves the tail of a longer one behind.
    memset(line + n, ' ', sizeof line - 1 - n);
    line[sizeof line - 1] = '\n';
    if (pwrite(out_fd, line, sizeof line, 0) < 0) out_fd = -1;
}

// CLOCK_REALTIME of this process's start, from /proc/self/stat (field 22, ticks since boot).
static long long start_from_proc(void) {
    char buf[1024];
    int fd = open("/proc/self/stat", O_RDONLY);
    if (fd < 0) return now_ns(CLOCK_REALTIME);
    ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    char *p = n > 0 ? (buf[n] = 0, strrchr(buf, ')')) : NULL;
    if (!p) return now_ns(CLOCK_REALTIME);
    int field = 2;
    unsigned long long start = 0;
    for (char *tok = strtok(p + 1, " "); tok; tok = strtok(NULL, " "))
        if (++field == 22) {
            start = strtoull(tok, NULL, 10);
            break;
        }
    long long age = now_ns(CLOCK_BOOTTIME) - (long long)(start * 1000000000ULL / sysconf(_SC_CLK_TCK));
    return now_ns(CLOCK_REALTIME) - age;
}

__attribute__((constructor)) static void shim_init(void) {
    find_real_dlsym();
    const char *t0 = getenv("SWAPSHIM_T0_NS");
    t0_ns = t0 ? atoll(t0) : start_from_proc();
    snap_path = getenv("SWAPSHIM_SNAP");
    const char *at = getenv("SWAPSHIM_SNAP_AT");
    snap_at = at ? atof(at) : 1e9;
}

__attribute__((destructor)) static void shim_fini(void) { write_record(); }

static void *gl_sym(const char *name) {
    void *f = gl_handle ? real_dlsym(gl_handle, name) : NULL;
    if (!f) f = real_dlsym(RTLD_DEFAULT, name);
    if (!f && real_gpa_arb) f = real_gpa_arb((const unsigned char *)name);
    return f;
}

static void drawable_size(void *dpy, unsigned long drawable, unsigned *w, unsigned *h) {
    typedef int (*query_fn)(void *, unsigned long, int, unsigned *);
    typedef void (*getiv_fn)(unsigned, int *);
    query_fn query = (query_fn)gl_sym("glXQueryDrawable");
    *w = *h = 0;
    if (query && dpy) {
        query(dpy, drawable, 0x801D /* GLX_WIDTH */, w);
        query(dpy, drawable, 0x801E /* GLX_HEIGHT */, h);
    }
    getiv_fn getiv = (getiv_fn)gl_sym("glGetIntegerv");
    if ((!*w || !*h) && getiv) {
        int vp[4] = {0};
        getiv(0x0BA2 /* GL_VIEWPORT */, vp);
        *w = vp[2];
        *h = vp[3];
    }
}

static void put32(FILE *f, uint32_t v) {
    unsigned char b[4] = {v >> 24, v >> 16, v >> 8, v};
    fwrite(b, 1, 4, f);
}

static uint32_t crc(uint32_t c, const unsigned char *p, size_t n) {
    static uint32_t table[256];
    if (!table[1])
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t k = i;
            for (int j = 0; j < 8; ++j) k = k & 1 ? 0xedb88320u ^ (k >> 1) : k >> 1;
            table[i] = k;
        }
    c ^= 0xffffffffu;
    while (n--) c = table[(c ^ *p++) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

static void chunk(FILE *f, const char *type, const unsigned char *data, size_t n) {
    put32(f, (uint32_t)n);
    fwrite(type, 1, 4, f);
    if (n) fwrite(data, 1, n, f);
    put32(f, crc(crc(0, (const unsigned char *)type, 4), data, n));
}

// An uncompressed PNG (stored deflate blocks): large, but it needs no library.
static void save_png(const char *path, unsigned w, unsigned h, const unsigned char *rgba) {
    size_t raw_n = (size_t)h * (1 + 3 * (size_t)w);
    unsigned char *raw = malloc(raw_n);
    unsigned char *z = malloc(2 + raw_n + (raw_n / 65535 + 1) * 5 + 4);
    FILE *f = raw && z ? fopen(path, "wb") : NULL;
    if (!f) {
        free(raw);
        free(z);
        return;
    }
    for (unsigned y = 0; y < h; ++y) {
        unsigned char *row = raw + (size_t)y * (1 + 3 * w);
        const unsigned char *src = rgba + (size_t)(h - 1 - y) * 4 * w;  // GL rows go bottom up
        row[0] = 0;
        for (unsigned x = 0; x < w; ++x) memcpy(row + 1 + 3 * x, src + 4 * x, 3);
    }
    size_t zn = 0, pos = 0;
    z[zn++] = 0x78;
    z[zn++] = 0x01;
    while (pos < raw_n) {
        size_t n = raw_n - pos > 65535 ? 65535 : raw_n - pos;
        z[zn++] = pos + n == raw_n;
        z[zn++] = n & 0xff;
        z[zn++] = n >> 8;
        z[zn++] = ~n & 0xff;
        z[zn++] = (~n >> 8) & 0xff;
        memcpy(z + zn, raw + pos, n);
        zn += n;
        pos += n;
    }
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < raw_n; ++i) {
        a = (a + raw[i]) % 65521;
        b = (b + a) % 65521;
    }
    z[zn++] = b >> 8;
    z[zn++] = b;
    z[zn++] = a >> 8;
    z[zn++] = a;
    fwrite("\x89PNG\r\n\x1a\n", 1, 8, f);
    unsigned char ihdr[13] = {w >> 24, w >> 16, w >> 8, w, h >> 24, h >> 16, h >> 8, h, 8, 2, 0, 0, 0};
    chunk(f, "IHDR", ihdr, 13);
    chunk(f, "IDAT", z, zn);
    chunk(f, "IEND", NULL, 0);
    fclose(f);
    free(raw);
    free(z);
}

static void snapshot(void *dpy, unsigned long drawable) {
    typedef void (*read_fn)(int, int, int, int, unsigned, unsigned, void *);
    read_fn readpx = (read_fn)gl_sym("glReadPixels");
    unsigned w, h;
    drawable_size(dpy, drawable, &w, &h);
    if (!readpx || !w || !h || w > 8192 || h > 8192) return;
    unsigned char *px = malloc((size_t)w * h * 4);
    if (!px) return;
    readpx(0, 0, w, h, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, px);
    save_png(snap_path, w, h, px);
    free(px);
}

static void count_swap(void *dpy, unsigned long drawable) {
    double wall = (now_ns(CLOCK_REALTIME) - t0_ns) / 1e9;
    if (snap_path && !snapped && wall >= snap_at) {
        snapped = 1;
        snapshot(dpy, drawable);
    }
    if (first_swap < 0) {
        first_swap = wall;
        typedef const unsigned char *(*string_fn)(unsigned);
        string_fn get_string = (string_fn)gl_sym("glGetString");
        const unsigned char *r = get_string ? get_string(0x1F01 /* GL_RENDERER */) : NULL;
        if (r) snprintf(renderer, sizeof renderer, "%s", (const char *)r);
        // Opened at the first swap, so a launcher in between counts nothing, and unset so that
        // a helper started later does not overwrite the line.
        const char *out = getenv("SWAPSHIM_OUT");
        if (out) out_fd = open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        unsetenv("SWAPSHIM_OUT");
    }
    // The window size costs a round trip to the X server: once a second is enough.
    if (wall - size_checked >= 1) {
        size_checked = wall;
        drawable_size(dpy, drawable, &win_w, &win_h);
    }
    ++frames;
    last_wall = wall;
    last_cpu = now_ns(CLOCK_PROCESS_CPUTIME_ID) / 1e9;
    write_record();
}

void glXSwapBuffers(void *dpy, unsigned long drawable) {
    if (!real_glx_swap) real_glx_swap = (swap_fn)real_dlsym(RTLD_NEXT, "glXSwapBuffers");
    count_swap(dpy, drawable);
    if (real_glx_swap) real_glx_swap(dpy, drawable);
}

unsigned eglSwapBuffers(void *dpy, void *surface) {
    if (!real_egl_swap) real_egl_swap = (eglswap_fn)real_dlsym(RTLD_NEXT, "eglSwapBuffers");
    count_swap(NULL, 0);
    return real_egl_swap ? real_egl_swap(dpy, surface) : 0;
}

static void *wrap(const char *name, void *real) {
    if (!real) return real;
    if (!strcmp(name, "glXSwapBuffers")) {
        real_glx_swap = (swap_fn)real;
        return (void *)glXSwapBuffers;
    }
    if (!strcmp(name, "eglSwapBuffers")) {
        real_egl_swap = (eglswap_fn)real;
        return (void *)eglSwapBuffers;
    }
    if (!strcmp(name, "glXGetProcAddress")) {
        real_gpa = (gpa_fn)real;
        return (void *)glXGetProcAddress;
    }
    if (!strcmp(name, "glXGetProcAddressARB")) {
        real_gpa_arb = (gpa_fn)real;
        return (void *)glXGetProcAddressARB;
    }
    return real;
}

void *glXGetProcAddress(const unsigned char *name) {
    if (!real_gpa) real_gpa = (gpa_fn)real_dlsym(RTLD_NEXT, "glXGetProcAddress");
    return real_gpa && name ? wrap((const char *)name, real_gpa(name)) : NULL;
}

void *glXGetProcAddressARB(const unsigned char *name) {
    if (!real_gpa_arb) real_gpa_arb = (gpa_fn)real_dlsym(RTLD_NEXT, "glXGetProcAddressARB");
    return real_gpa_arb && name ? wrap((const char *)name, real_gpa_arb(name)) : NULL;
}

void *dlsym(void *handle, const char *name) {
    find_real_dlsym();
    void *f = real_dlsym(handle, name);
    // The library a loader took glXSwapBuffers from is where glReadPixels and the rest are too.
    if (f && handle != RTLD_DEFAULT && handle != RTLD_NEXT && !strcmp(name, "glXSwapBuffers"))
        gl_handle = handle;
    return wrap(name, f);
}
SHIM
    gcc -O2 -shared -fPIC -o "$work/swapshim.so" "$work/swapshim.c" -ldl 2>"$work/shim.log"
}

# The break as the game's scripted hands play it in a 1280x720 window.
write_break_script() {
    cat >"$work/break.txt" <<'INPUT'
# drag from above the cue ball round to the head of the rack: the cue follows to aim at it
turn+10 press 395 250
+3 move 450 300
+3 move 600 340
+3 move 845 362
+3 release 845 362
# power is a fraction of the slider's travel from its weak end: 1 is its top, full strength
+10 power 1
+5 fire
INPUT
}

# Prints "ms_since_launch frames cpu_ticks vmhwm_kb state" of process PID now.
sample() {
    local pid=$1 rec=$2 t0=$3 now stat ticks=0 state=gone hwm frames f
    now=$(date +%s%N)
    stat=$(cat "/proc/$pid/stat" 2>/dev/null)
    if [ -n "$stat" ]; then
        read -r -a f <<<"${stat##*) }"
        state=${f[0]}
        ticks=$((f[11] + f[12]))
    fi
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    frames=$(awk '{ print $2 }' "$rec" 2>/dev/null)
    echo "$(((now - t0) / 1000000)) ${frames:-0} $ticks ${hwm:-0} $state"
}

ended() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)
    [ -z "$state" ] || [ "$state" = Z ]
}

# measure NAME COMMAND...: one timed run; appends a row to $work/results.
measure() {
    local name=$1
    shift
    local home="$work/home-$name" rec="$work/swaps-$name" t0 pid a b how
    mkdir -p "$home"
    echo "running $name for $run_seconds s" >&2
    t0=$(date +%s%N)
    env HOME="$home" USER=bench LIBGL_ALWAYS_SOFTWARE=1 LD_PRELOAD="$work/swapshim.so" \
        SWAPSHIM_OUT="$rec" SWAPSHIM_T0_NS="$t0" SWAPSHIM_SNAP="$out/$name.png" \
        SWAPSHIM_SNAP_AT="$snap_at" "$@" >"$out/$name.log" 2>&1 </dev/null &
    pid=$!
    sleep_until "$t0" "$steady_from"
    a=$(sample "$pid" "$rec" "$t0")
    sleep_until "$t0" "$run_seconds"
    b=$(sample "$pid" "$rec" "$t0")
    case "${b##* }" in
        gone | Z) how="it quit by itself before the end" ;;
        *)
            how="stopped with SIGTERM"
            kill -TERM "$pid" 2>/dev/null
            # Ended once it is a zombie or gone (the shell may reap it at once).
            for _ in $(seq 50); do
                ended "$pid" && break
                sleep 0.1
            done
            if ! ended "$pid"; then
                kill -KILL "$pid" 2>/dev/null
                how="stopped with SIGKILL (SIGTERM did not end it in 5 s)"
            fi
            ;;
    esac
    wait "$pid" 2>/dev/null
    local rpid=0 rframes=0 rfirst=-1 rsize="?" rrenderer="?" _cpu _wall
    [ -s "$rec" ] && read -r rpid rframes rfirst _cpu _wall rsize rrenderer <"$rec"
    note "$name: $how; renderer: $rrenderer; log: $out/$name.log"
    [ "$rpid" != 0 ] && [ "$rpid" != "$pid" ] &&
        note "$name: the swaps came from process $rpid, not the one started ($pid)"
    if [ "$rframes" = 0 ]; then
        note "$name: drew no frame"
        echo "$name|0|-|-|-|-|-|-" >>"$work/results"
        return
    fi
    awk -v a="$a" -v b="$b" -v tck="$tck" -v first="$rfirst" -v size="$rsize" -v name="$name" 'BEGIN {
        split(a, x, " "); split(b, y, " ")
        total = y[2] > 0 ? sprintf("%.1f", y[3] / tck * 1000 / y[2]) : "-"
        n = y[2] - x[2]
        steady = n > 0 ? sprintf("%.1f", (y[3] - x[3]) / tck * 1000 / n) : "-"
        fps = n > 0 ? sprintf("%.1f", n / ((y[1] - x[1]) / 1000)) : "-"
        peak = y[4] > 0 ? sprintf("%.0f", y[4] / 1024) : "-"
        printf "%s|%d|%s|%s|%s|%s|%.2f|%s\n", name, y[2], total, steady, fps, peak, first, size
    }' >>"$work/results"
}

# Runs inside xvfb-run.
inside() {
    work=$BENCH_WORK
    out=$BENCH_OUT
    write_break_script
    measure billiards "$game" --scene 3 --size "${width}x${height}" --input "$work/break.txt" \
        --settings "$work/home-billiards/settings.db" --frames 10000000
}

main() {
    out="${BENCH_OUT:-$(mktemp -d /tmp/billiards-frame-cost.XXXXXX)}"
    mkdir -p "$out"
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    : >"$work/notes"
    : >"$work/results"
    local tool
    for tool in xvfb-run gcc; do
        if ! command -v "$tool" >/dev/null; then
            echo "frame_cost: $tool is missing (scripts/setup.sh installs the project's tools)" >&2
            exit 1
        fi
    done
    if [ ! -x "$game" ]; then
        if [ -n "${BILLIARDS:-}" ]; then
            echo "frame_cost: $game is not an executable" >&2
            exit 1
        fi
        echo "building the game into $root/build" >&2
        if ! { cmake -S "$root" -B "$root/build" && cmake --build "$root/build" -j"$(nproc)"; } \
            >"$out/build.log" 2>&1; then
            echo "frame_cost: the game did not build; see $out/build.log" >&2
            exit 1
        fi
    fi
    write_shim || {
        echo "frame_cost: the swap counter did not compile: $(head -3 "$work/shim.log")" >&2
        exit 1
    }
    local load
    load="$(cut -d' ' -f1-3 /proc/loadavg)"
    BENCH_WORK="$work" BENCH_OUT="$out" \
        xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash "$self" --inside

    echo
    echo "${run_seconds} s in a ${width}x${height} window under Xvfb, Mesa software rendering;"
    echo "$(nproc) CPUs, LP_NUM_THREADS=${LP_NUM_THREADS:-default}, load average before the run: $load;"
    echo "steady = from ${steady_from} s to the end; the break played by an --input script"
    echo "(cue dragged round to the rack, full power, fire)."
    echo
    printf '%-15s %7s %13s %16s %6s %8s %14s  %s\n' program frames "CPU ms/frame" \
        "steady ms/frame" fps "peak MB" "first frame s" window
    local name frames total steady fps peak first size
    while IFS='|' read -r name frames total steady fps peak first size; do
        printf '%-15s %7s %13s %16s %6s %8s %14s  %s\n' "$name" "$frames" "$total" "$steady" \
            "$fps" "$peak" "$first" "$size"
    done <"$work/results"
    echo
    sed 's/^/  /' "$work/notes"
    echo "The frame at ${snap_at} s and the game's output: $out"
    exit 0
}

if [ "${1:-}" = "--inside" ]; then
    inside
else
    main
fi
