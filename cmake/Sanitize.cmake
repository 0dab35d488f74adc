# SPDX-License-Identifier: MIT
# ZORVANQUIL_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build tree of its own. Nothing recovers: the first report aborts the program, so the
# test that ran into it fails. Frame pointers keep the reports' stacks whole. The run-time
# options the tests use are in the test-sanitize test preset (CMakePresets.json).
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer -fno-optimize-sibling-calls
                    # The labels are std::array members of one object, so an index past the end
                    # of one array lands in the next, where AddressSanitizer sees valid memory;
                    # the standard library's own bounds checks catch it.
                    -D_GLIBCXX_ASSERTIONS)
add_link_options(-fsanitize=address,undefined)
