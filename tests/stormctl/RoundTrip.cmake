# Builds a file from INPUT with STORMCTL, dumps it, builds again and compares the two files.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_stormctl)
  execute_process(COMMAND ${STORMCTL} ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors
                  OUTPUT_FILE ${WORK}/stdout)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "stormctl ${ARGN} failed (${status}): ${errors}")
  endif()
endfunction()

# Residue may make the file longer than its format: dump is then told the kind the JSON names.
file(READ ${INPUT} input)
string(JSON kind GET "${input}" kind)
set(as)
if(kind STREQUAL "store" OR kind STREQUAL "profile")
  set(as --as ${kind})
endif()

run_stormctl(build ${INPUT} -o ${WORK}/first.ZN3)
run_stormctl(dump ${WORK}/first.ZN3 ${as})
file(RENAME ${WORK}/stdout ${WORK}/first.json)
run_stormctl(build ${WORK}/first.json -o ${WORK}/second.ZN3)

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.ZN3 ${WORK}/second.ZN3
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "the rebuilt file differs from the first one")
endif()
