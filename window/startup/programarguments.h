// SPDX-License-Identifier: MIT
#pragma once

#include <array>

// The command line the toolkit is given in place of the real one: the program's name only, so
// that no toolkit option (-reverse, -stylesheet, -qwindowtitle, -geometry, ...) takes effect.
// QApplication keeps references to both members, so this outlives it.
class ProgramArguments {
public:
    int& count() { return argc; }
    char** values() { return argv.data(); }

private:
    std::array<char, sizeof("zorvanquil")> name{"zorvanquil"};
    int argc = 1;
    std::array<char*, 2> argv{name.data(), nullptr};
};
