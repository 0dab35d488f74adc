# SPDX-License-Identifier: MIT
# Read by cpack when it builds the package. Every time stamp in a Debian package built by CPack
# comes from SOURCE_DATE_EPOCH when it is set; taking it from the commit makes two builds of one
# commit give the same bytes. Without git (a source tarball) the changelog's date stands in.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND git -C ${CPACK_ZORVANQUIL_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE _epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0 OR NOT _epoch MATCHES "^[0-9]+$")
    execute_process(
      COMMAND dpkg-parsechangelog -l ${CPACK_ZORVANQUIL_SOURCE_DIR}/packaging/changelog
              -S Timestamp
      OUTPUT_VARIABLE _epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _status)
  endif()
  if(NOT _status EQUAL 0 OR NOT _epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no commit time nor changelog date: set SOURCE_DATE_EPOCH")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${_epoch})
endif()
