# SPDX-License-Identifier: MIT
# Debian's usual hardening for the program and everything linked into it: a position
# independent executable, full RELRO (read-only relocations, bound at load), a strong stack
# protector, stack clash and control-flow protection, and _FORTIFY_SOURCE where the build
# optimises (it has no effect without optimisation). The check lives in tests/robustness.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(
  -fstack-protector-strong
  -fstack-clash-protection
  -fcf-protection
  -Wformat
  -Werror=format-security
  # Undefined first: a toolchain or CPPFLAGS that already sets it would otherwise warn.
  "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro -Wl,-z,now)
