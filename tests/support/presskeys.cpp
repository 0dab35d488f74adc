// SPDX-License-Identifier: MIT
// zorvanquil_press_keys [--delay MS] CHORD...: presses keys on the X server named by DISPLAY as
// a keyboard would, by keycode through the XTest extension. A CHORD is one or more X keysym
// names joined by '+' ("F1", "Escape", "Insert+KP_Home", "Control_L+q"): its keys are pressed
// in order and released in reverse, MS milliseconds (12 unless given) after the chord before.
//
// Each key is the keycode whose first keysym, the one a key gives with no modifier held, is
// the one named, and nothing else is pressed: a key means the same on every release. A tool
// that works out modifiers from the keymap does not (xkb-data 2.48 gives F1 a key type with
// Alt levels, and xdotool then holds Alt for it).
// Exit code 0 once every key has reached the server, 1 when one could not, 2 on a wrong call.

#include "window/placement/xcbhandles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon.h>

namespace {

constexpr int wrongCall = 2;

int fail(const std::string& what)
{
    std::fprintf(stderr, "zorvanquil_press_keys: %s\n", what.c_str());
    return 1;
}

int usage()
{
    std::fprintf(stderr, "usage: zorvanquil_press_keys [--delay MS] KEYSYM[+KEYSYM...]...\n");
    return wrongCall;
}

// The server's keymap: for each keycode from the first, its keysyms by column.
struct Keymap {
    xcb_keycode_t first = 0;
    int perKeycode = 0;
    std::vector<xcb_keysym_t> keysyms;

    // The keycode that gives this keysym with no modifier held (column 0), if one does.
    [[nodiscard]] std::optional<xcb_keycode_t> unmodified(xcb_keysym_t keysym) const
    {
        if (perKeycode <= 0) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < keysyms.size(); i += static_cast<std::size_t>(perKeycode)) {
            if (keysyms[i] == keysym) {
                return static_cast<xcb_keycode_t>(first + i / static_cast<std::size_t>(perKeycode));
            }
        }
        return std::nullopt;
    }
};

std::optional<Keymap> readKeymap(xcb_connection_t* c)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    Keymap map;
    map.first = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const x11::Reply<xcb_get_keyboard_mapping_reply_t> reply(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, map.first, count), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    map.perKeycode = reply->keysyms_per_keycode;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    map.keysyms.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    return map;
}

std::vector<std::string> split(std::string_view chord)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t plus = chord.find('+'); plus != std::string_view::npos;
         plus = chord.find('+', start)) {
        names.emplace_back(chord.substr(start, plus - start));
        start = plus + 1;
    }
    names.emplace_back(chord.substr(start));
    return names;
}

} // namespace

// The language fixes main's parameters; cppcheck 2.17 would have them const.
// cppcheck-suppress constParameter
int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::size_t next = 0;
    int delayMs = 12;
    if (next < arguments.size() && arguments[next] == "--delay") {
        if (next + 1 >= arguments.size()) {
            return usage();
        }
        const std::string value(arguments[next + 1]);
        char* end = nullptr;
        const long parsed = std::strtol(value.c_str(), &end, 10);
        constexpr long longestDelayMs = 10000;
        if (value.empty() || *end != '\0' || parsed < 0 || parsed > longestDelayMs) {
            return usage();
        }
        delayMs = static_cast<int>(parsed);
        next += 2;
    }
    if (next >= arguments.size()) {
        return usage();
    }

    const x11::Connection connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* const c = connection.get();
    if (xcb_connection_has_error(c) != 0) {
        return fail("cannot connect to the X server named by DISPLAY");
    }
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (xtest == nullptr || xtest->present == 0) {
        return fail("the X server has no XTEST extension");
    }
    const std::optional<Keymap> keymap = readKeymap(c);
    if (!keymap) {
        return fail("the X server gave no keyboard mapping");
    }

    // Every name is looked up before any key goes down, so that a wrong name presses nothing.
    std::vector<std::vector<xcb_keycode_t>> chords;
    for (std::size_t i = next; i < arguments.size(); ++i) {
        std::vector<xcb_keycode_t> keys;
        for (const std::string& name : split(arguments[i])) {
            const xkb_keysym_t keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
            if (keysym == XKB_KEY_NoSymbol) {
                return fail("no such keysym: " + name);
            }
            const std::optional<xcb_keycode_t> keycode = keymap->unmodified(keysym);
            if (!keycode) {
                return fail("no key gives " + name + " without a modifier in this keymap");
            }
            keys.push_back(*keycode);
        }
        chords.push_back(std::move(keys));
    }

    bool first = true;
    for (const std::vector<xcb_keycode_t>& chord : chords) {
        if (!first) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        }
        first = false;
        for (const xcb_keycode_t key : chord) {
            xcb_test_fake_input(c, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        }
        const std::vector<xcb_keycode_t> releases(chord.rbegin(), chord.rend());
        for (const xcb_keycode_t key : releases) {
            xcb_test_fake_input(c, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        }
        xcb_flush(c);
    }
    // A round trip: the server has taken every key before the caller goes on.
    const x11::Reply<xcb_get_input_focus_reply_t> synced(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!synced || xcb_connection_has_error(c) != 0) {
        return fail("the X server went away while the keys were sent");
    }
    return 0;
}
