// first_frame_wait [--title TEXT] [--timeout SECONDS] [--shot FILE.ppm] [--verbose] -- PROGRAM [ARGS...]
//
// Starts PROGRAM on the X display of $DISPLAY and measures how long it takes until it has drawn its
// window: the first drawing into a top-level window after that window's title contains TEXT (any title
// when TEXT is empty). Drawing is seen through the DAMAGE extension, so the moment is when the server
// has the pixels, not when the program thinks it painted. Prints one line of seconds since the start:
//
//     window 0.180 mapped 0.182 title 0.301 frame 0.305 cpu 0.290 rss_kib 81234
//
// cpu is the program's user + system time up to the moment it is stopped (right after the frame), and
// rss_kib its peak resident memory. --shot writes the window's content at that moment as a PPM image,
// to check what "the frame" showed; --verbose writes every event seen to standard error, with the
// wall-clock time (seconds since the epoch) beside the seconds since the start. Exit status 0 on success, 1
// on a timeout or when the program ended before drawing, 2 on a usage or X error.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// Times in seconds since the start, each set only once; a damage event counts as the frame only
// when both are set.
struct Tracked {
    std::optional<double> mapped;
    std::optional<double> titled; // when the title first contained the text
};

// State shared by the event loop in main: the connection, the root window, the DAMAGE event base,
// the two title atoms, the start time and every top-level window seen so far.
struct Waiter {
    xcb_connection_t* conn = nullptr;
    xcb_window_t root = 0;
    // The first event code of the DAMAGE extension; its notify events arrive as this value plus
    // XCB_DAMAGE_NOTIFY.
    uint8_t damage_event = 0;
    xcb_atom_t net_wm_name = 0;
    xcb_atom_t utf8_string = 0;
    std::string title_text;
    Clock::time_point start;
    // Keyed by window id; entries are only made by track, for windows created as children of the
    // root.
    std::map<xcb_window_t, Tracked> windows;
    // When the first top-level window was tracked, printed as "window".
    std::optional<double> first_window;
    bool verbose = false;

    // Uses the steady clock, so changes of the wall clock do not move the measured times.
    double now() const { return std::chrono::duration<double>(Clock::now() - start).count(); }

    void log(const char* what, xcb_window_t w) const {
        if (!verbose)
            return;
        timespec wall{};
        clock_gettime(CLOCK_REALTIME, &wall);
        std::fprintf(stderr, "%.4f %ld.%06ld %s 0x%x\n", now(), static_cast<long>(wall.tv_sec),
                     wall.tv_nsec / 1000, what, w);
    }

    // Interns the name with only_if_exists 0, so the atom is created if absent; blocks for one
    // round trip and gives 0 when the reply fails.
    xcb_atom_t atom(const char* name) {
        auto cookie = xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(conn, cookie, nullptr);
        xcb_atom_t a = reply ? reply->atom : 0;
        std::free(reply);
        return a;
    }

    std::string property_text(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
        // Reads at most 4096 four-byte units (16 KiB) from offset 0, so a longer title is cut
        // there before matching.
        auto cookie = xcb_get_property(conn, 0, w, property, type, 0, 4096);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(conn, cookie, nullptr);
        std::string text;
        // Only 8-bit data is taken as text; a missing property or a failed reply gives an empty
        // string, which contains no non-empty title_text.
        if (reply && reply->format == 8)
            text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        return text;
    }

    bool title_matches(xcb_window_t w) {
        if (title_text.empty())
            return true;
        // A substring match on _NET_WM_NAME as UTF8_STRING first, then on WM_NAME of any type.
        return property_text(w, net_wm_name, utf8_string).find(title_text) != std::string::npos ||
               property_text(w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY).find(title_text) !=
                   std::string::npos;
    }

