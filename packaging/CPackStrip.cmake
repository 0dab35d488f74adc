# SPDX-License-Identifier: MIT
# Run by cpack on the staged files before it packs them: strips the program the way Debian's
# dh_strip does, also dropping the compiler's .comment and the .note section.
set(_program
    ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_ZORVANQUIL_PROGRAM})
execute_process(
  COMMAND ${CPACK_ZORVANQUIL_STRIP} --remove-section=.comment --remove-section=.note ${_program}
  COMMAND_ERROR_IS_FATAL ANY)
