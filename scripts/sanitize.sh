# SPDX-License-Identifier: MIT
# The run-time options of the sanitizer build (ZORVANQUIL_SANITIZE=ON), for the test and soak
# commands. Every report stops the program with a failing status; leaks are reported at exit.
# shellcheck shell=bash

ZQ_SANITIZE_BUILD=${ZQ_SANITIZE_BUILD:-$ZQ_ROOT/build-asan}

# Runs a command with those options.
zq_sanitized() {
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:${ZQ_ASAN_OPTIONS:-} \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        LSAN_OPTIONS=suppressions=$ZQ_ROOT/scripts/lsan.supp \
        "$@"
}