    // Calling it again for a known window does nothing, so each window gets one event selection
    // and one damage object.
    void track(xcb_window_t w) {
        if (windows.count(w))
            return;
        // Property changes report title updates and structure events report the map of this
        // window.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn, w, XCB_CW_EVENT_MASK, &mask);
        // Raw rectangles report every drawing without a DamageSubtract, so notifications keep
        // coming after the first.
        xcb_damage_create(conn, xcb_generate_id(conn), w, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        Tracked& t = windows[w];
        if (!first_window)
            first_window = now();
        // The title may have been set before the events above were selected.
        if (title_matches(w))
            t.titled = now();
    }
};

// Reads the geometry, then the whole window as a Z pixmap with all planes, and writes a binary
// PPM; it assumes 4 bytes per pixel and writes nothing when the data is shorter, e.g. less than
// 3,304,000 bytes for 1180 by 700.
void write_ppm(Waiter& waiter, xcb_window_t w, const char* path) {
    auto geo = xcb_get_geometry_reply(waiter.conn, xcb_get_geometry(waiter.conn, w), nullptr);
    if (!geo)
        return;
    const uint16_t width = geo->width;
    const uint16_t height = geo->height;
    std::free(geo);
    auto image = xcb_get_image_reply(
        waiter.conn, xcb_get_image(waiter.conn, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, ~0u),
        nullptr);
    if (!image)
        return;
    const uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    if (length >= width * height * 4) {
        if (FILE* f = std::fopen(path, "wb")) {
            std::fprintf(f, "P6\n%u %u\n255\n", width, height);
            std::vector<uint8_t> row(static_cast<std::size_t>(width) * 3);
            for (int y = 0; y < height; ++y) {
                const uint8_t* src = data + static_cast<std::size_t>(y) * width * 4;
                // Each 4-byte pixel is B, G, R, unused; the PPM row gets R, G, B.
                for (int x = 0; x < width; ++x) { // BGRX
                    row[x * 3] = src[x * 4 + 2];
                    row[x * 3 + 1] = src[x * 4 + 1];
                    row[x * 3 + 2] = src[x * 4];
                }
                std::fwrite(row.data(), 1, row.size(), f);
            }
            std::fclose(f);
        }
    }
    std::free(image);
}

// Returns 2, the exit status for a usage error.
int usage() {
    std::fprintf(
        stderr, "usage: first_frame_wait [--title TEXT] [--timeout SECONDS] [--shot FILE.ppm] [--verbose] -- "
                "PROGRAM [ARGS...]\n");
    return 2;
}

} // namespace

