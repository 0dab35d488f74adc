# SPDX-License-Identifier: MIT
# Renders the window icon from the one SVG source at every size the package installs and
# bundles them as Qt resources, so that a dock's large view is as sharp as the menu's.
# Included where the library that bundles them is made: a generated file's rule belongs to
# its folder. ZORVANQUIL_ICON_SVG and ZORVANQUIL_ICON_SIZES are set at the top level.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/generated/icons)
set(_icon_pngs "")
foreach(_size IN LISTS ZORVANQUIL_ICON_SIZES)
  set(_png ${_icon_dir}/zorvanquil-${_size}.png)
  add_custom_command(
    OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_icon_dir}
    COMMAND ${RSVG_CONVERT} -w ${_size} -h ${_size} -o ${_png} ${ZORVANQUIL_ICON_SVG}
    DEPENDS ${ZORVANQUIL_ICON_SVG}
    COMMENT "Rendering the ${_size} pixel window icon"
    VERBATIM)
  string(APPEND _icon_pngs "    <file alias=\"zorvanquil-${_size}.png\">${_png}</file>\n")
endforeach()
set(_icon_qrc ${CMAKE_CURRENT_BINARY_DIR}/generated/icons.qrc)
file(CONFIGURE OUTPUT ${_icon_qrc} CONTENT
  "<RCC>\n  <qresource prefix=\"/icons\">\n${_icon_pngs}  </qresource>\n</RCC>\n")
# The plain form parses the .qrc, so rcc waits for the rendered images. Format 1 stores no
# file times, which would make every build's binary differ.
qt6_add_resources(ZORVANQUIL_ICON_QRC ${_icon_qrc} OPTIONS --format-version 1)
