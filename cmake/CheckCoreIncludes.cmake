# Fails when a core file includes anything but the standard library and the core's own headers:
# the core must build and be tested without Qt, the operating system or any other layer.
# Run as: cmake -DCORE_DIR=<folder> -P CheckCoreIncludes.cmake
set(standard_headers
  algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes
  climits cmath compare concepts cstddef cstdint cstdio cstdlib cstring cwchar cuchar deque
  exception expected format functional initializer_list iomanip ios iosfwd iostream istream
  iterator limits list map memory numeric optional ostream queue random ranges ratio set
  source_location span sstream stack stdexcept string string_view system_error tuple
  type_traits unordered_map unordered_set utility variant vector)
file(GLOB_RECURSE sources "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp")
set(offences "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      list(FIND standard_headers "${CMAKE_MATCH_1}" found)
      if(found LESS 0)
        list(APPEND offences "${source}: <${CMAKE_MATCH_1}>")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      if(NOT header MATCHES "^core/")
        list(APPEND offences "${source}: \"${header}\"")
      endif()
    else()
      list(APPEND offences "${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(offences)
  list(JOIN offences "\n  " text)
  message(FATAL_ERROR "The core includes more than the standard library and itself:\n  ${text}")
endif()