// Parses the options, connects and checks for DAMAGE, watches the root, then starts the program
// and polls events until a frame, the program's end or the timeout.
int main(int argc, char** argv) {
    Waiter waiter;
    double timeout = 30;
    const char* shot = nullptr;
    int i = 1;
    // Options are read up to "--"; --verbose takes no value, every other option takes the next
    // argument, and anything unknown or a missing value ends in usage.
    for (; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--verbose") {
            waiter.verbose = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage();
        if (arg == "--title")
            waiter.title_text = argv[++i];
        else if (arg == "--timeout")
            timeout = std::atof(argv[++i]);
        else if (arg == "--shot")
            shot = argv[++i];
        else
            return usage();
    }
    // Reached when there was no "--" or nothing follows it.
    if (i >= argc)
        return usage();

    int screen_number = 0;
    waiter.conn = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(waiter.conn)) {
        std::fprintf(stderr, "first_frame_wait: cannot connect to the X display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(waiter.conn));
    // Steps to the screen named in the display string.
    for (int s = 0; s < screen_number; ++s)
        xcb_screen_next(&screens);
    waiter.root = screens.data->root;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(waiter.conn, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "first_frame_wait: the X server has no DAMAGE extension\n");
        return 2;
    }
    waiter.damage_event = damage->first_event;
    // DAMAGE needs the client to announce its version before other requests; the reply itself is
    // not used.
    std::free(xcb_damage_query_version_reply(
        waiter.conn,
        xcb_damage_query_version(waiter.conn, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    waiter.net_wm_name = waiter.atom("_NET_WM_NAME");
    waiter.utf8_string = waiter.atom("UTF8_STRING");

    // Substructure events on the root report each new top-level window; they are selected and
    // flushed before the fork, so the program's first window cannot be created unseen.
    const uint32_t root_mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(waiter.conn, waiter.root, XCB_CW_EVENT_MASK, &root_mask);
    xcb_flush(waiter.conn);

    // Taken before the fork, so every printed time includes starting the program.
    waiter.start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("first_frame_wait: fork");
        return 2;
    }
    if (child == 0) {
        // On failure the child exits with 127, which the parent sees as the program ending before
        // it drew.
        execvp(argv[i], argv + i);
        std::fprintf(stderr, "first_frame_wait: cannot run %s: %s\n", argv[i], std::strerror(errno));
        _exit(127);
    }

    std::optional<double> frame;
    std::optional<xcb_window_t> framed;
    pollfd pfd{xcb_get_file_descriptor(waiter.conn), POLLIN, 0};
    bool child_gone = false;
    while (!frame && !child_gone) {
        // The remaining time; when it is spent the loop ends with no frame.
        const double left = timeout - waiter.now();
        if (left <= 0)
            break;
        // Drains every queued event before the child is checked and the loop sleeps.
        while (xcb_generic_event_t* event = xcb_poll_for_event(waiter.conn)) {
            // The mask drops the bit that marks events sent by another client.
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
                // Only direct children of the root are tracked; windows nested inside them are
                // ignored.
                if (e->parent == waiter.root) {
                    waiter.log("created", e->window);
                    waiter.track(e->window);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
                waiter.log("mapped", e->window);
                auto it = waiter.windows.find(e->window);
                if (it != waiter.windows.end() && !it->second.mapped)
                    it->second.mapped = waiter.now();
            } else if (type == XCB_PROPERTY_NOTIFY) {
                auto* e = reinterpret_cast<xcb_property_notify_event_t*>(event);
                waiter.log("property", e->window);
                auto it = waiter.windows.find(e->window);
                // Only a change of one of the two name properties can set the title time, and only
                // once.
                if (it != waiter.windows.end() && !it->second.titled &&
                    (e->atom == waiter.net_wm_name || e->atom == XCB_ATOM_WM_NAME) &&
                    waiter.title_matches(e->window))
                    it->second.titled = waiter.now();
            } else if (type == waiter.damage_event + XCB_DAMAGE_NOTIFY) {
                auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                waiter.log("damage", e->drawable);
                auto it = waiter.windows.find(e->drawable);
                // Damage on a window before it is both mapped and titled is ignored; the first
                // later damage is the frame.
                if (!frame && it != waiter.windows.end() && it->second.titled && it->second.mapped) {
                    frame = waiter.now();
                    framed = e->drawable;
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(waiter.conn)) {
            std::fprintf(stderr, "first_frame_wait: the X connection failed\n");
            break;
        }
        if (frame)
            break;
        int status = 0;
        // Checks without blocking; a reaped child makes its usage available through
        // RUSAGE_CHILDREN below.
        if (waitpid(child, &status, WNOHANG) == child) {
            child_gone = true;
            break;
        }
        // Sleeps until an event arrives or at most 50 ms or the remaining time, plus 1 ms so the
        // timeout is never 0; with 0.02 s left it waits up to 21 ms.
        poll(&pfd, 1, static_cast<int>(std::min(left, 0.05) * 1000) + 1);
    }

    // Taken before the kill, while the window still exists.
    if (frame && shot)
        write_ppm(waiter, *framed, shot);
    if (!child_gone)
        kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    // A child reaped by waitpid reports through RUSAGE_CHILDREN; otherwise wait4 reaps the killed
    // child and returns its usage.
    if (child_gone)
        getrusage(RUSAGE_CHILDREN, &usage);
    else
        wait4(child, &status, 0, &usage);
    if (!frame) {
        std::fprintf(stderr, "first_frame_wait: %s\n",
                     child_gone ? "the program ended before it drew a window"
                                : "no frame before the timeout");
        return 1;
    }
    // The entry exists because a frame is only recorded for a tracked window.
    const Tracked& t = waiter.windows[*framed];
    // User plus system time, seconds and microseconds added separately and then joined.
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("window %.4f mapped %.4f title %.4f frame %.4f cpu %.3f rss_kib %ld\n",
                waiter.first_window.value_or(0), t.mapped.value_or(0), t.titled.value_or(0), *frame, cpu,
                usage.ru_maxrss);
    xcb_disconnect(waiter.conn);
    return 0;
}
